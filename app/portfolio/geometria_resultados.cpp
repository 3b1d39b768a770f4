/*
 * Lays out the chart of accumulated results without drawing it. serieResultados orders the trades
 * by closing date and builds the running sum; calcularGeometriaResultados derives the value range
 * from it, reserves room for the measured labels, and then places the zero line, the curve and the
 * labels. The curve is split into stretches of one sign. Range and plot must be set before y() is
 * used, as it reads both.
 */
#include "portfolio/geometria_resultados.h"

#include <QDate>
#include <algorithm>
#include <numeric>

#include "portfolio/valores_posicao.h"

namespace lumetra {

namespace {

constexpr double kFracaoMargem = 0.08;
constexpr double kAfastamentoRotulo = 6;
constexpr double kAfastamentoDatas = 4;

}  // namespace

SerieResultados serieResultados(const QList<OperacaoHistorico>& historico) {
    // Oldest closed first, then by date.
    std::vector<int> ordem(static_cast<size_t>(historico.size()));
    // Filling through reverse iterators gives 2, 1, 0 for three trades, so the list's last entry
    // comes first. The stable sort keeps that order among equal dates.
    std::iota(ordem.rbegin(), ordem.rend(), 0);
    std::vector<QDate> datas;
    datas.reserve(ordem.size());
    for (const OperacaoHistorico& o : historico)
        datas.push_back(QDate::fromString(o.dataEncerramento(), QStringLiteral("dd/MM/yyyy")));
    std::stable_sort(ordem.begin(), ordem.end(), [&](int a, int b) {
        const QDate& da = datas[size_t(a)];
        const QDate& db = datas[size_t(b)];
        // Unreadable dates go before valid ones and tie with each other, which keeps the ordering
        // consistent as std::stable_sort requires.
        if (!da.isValid() || !db.isValid()) return !da.isValid() && db.isValid();
        return da < db;
    });
    SerieResultados s;
    double soma = 0;
    for (const int i : ordem) {
        // Results of 50, -80 and 30 accumulate to 50, -30 and 0.
        soma += historico[i].realizado();
        s.acumulado.push_back(soma);
    }
    if (!ordem.empty()) {
        s.primeiraData = historico[ordem.front()].dataEncerramento();
        s.ultimaData = historico[ordem.back()].dataEncerramento();
    }
    return s;
}

// Maps base to the plot's bottom and topo to its top, since screen y grows downwards. It divides
// by topo - base, so the two must differ; the margin in calcularGeometriaResultados ensures that.
double GeometriaResultados::y(double valor) const {
    return plot.bottom() - (valor - base) / (topo - base) * plot.height();
}

GeometriaResultados calcularGeometriaResultados(const QList<OperacaoHistorico>& historico,
                                                QSizeF area, const MedidaTextoResultados& medir) {
    GeometriaResultados g;
    g.area = area;
    // With fewer than two trades only area is filled in and trechos stays empty.
    if (historico.size() < 2) return g;
    const SerieResultados serie = serieResultados(historico);

    // The zero line is always inside the chart.
    const auto [menor, maior] = std::minmax_element(serie.acumulado.begin(), serie.acumulado.end());
    const double hi = std::max(0.0, *maior);
    const double lo = std::min(0.0, *menor);
    // A range from 0 to 100 gets a margin of 8, so the axis runs from -8 to 108.
    double margem = (hi - lo) * kFracaoMargem;
    if (margem == 0) margem = 1;  // every trade at zero: a band around the zero line
    g.topo = hi + margem;
    g.base = lo - margem;

    const double final = serie.acumulado.back();
    g.valorFinalPositivo = final >= 0;
    g.textoFinal = comSinal(final, 2);
    const QSizeF tamanhoFinal = medir(g.textoFinal);
    g.textoPrimeiraData = serie.primeiraData;
    g.textoUltimaData = serie.ultimaData;
    const QSizeF tamanhoPrimeira = medir(g.textoPrimeiraData);
    const QSizeF tamanhoUltima = medir(g.textoUltimaData);
    const double alturaDatas = std::max(tamanhoPrimeira.height(), tamanhoUltima.height());
    // The final value's label takes width on the right and the dates take height below; an area
    // too small for them gives a plot of size zero, not a negative one.
    g.plot = QRectF(0, 0, std::max(0.0, area.width() - tamanhoFinal.width() - kAfastamentoRotulo),
                    std::max(0.0, area.height() - alturaDatas - kAfastamentoDatas));

    const double yZero = g.y(0);
    g.zero = QLineF(g.plot.left(), yZero, g.plot.right(), yZero);

    // Points from zero before the first trade, evenly spread over the plot's width.
    std::vector<double> valores{0};
    valores.insert(valores.end(), serie.acumulado.begin(), serie.acumulado.end());
    // At least two trades plus the starting zero make three values, so the divisor is 2 or more.
    const double passo = g.plot.width() / double(valores.size() - 1);
    const auto ponto = [&](size_t i) { return QPointF(double(i) * passo, g.y(valores[i])); };
    // Each stretch keeps one sign; a segment that crosses zero is cut where it meets the line.
    // A value of exactly zero belongs to the stretch it ends or starts.
    TrechoResultado atual;
    atual.positivo = valores[1] >= 0;
    atual.pontos << ponto(0);
    for (size_t i = 1; i < valores.size(); ++i) {
        const double a = valores[i - 1];
        const double b = valores[i];
        if ((a > 0 && b < 0) || (a < 0 && b > 0)) {
            // The crossing's share of the step: from 50 to -30 it is 50 / 80 = 0.625. Opposite
            // signs keep the divisor away from zero.
            const double t = a / (a - b);
            const QPointF corte((double(i - 1) + t) * passo, yZero);
            atual.pontos << corte;
            g.trechos.push_back(atual);
            atual = TrechoResultado{};
            atual.positivo = b > 0;
            // Both stretches share the cut point, so the curve has no gap.
            atual.pontos << corte;
        } else if (a == 0 && atual.pontos.size() > 1 && (b >= 0) != atual.positivo) {
            // For 50, 0, -20 the positive stretch ends at the zero point and a negative one starts
            // there. The size test skips the origin, whose stretch already took its sign from the
            // first value.
            g.trechos.push_back(atual);
            atual = TrechoResultado{};
            atual.positivo = b >= 0;
            atual.pontos << ponto(i - 1);
        }
        atual.pontos << ponto(i);
    }
    // The loop only stores a stretch when the next begins, so the last one is added here.
    g.trechos.push_back(atual);

    const double yDatas = g.plot.bottom() + kAfastamentoDatas;
    g.rotuloPrimeiraData = QRectF(QPointF(0, yDatas), tamanhoPrimeira);
    g.rotuloUltimaData =
        QRectF(QPointF(g.plot.right() - tamanhoUltima.width(), yDatas), tamanhoUltima);
    // Centres the label on the last point but keeps it within the plot's height. The inner max
    // keeps the upper bound from dropping below 0, which std::clamp does not allow.
    const double yFinal = std::clamp(g.y(final) - tamanhoFinal.height() / 2, 0.0,
                                     std::max(0.0, g.plot.bottom() - tamanhoFinal.height()));
    g.rotuloFinal = QRectF(QPointF(g.plot.right() + kAfastamentoRotulo, yFinal), tamanhoFinal);
    return g;
}

}  // namespace lumetra
