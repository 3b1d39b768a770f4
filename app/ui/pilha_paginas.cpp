/*
 * Keeps a page stack cheap to measure and to fill. The size methods ask only the current page, and
 * a change of page drops the cached sizes. Insertion and index changes, either of which can bring
 * a page up, run inside a helper that may switch the page's own layout off around the base call.
 * Hidden pages are prepared by a chain of queued steps that hold guarded pointers, since the stack
 * or a page may be destroyed between steps.
 */
#include "ui/pilha_paginas.h"

#include <QPointer>
#include <QWidget>

#include "ui/construcao_em_lotes.h"

namespace lumetra {

namespace {

// The first of `paginas` in the next turn, the rest in the turns after it.
void prepararEmVoltas(QPointer<PilhaPaginas> pilha, QList<QPointer<QWidget>> paginas) {
    if (!pilha || paginas.isEmpty()) return;
    const QPointer<QWidget> pagina = paginas.takeFirst();
    naProximaVolta(pilha, [pilha, pagina, paginas = std::move(paginas)] {
        // Checked when the step runs, not when it is queued: the page may have been deleted or
        // come up since.
        if (pilha && pagina && pagina != pilha->currentWidget()) {
            // Polishing comes before measuring, because the style can change the fonts and margins
            // that the size depends on.
            pagina->ensurePolished();
            pagina->sizeHint();
        }
        // Reached even when this page was skipped, so a deleted page does not stop the rest.
        prepararEmVoltas(pilha, paginas);
    });
}

// `mudar` may show `pagina`; while the stack is off the screen, without laying the page out.
template <typename F>
void semDisporForaDaTela(const QLayout* pilha, QWidget* pagina, F&& mudar) {
    QLayout* layout = pagina ? pagina->layout() : nullptr;
    const QWidget* dono = pilha->parentWidget();
    // A layout already disabled is left alone; otherwise the last step would enable it against its
    // owner's wish. A stack without a parent widget counts as off the screen.
    const bool adiar = layout && layout->isEnabled() && !(dono && dono->isVisible());
    if (adiar) layout->setEnabled(false);
    mudar();
    if (adiar) layout->setEnabled(true);
}

// As QStackedLayout measures each page: a direction the page ignores adds nothing.
QSize semIgnoradas(QSize tamanho, const QWidget* pagina) {
    // A hint of 300 by 200 on a page that ignores its width becomes 0 by 200.
    if (pagina->sizePolicy().horizontalPolicy() == QSizePolicy::Ignored) tamanho.setWidth(0);
    if (pagina->sizePolicy().verticalPolicy() == QSizePolicy::Ignored) tamanho.setHeight(0);
    return tamanho;
}

}  // namespace

PilhaPaginas::PilhaPaginas(QWidget* parent) : QStackedLayout(parent) {
    // The size follows the page: measured anew when another comes up.
    connect(this, &QStackedLayout::currentChanged, this, [this] { invalidate(); });
}

int PilhaPaginas::addWidget(QWidget* pagina) {
    return insertWidget(count(), pagina);
}

int PilhaPaginas::insertWidget(int indice, QWidget* pagina) {
    int inserida = -1;
    semDisporForaDaTela(this, pagina,
                        [&] { inserida = QStackedLayout::insertWidget(indice, pagina); });
    return inserida;
}

void PilhaPaginas::setCurrentIndex(int indice) {
    semDisporForaDaTela(this, widget(indice), [&] { QStackedLayout::setCurrentIndex(indice); });
}

void PilhaPaginas::setCurrentWidget(QWidget* pagina) {
    // A page not in the stack has index -1, for which nothing changes.
    setCurrentIndex(indexOf(pagina));
}

QSize PilhaPaginas::sizeHint() const {
    const QWidget* pagina = currentWidget();
    // A page without a layout may hint -1 by -1, Qt's invalid size; expandedTo raises that to 0 by
    // 0.
    return pagina ? semIgnoradas(pagina->sizeHint(), pagina).expandedTo(QSize(0, 0)) : QSize(0, 0);
}

QSize PilhaPaginas::minimumSize() const {
    const QLayoutItem* item = itemAt(currentIndex());
    return item ? item->minimumSize() : QSize(0, 0);
}

bool PilhaPaginas::hasHeightForWidth() const {
    const QWidget* pagina = currentWidget();
    return pagina && pagina->hasHeightForWidth();
}

void PilhaPaginas::prepararOcultas() {
    QList<QPointer<QWidget>> ocultas;
    for (int i = 0; i < count(); ++i) {
        if (i != currentIndex() && widget(i)) ocultas.append(widget(i));
    }
    prepararEmVoltas(this, std::move(ocultas));
}

int PilhaPaginas::heightForWidth(int largura) const {
    const QWidget* pagina = currentWidget();
    return pagina ? qMax(0, pagina->heightForWidth(largura)) : 0;
}

}  // namespace lumetra
