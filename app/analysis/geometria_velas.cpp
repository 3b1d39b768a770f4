/*
 * Lays out the candle chart in one pass: price range, scale, grid, candles, then the optional
 * reference mark. Vertical positions come from GeometriaVelas::y, so topo, base and area must be
 * set before anything is placed. Horizontally, the plot is cut into equal slots, one per candle,
 * with the label strip to its right.
 */
#include "analysis/geometria_velas.h"

#include <algorithm>
#include <cmath>

#include "platform/formatacao.h"

namespace lumetra {

namespace {

constexpr double kFracaoMargem = 0.08;
constexpr double kFracaoCorpo = 0.62;
constexpr double kCorpoMinimo = 2.5;
constexpr double kCorpoMaximo = 10;
constexpr double kAlturaMinimaCorpo = 1.5;
constexpr double kTraco = 5;
constexpr double kPassoTraco = 9;
constexpr double kAfastamentoRotulo = 4;
constexpr double kAfastamentoEtiqueta = 2;
constexpr double kFolgaEtiquetaX = 4;  // on each side of the tag's text
constexpr double kFolgaEtiquetaY = 2;

}  // namespace

// Pixels grow downwards, so the topo price maps to 0 and the base price to the full height: with
// base 10, topo 20 and height 200, a price of 15 lies at 100. The two must differ, or this divides
// by zero.
double GeometriaVelas::y(double valor) const {
    const double h = area.height();
    return h - (valor - base) / (topo - base) * h;
}

GeometriaVelas calcularGeometriaVelas(const std::vector<Vela60m>& velas,
                                      std::optional<double> precoReferencia, QSizeF area,
                                      const MedidaTexto& medirRotulo,
                                      const MedidaTexto& medirEtiqueta) {
    GeometriaVelas g;
    g.area = area;
    // Returns before front() is called and before the division by the number of candles.
    if (velas.empty()) return g;

    const bool comReferencia = precoReferencia && *precoReferencia > 0;
    double hi = velas.front().maxima;
    double lo = velas.front().minima;
    for (const Vela60m& v : velas) {
        hi = std::max(hi, v.maxima);
        lo = std::min(lo, v.minima);
    }
    if (comReferencia) {
        // The reference line always lies inside the chart.
        hi = std::max(hi, *precoReferencia);
        lo = std::min(lo, *precoReferencia);
    }
    // Taken after the reference has widened the range, so that line keeps clear of the edges too.
    // A range of 10 to 20 gives a margin of 0.8 and a scale of 9.2 to 20.8.
    double margem = (hi - lo) * kFracaoMargem;
    // Without this, topo would equal base and y would divide by zero.
    if (margem == 0) margem = 1;  // a flat series still gets a band around it
    g.topo = hi + margem;
    g.base = lo - margem;

    const double w = area.width();
    const double h = area.height();
    g.larguraPlot = w - kLarguraRotulosPreco;

    for (const double valor : {g.topo, (g.topo + g.base) / 2, g.base}) {
        LinhaGradeVelas linha;
        const double y = g.y(valor);
        linha.linha = QLineF(0, y, g.larguraPlot, y);
        linha.valor = valor;
        linha.texto = formatarNumero(valor, 2);
        const QSizeF tamanho = medirRotulo(linha.texto);
        linha.rotulo =
            QRectF(QPointF(g.larguraPlot + kAfastamentoRotulo, y - tamanho.height() / 2), tamanho);
        g.grade.push_back(std::move(linha));
    }

    const double n = double(velas.size());
    g.larguraSlot = g.larguraPlot / n;
    // With a plot width of 300, 60 candles get slots of 5 and bodies of 3.1; 100 candles get slots
    // of 3, and their 1.86 is raised to 2.5.
    g.larguraCorpo = std::clamp(g.larguraSlot * kFracaoCorpo, kCorpoMinimo, kCorpoMaximo);
    for (size_t i = 0; i < velas.size(); ++i) {
        const Vela60m& v = velas[i];
        // The middle of the slot, shared by wick and body.
        const double x = double(i) * g.larguraSlot + g.larguraSlot / 2;
        const double yAbertura = g.y(v.abertura);
        const double yFechamento = g.y(v.fechamento);
        VelaDesenhada d;
        // Closing where it opened counts as rising.
        d.cor = v.fechamento >= v.abertura ? CorVela::Alta : CorVela::Baixa;
        d.pavio = QLineF(x, g.y(v.maxima), x, g.y(v.minima));
        // The smaller y is the upper edge, whichever of open and close it is. Equal prices still
        // give a body 1.5 high, so it stays visible.
        d.corpo = QRectF(x - g.larguraCorpo / 2, std::min(yAbertura, yFechamento), g.larguraCorpo,
                         std::max(std::abs(yAbertura - yFechamento), kAlturaMinimaCorpo));
        g.velas.push_back(d);
    }

    if (comReferencia) {
        MarcaReferencia m;
        m.y = g.y(*precoReferencia);
        // Dashes of 5 with gaps of 4; the last is cut at the plot's edge. At a width of 300 it
        // runs from 297 to 300.
        for (double x = 0; x < g.larguraPlot; x += kPassoTraco) {
            m.tracos.emplace_back(x, m.y, std::min(x + kTraco, g.larguraPlot), m.y);
        }
        m.texto = formatarNumero(*precoReferencia, 2);
        const QSizeF texto = medirEtiqueta(m.texto);
        // If the tag is taller than the area, the outer max below wins and the tag starts at 0.
        const double alturaEtiqueta = texto.height() + 2 * kFolgaEtiquetaY;
        // Held inside the area, also for a price at the very top or bottom of the scale.
        const double topo =
            std::max(0.0, std::min(m.y - texto.height() / 2 - kFolgaEtiquetaY, h - alturaEtiqueta));
        m.etiqueta = QRectF(g.larguraPlot + kAfastamentoEtiqueta, topo,
                            texto.width() + 2 * kFolgaEtiquetaX, alturaEtiqueta);
        m.posicaoTexto =
            QPointF(g.larguraPlot + kAfastamentoEtiqueta + kFolgaEtiquetaX, topo + kFolgaEtiquetaY);
        g.referencia = std::move(m);
    }
    return g;
}

}  // namespace lumetra
