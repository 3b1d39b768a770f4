/*
 * Turns the palette's plain ARGB numbers into QColor objects and style sheet text.
 */
#include "ui/cores.h"

#include <QColor>
#include <QString>

namespace lumetra::cores {

// The opacity replaces the colour's own alpha, whereas css() multiplies the two.
QColor comOpacidade(Argb cor, double opacidade) {
    QColor c = QColor::fromRgba(cor);
    c.setAlphaF(static_cast<float>(opacidade));
    return c;
}

QColor cor(Argb valor) {
    return QColor::fromRgba(valor);
}

// Alpha is written on the 0..255 scale: an opaque colour at 0.5 gives 128.
QString css(Argb valor, double opacidade) {
    return QStringLiteral("rgba(%1, %2, %3, %4)")
        .arg(qRed(valor))
        .arg(qGreen(valor))
        .arg(qBlue(valor))
        .arg(qRound(opacidade * qAlpha(valor)));
}

}  // namespace lumetra::cores
