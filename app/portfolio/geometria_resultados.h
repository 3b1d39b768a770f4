#pragma once

// Geometry of the results chart of the history side in an area W × H (origin at its top left):
// the cumulative realised result of the closed trades in order of closing date, from zero before
// the first, as one line cut at the zero line into gaining and losing stretches, the zero line,
// the first and last dates under the plot and the final value at the right of the line's end.
// The chart widget paints exactly what this returns.

#include <QLineF>
#include <QList>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <functional>
#include <vector>

#include "portfolio/operacao_historico.h"

namespace lumetra {

// The cumulative realised amounts after each trade, in order of closing date (a date that cannot
// be read counts as the earliest; equal dates keep the order in which the trades were closed).
// `historico` is most recently closed first, as stored. Amounts of B3 and US trades are added as
// plain numbers, as in the summary.
struct SerieResultados {
    std::vector<double> acumulado;
    QString primeiraData;
    QString ultimaData;
};
SerieResultados serieResultados(const QList<OperacaoHistorico>& historico);

struct TrechoResultado {
    QList<QPointF> pontos;
    bool positivo = true;  // above zero (green); below zero is red
};

struct GeometriaResultados {
    QSizeF area;
    QRectF plot;  // where the line lies
    double topo = 0;
    double base = 0;
    QLineF zero;
    std::vector<TrechoResultado> trechos;  // left to right
    QString textoPrimeiraData;
    QRectF rotuloPrimeiraData;  // under the plot, left-aligned
    QString textoUltimaData;
    QRectF rotuloUltimaData;  // under the plot, right-aligned
    QString textoFinal;
    QRectF rotuloFinal;  // right of the plot, centred on the last point, inside the area
    bool valorFinalPositivo = true;

    double y(double valor) const;
};

using MedidaTextoResultados = std::function<QSizeF(const QString&)>;

// Empty (nothing is drawn) with fewer than two trades.
GeometriaResultados calcularGeometriaResultados(const QList<OperacaoHistorico>& historico,
                                                QSizeF area, const MedidaTextoResultados& medir);

}  // namespace lumetra
