/*
 * Draws icons as text in an icon font: each enum value is a code point, and the pixmap routine
 * turns it into the image that both the icons and the labels are made from.
 */
#include "ui/icones.h"

#include <QLabel>
#include <QPainter>

#include "ui/cores.h"

namespace lumetra::icones {

QString familia() {
    return QStringLiteral("Material Icons");
}

QFont fonte(int tamanhoPx) {
    QFont f(familia());
    f.setPixelSize(tamanhoPx);
    f.setStyleStrategy(QFont::PreferAntialias);
    return f;
}

QString texto(Icone icone) {
    return QString(QChar(static_cast<char16_t>(icone)));
}

QPixmap pixmap(Icone icone, int tamanhoPx, QRgb cor) {
    const qreal escala = 2.0;  // sharp on high-DPI screens
    // For a size of 24 the buffer is 48 by 48 pixels; with the ratio set before painting starts,
    // the drawing below still works in 24 by 24 units.
    QPixmap px(QSize(tamanhoPx, tamanhoPx) * escala);
    px.setDevicePixelRatio(escala);
    px.fill(Qt::transparent);
    QPainter p(&px);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setFont(fonte(tamanhoPx));
    p.setPen(QColor::fromRgba(cor));
    p.drawText(QRectF(0, 0, tamanhoPx, tamanhoPx), Qt::AlignCenter, texto(icone));
    return px;
}

QIcon icone(Icone icone, int tamanhoPx, QRgb cor) {
    QIcon resultado;
    resultado.addPixmap(pixmap(icone, tamanhoPx, cor), QIcon::Normal);
    // The alpha of `cor` is replaced by 90 of 255, not scaled by it.
    resultado.addPixmap(pixmap(icone, tamanhoPx, qRgba(qRed(cor), qGreen(cor), qBlue(cor), 90)),
                        QIcon::Disabled);
    return resultado;
}

QLabel* rotulo(Icone icone, int tamanhoPx, QRgb cor, QWidget* parent) {
    auto* l = new QLabel(parent);
    l->setPixmap(pixmap(icone, tamanhoPx, cor));
    l->setFixedSize(tamanhoPx, tamanhoPx);
    // Mouse events pass to the widget beneath, so an icon on a clickable box does not swallow its
    // clicks.
    l->setAttribute(Qt::WA_TransparentForMouseEvents);
    return l;
}

}  // namespace lumetra::icones
