/*
 * Asks for the width of the whole text and paints it itself, cutting it at each paint to the width
 * of the moment, so text() stays whole and a wider label shows more again.
 */
#include "ui/rotulo_elidido.h"

#include <QPainter>

namespace lumetra {

RotuloElidido::RotuloElidido(const QString& texto, QWidget* parent) : QLabel(texto, parent) {
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
}

QSize RotuloElidido::minimumSizeHint() const {
    return QSize(0, QLabel::minimumSizeHint().height());
}

QSize RotuloElidido::sizeHint() const {
    // A text 80 pixels wide asks for 82.
    return QSize(fontMetrics().horizontalAdvance(text()) + 2, QLabel::sizeHint().height());
}

void RotuloElidido::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setFont(font());
    p.setPen(palette().color(QPalette::WindowText));
    const QString visivel = fontMetrics().elidedText(text(), Qt::ElideRight, width());
    p.drawText(rect(), static_cast<int>(alignment() | Qt::AlignVCenter), visivel);
}

}  // namespace lumetra
