#pragma once

#include <QProxyStyle>

namespace lumetra {

// The program's style: the platform's, with the dark look of tooltips, scroll bars and scroll
// areas. Those three were once one application-wide style sheet, which put every widget of the
// program under the style sheet engine: each widget polished through it (its rules matched and
// kept per widget), a large share of the cost and memory of every card of the market lists. Now
// only the widgets the rules are about carry them: a scroll bar gets the same rules as its own
// style sheet (drawn by the same engine, so alike to the pixel); a tooltip, a scroll area and its
// viewport get in code what the engine gave them: the tooltip its box (a 1-unit border, 4 units
// of padding above and below, 6 at the sides) and colours, the others a transparent palette and
// no frame.
class EstiloAplicativo : public QProxyStyle {
  public:
    EstiloAplicativo();

    void polish(QWidget* widget) override;
    using QProxyStyle::polish;
    int pixelMetric(PixelMetric metrica, const QStyleOption* opcao = nullptr,
                    const QWidget* widget = nullptr) const override;
    QRect subElementRect(SubElement elemento, const QStyleOption* opcao,
                         const QWidget* widget) const override;
    void drawPrimitive(PrimitiveElement elemento, const QStyleOption* opcao, QPainter* pintor,
                       const QWidget* widget = nullptr) const override;
};

}  // namespace lumetra
