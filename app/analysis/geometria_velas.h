#pragma once

// Geometry of the hourly candle chart in an area W × H (origin at its top left): the price scale,
// the grid with its labels, one wick and one body per candle, and the dashed reference line with
// its price tag. The chart widget paints exactly what this returns.

#include <QLineF>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

#include "analysis/velas_60m.h"

namespace lumetra {

// The width on the right of the plot that holds the price labels.
inline constexpr double kLarguraRotulosPreco = 46;

enum class CorVela { Alta, Baixa };

struct LinhaGradeVelas {
    QLineF linha;
    double valor = 0;
    QString texto;
    QRectF rotulo;  // where the label text goes: left at Wp + 4, centred on the line
};

struct VelaDesenhada {
    QLineF pavio;
    QRectF corpo;
    CorVela cor = CorVela::Alta;
};

struct MarcaReferencia {
    double y = 0;
    std::vector<QLineF> tracos;  // the dashes, left to right
    QRectF etiqueta;             // the filled tag
    QString texto;
    QPointF posicaoTexto;  // top left of the tag's text
};

struct GeometriaVelas {
    QSizeF area;
    // Scale: the value at the upper edge and the one at the lower edge.
    double topo = 0;
    double base = 0;
    double larguraPlot = 0;
    double larguraSlot = 0;
    double larguraCorpo = 0;
    std::vector<LinhaGradeVelas> grade;  // top, middle, bottom
    std::vector<VelaDesenhada> velas;    // oldest (leftmost) first
    std::optional<MarcaReferencia> referencia;

    // Height of a price in the area.
    double y(double valor) const;
};

// Measures a text in the font it will be painted with.
using MedidaTexto = std::function<QSizeF(const QString&)>;

// With no candles the result is empty (nothing is drawn). A reference price is drawn, and
// widens the scale to hold it, only when it is greater than 0. `medirRotulo` measures the grid
// labels, `medirEtiqueta` the reference tag's text.
GeometriaVelas calcularGeometriaVelas(const std::vector<Vela60m>& velas,
                                      std::optional<double> precoReferencia, QSizeF area,
                                      const MedidaTexto& medirRotulo,
                                      const MedidaTexto& medirEtiqueta);

}  // namespace lumetra
