/*
 * Arranges items in rows that wrap. One routine, `dispor`, serves both for measuring and for
 * placing, so the height promised for a width comes from the same row breaks that setGeometry
 * later applies. The layout owns its items from addItem until takeAt hands them over.
 */
#include "ui/layout_fluxo.h"

#include <QWidget>
#include <algorithm>

namespace lumetra {

LayoutFluxo::LayoutFluxo(int espacoH, int espacoV, QWidget* parent)
    : QLayout(parent), _espacoH(espacoH), _espacoV(espacoV) {
    setContentsMargins(0, 0, 0, 0);
}

LayoutFluxo::~LayoutFluxo() {
    while (QLayoutItem* item = takeAt(0)) delete item;
}

void LayoutFluxo::addItem(QLayoutItem* item) {
    _itens.append(item);
}

QLayoutItem* LayoutFluxo::itemAt(int indice) const {
    return indice >= 0 && indice < _itens.size() ? _itens[indice] : nullptr;
}

QLayoutItem* LayoutFluxo::takeAt(int indice) {
    // Null past the end is part of QLayout's contract, and it is what ends the destructor's loop.
    return indice >= 0 && indice < _itens.size() ? _itens.takeAt(indice) : nullptr;
}

int LayoutFluxo::heightForWidth(int largura) const {
    return dispor(QRect(0, 0, largura, 0), false);
}

QSize LayoutFluxo::minimumSize() const {
    QSize s;
    // The widest item sets the minimum width, since wrapping can leave one item on each row.
    for (const QLayoutItem* item : _itens) s = s.expandedTo(item->minimumSize());
    const QMargins m = contentsMargins();
    return s + QSize(m.left() + m.right(), m.top() + m.bottom());
}

QSize LayoutFluxo::sizeHint() const {
    // One row when there is room for it.
    int largura = 0;
    int altura = 0;
    for (const QLayoutItem* item : _itens) {
        if (largura > 0) largura += _espacoH;
        largura += item->sizeHint().width();
        altura = std::max(altura, item->sizeHint().height());
    }
    const QMargins m = contentsMargins();
    return QSize(largura + m.left() + m.right(), altura + m.top() + m.bottom());
}

void LayoutFluxo::setGeometry(const QRect& r) {
    QLayout::setGeometry(r);
    dispor(r, true);
}

int LayoutFluxo::dispor(const QRect& r, bool aplicar) const {
    const QRect area = r.marginsRemoved(contentsMargins());
    int x = area.x();
    int y = area.y();
    int alturaLinha = 0;
    for (QLayoutItem* item : _itens) {
        // A hidden widget takes neither room nor a gap.
        if (item->widget() && item->widget()->isHidden()) continue;
        const QSize s = item->sizeHint();
        // The first item of a row never wraps, even when wider than the area, or it would leave an
        // empty row above. right() is the last column inside, hence the +1: in a width of 100 with
        // a gap of 8, two items of 46 end at exactly 100 and share a row; two of 47 would end at
        // 102, so the second wraps.
        if (x > area.x() && x + s.width() > area.right() + 1) {
            x = area.x();
            y += alturaLinha + _espacoV;
            alturaLinha = 0;
        }
        if (aplicar) item->setGeometry(QRect(QPoint(x, y), s));
        x += s.width() + _espacoH;
        alturaLinha = std::max(alturaLinha, s.height());
    }
    // The loop adds a row's height only when it wraps, so the last row is added here. The top
    // margin is already in `y`.
    return y + alturaLinha - r.y() + contentsMargins().bottom();
}

}  // namespace lumetra
