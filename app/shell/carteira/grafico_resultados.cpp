/*
 * Draws the accumulated result of the closed trades as a coloured line with its labels.
 * GraficoResultados builds the box, the title and an AreaResultados; on each paint the area has
 * calcularGeometriaResultados work out points and label places for its current size, then strokes
 * them. geometria() repeats that calculation on request, so its answer agrees with what is painted
 * at the same size.
 */
#include "shell/carteira/grafico_resultados.h"

#include <QFontMetricsF>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include "ui/caixa_arredondada.h"
#include "ui/cores.h"
#include "ui/estilos.h"
#include "ui/tema.h"

namespace lumetra {

namespace {

constexpr int kAltura = 170;
constexpr int kMargemX = 12;
constexpr int kMargemY = 10;
constexpr int kEspacoTitulo = 8;
constexpr double kEspessuraLinha = 2;
constexpr double kEspessuraZero = 1;

}  // namespace

// Stays outside the unnamed namespace because the header forward-declares this class for the _area
// pointer.
class AreaResultados : public QWidget {
  public:
    // Keeps its own copy of the list, so the chart shows the trades as they were when it was
    // built.
    AreaResultados(const QList<OperacaoHistorico>& historico, QWidget* parent)
        : QWidget(parent),
          _historico(historico),
          _fonte(tema::fonte(estilos::kRotuloPrecoGrafico.tamanhoPx,
                             estilos::kRotuloPrecoGrafico.peso,
                             estilos::kRotuloPrecoGrafico.espacamento)) {
        setObjectName("areaResultados");
    }

    // The part of the widget that the geometry may use. At a height of 100 it starts at 8 and is
    // 82 high, leaving 10 below.
    QRect retangulo() const { return rect().adjusted(0, kEspacoTitulo, 0, -kMargemY); }

    // Labels are measured with the font that paintEvent draws them in; a different one would make
    // the computed label places wrong.
    GeometriaResultados geometria() const {
        const QFontMetricsF m(_fonte);
        return calcularGeometriaResultados(_historico, retangulo().size(), [&](const QString& t) {
            return QSizeF(m.horizontalAdvance(t), m.height());
        });
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        const GeometriaResultados g = geometria();
        // Without stretches nothing is painted, not even the zero line.
        if (g.trechos.empty()) return;
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // The geometry knows only a size and counts from its own origin, so the painter is moved
        // to the rectangle's corner.
        p.translate(retangulo().topLeft());

        // Drawn first, so that the result line lies over it.
        p.setPen(QPen(cores::cor(cores::kGradeGrafico), kEspessuraZero, Qt::DashLine));
        p.drawLine(g.zero);
        for (const TrechoResultado& t : g.trechos) {
            p.setPen(QPen(cores::cor(t.positivo ? cores::kGanho : cores::kPerda), kEspessuraLinha,
                          Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            p.drawPolyline(t.pontos.constData(), int(t.pontos.size()));
        }

        p.setFont(_fonte);
        p.setPen(cores::cor(estilos::kRotuloPrecoGrafico.cor));
        // TextDontClip keeps a label whole if rounding makes it slightly larger than its
        // rectangle.
        const int alinhamento = Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip;
        p.drawText(g.rotuloPrimeiraData, alinhamento, g.textoPrimeiraData);
        p.drawText(g.rotuloUltimaData, alinhamento, g.textoUltimaData);
        p.setPen(cores::cor(g.valorFinalPositivo ? cores::kGanho : cores::kPerda));
        p.drawText(g.rotuloFinal, alinhamento, g.textoFinal);
    }

  private:
    QList<OperacaoHistorico> _historico;
    QFont _fonte;
};

GraficoResultados::GraficoResultados(const QList<OperacaoHistorico>& historico, QWidget* parent)
    : QWidget(parent) {
    setObjectName("graficoResultados");
    setFixedHeight(kAltura);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setToolTip(
        QStringLiteral("Resultado realizado acumulado das operações encerradas, pela data "
                       "de encerramento"));

    auto* caixa = new CaixaArredondada(this);
    caixa->setObjectName("caixaGraficoResultados");
    caixa->definirFundo(cores::cor(cores::kFundoGrafico));
    caixa->definirBorda(cores::cor(cores::kBordaGrafico), 1);
    caixa->definirRaio(estilos::raio::kCaixa);
    auto* fora = new QVBoxLayout(this);
    fora->setContentsMargins(0, 0, 0, 0);
    fora->addWidget(caixa);

    auto* titulo =
        tema::rotulo(QStringLiteral("RESULTADO ACUMULADO"), estilos::kTituloGrafico, caixa);
    titulo->setObjectName("tituloGraficoResultados");
    _area = new AreaResultados(historico, caixa);
    auto* l = new QVBoxLayout(caixa);
    // No bottom margin here: retangulo() already leaves kMargemY under the drawing.
    l->setContentsMargins(kMargemX, kMargemY, kMargemX, 0);
    l->setSpacing(0);
    l->addWidget(titulo);
    l->addWidget(_area, 1);
}

GeometriaResultados GraficoResultados::geometria() const {
    return _area->geometria();
}

}  // namespace lumetra
