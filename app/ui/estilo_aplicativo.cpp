#include "ui/estilo_aplicativo.h"

#include <QAbstractScrollArea>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyleOption>

#include "ui/cores.h"

namespace lumetra {

namespace {

// The tooltip's box: a 1-unit border and the padding inside it.
constexpr int kBordaDica = 1;
constexpr int kPaddingDicaH = 6;
constexpr int kPaddingDicaV = 4;

bool ehDica(const QWidget* widget) {
    return widget && qstrcmp(widget->metaObject()->className(), "QTipLabel") == 0;
}

QString folhaBarra() {
    using cores::css;
    return QStringLiteral(
               "QScrollBar:vertical { background: transparent; width: 8px; margin: 0; }"
               "QScrollBar::handle:vertical { background: %1; border-radius: 4px; min-height: "
               "24px; }"
               "QScrollBar:horizontal { background: transparent; height: 6px; margin: 0; }"
               "QScrollBar::handle:horizontal { background: %1; border-radius: 3px; min-width: "
               "24px; }"
               "QScrollBar::add-line, QScrollBar::sub-line { width: 0; height: 0; }"
               "QScrollBar::add-page, QScrollBar::sub-page { background: none; }")
        .arg(css(cores::kBorda));
}

// What a transparent background does to a widget's palette in the style sheet engine: the
// window, base and button roles and its own background role see through, in every colour group
// (and its children inherit them). `embutido` is the scroll area's viewport, which gets the same
// palette but no brush at all in its background role.
void tornarTransparente(QWidget* widget, QWidget* embutido) {
    const QBrush transparente(QColor(Qt::transparent));
    QPalette paleta = widget->palette();
    for (QPalette::ColorGroup grupo : {QPalette::Active, QPalette::Disabled, QPalette::Inactive}) {
        paleta.setBrush(grupo, QPalette::Base, transparente);
        paleta.setBrush(grupo, QPalette::Button, transparente);
        paleta.setBrush(grupo, embutido->backgroundRole(), transparente);
        paleta.setBrush(grupo, QPalette::Window, transparente);
        if (embutido != widget) paleta.setBrush(grupo, embutido->backgroundRole(), Qt::NoBrush);
    }
    widget->setPalette(paleta);
    if (embutido != widget) embutido->setPalette(paleta);
    embutido->setAutoFillBackground(false);
    widget->setAttribute(Qt::WA_OpaquePaintEvent, false);
}

}  // namespace

EstiloAplicativo::EstiloAplicativo() = default;

void EstiloAplicativo::polish(QWidget* widget) {
    QProxyStyle::polish(widget);
    if (ehDica(widget)) {
        QPalette paleta = widget->palette();
        paleta.setColor(QPalette::ToolTipText, cores::cor(cores::kTextoClaro));
        paleta.setColor(QPalette::WindowText, cores::cor(cores::kTextoClaro));
        widget->setPalette(paleta);
        return;
    }
    // Setting its style sheet polishes the bar again, through it: the rules are given once.
    if (qobject_cast<QScrollBar*>(widget)) {
        if (widget->styleSheet().isEmpty()) widget->setStyleSheet(folhaBarra());
        return;
    }
    // Transparent and without a frame: a scroll area and every scroll area's viewport.
    if (auto* area = qobject_cast<QScrollArea*>(widget)) {
        area->setFrameShape(QFrame::NoFrame);
        tornarTransparente(area, area->viewport());
    } else if (widget->objectName() == QLatin1String("qt_scrollarea_viewport")) {
        tornarTransparente(widget, widget);
    }
}

int EstiloAplicativo::pixelMetric(PixelMetric metrica, const QStyleOption* opcao,
                                  const QWidget* widget) const {
    // The tooltip's margin is one more than this: its text starts past the border and padding.
    if (metrica == PM_ToolTipLabelFrameWidth && ehDica(widget)) return kBordaDica + kPaddingDicaH;
    return QProxyStyle::pixelMetric(metrica, opcao, widget);
}

QRect EstiloAplicativo::subElementRect(SubElement elemento, const QStyleOption* opcao,
                                       const QWidget* widget) const {
    if ((elemento == SE_ShapedFrameContents || elemento == SE_FrameContents) && ehDica(widget)) {
        return opcao->rect.adjusted(kBordaDica + kPaddingDicaH, kBordaDica + kPaddingDicaV,
                                    -(kBordaDica + kPaddingDicaH), -(kBordaDica + kPaddingDicaV));
    }
    return QProxyStyle::subElementRect(elemento, opcao, widget);
}

void EstiloAplicativo::drawPrimitive(PrimitiveElement elemento, const QStyleOption* opcao,
                                     QPainter* pintor, const QWidget* widget) const {
    if (elemento == PE_PanelTipLabel) {
        const QRect r = opcao->rect;
        pintor->fillRect(r, cores::cor(cores::kSuperficie));
        const QColor borda = cores::cor(cores::kBorda);
        pintor->fillRect(QRect(r.left(), r.top(), r.width(), kBordaDica), borda);
        pintor->fillRect(QRect(r.left(), r.bottom(), r.width(), kBordaDica), borda);
        pintor->fillRect(QRect(r.left(), r.top(), kBordaDica, r.height()), borda);
        pintor->fillRect(QRect(r.right(), r.top(), kBordaDica, r.height()), borda);
        return;
    }
    QProxyStyle::drawPrimitive(elemento, opcao, pintor, widget);
}

}  // namespace lumetra
