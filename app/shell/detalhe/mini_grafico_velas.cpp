/*
 * Fetches the hourly candles of one ticker and paints them in a small framed chart.
 * MiniGraficoVelas owns the state (loading, error, candles, reference price), and atualizarTela
 * turns it into one of the views of AreaVelas, the inner widget that does the painting. A fetch
 * sets the loading state, suspends, then stores its result and refreshes the view, unless a newer
 * fetch has started or the widget is gone. Geometry is computed from the area's present size at
 * each paint, so a resize needs no cached layout to be rebuilt.
 */
#include "shell/detalhe/mini_grafico_velas.h"

#include <QFontMetricsF>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>

#include "ui/caixa_arredondada.h"
#include "ui/cores.h"
#include "ui/estilos.h"
#include "ui/indicador_progresso.h"
#include "ui/tema.h"

namespace lumetra {

namespace {

// Height of the whole widget, title and margins included. With a title 16 pixels high the area
// gets 210 - 10 - 16 = 184, and the plot inside it 184 - 8 - 10 = 166.
constexpr int kAltura = 210;
constexpr int kMargemX = 12;
constexpr int kMargemY = 10;
constexpr int kEspacoTitulo = 8;
constexpr double kEspessuraBorda = 1;
constexpr int kTamanhoIndicador = 22;
constexpr double kEspessuraIndicador = 2;
constexpr double kEspessuraPavio = 1.2;
constexpr double kEspessuraReferencia = 1.2;

const QString kSemDados = QStringLiteral("Sem dados disponíveis.");

// The style's colour is not part of the font; paintEvent sets it as the pen.
QFont fonte(const estilos::Texto& estilo) {
    return tema::fonte(estilo.tamanhoPx, estilo.peso, estilo.espacamento);
}

// The height is that of the font's line, not of the glyphs, so texts in one font measure equally
// high.
QSizeF medir(const QFontMetricsF& metricas, const QString& texto) {
    return QSizeF(metricas.horizontalAdvance(texto), metricas.height());
}

}  // namespace

// The chart area together with the room around it (the title's gap above, the box's bottom
// margin below), so that the labels centred on the top and bottom grid lines are not cut off.
// It shows one of: the spinner, a text, or the candles.
class AreaVelas : public QWidget {
  public:
    explicit AreaVelas(QWidget* parent)
        : QWidget(parent),
          _fonteRotulo(fonte(estilos::kRotuloPrecoGrafico)),
          _fonteEtiqueta(fonte(estilos::kEtiquetaReferencia)),
          _carregando(
              new IndicadorProgresso(kTamanhoIndicador, kEspessuraIndicador, cores::kOuro, this)),
          _mensagem(tema::rotulo(QString(), estilos::kMensagemGrafico, this)) {
        setObjectName("areaVelas");
        _carregando->setObjectName("carregandoVelas");
        _mensagem->setObjectName("mensagemGraficoVelas");
        _mensagem->setAlignment(Qt::AlignCenter);
        _mensagem->setWordWrap(true);
    }

    QRect retangulo() const { return rect().adjusted(0, kEspacoTitulo, 0, -kMargemY); }

    void mostrarCarregando() {
        _velas.clear();
        _mensagem->hide();
        _carregando->show();
        update();
    }

    void mostrarMensagem(const QString& texto) {
        _velas.clear();
        _carregando->hide();
        _mensagem->setText(texto);
        _mensagem->show();
        update();
    }

    // Keeps its own copy of the candles, which later paints use until another view replaces it.
    void mostrarVelas(const std::vector<Vela60m>& velas, std::optional<double> precoReferencia) {
        _velas = velas;
        _precoReferencia = precoReferencia;
        _carregando->hide();
        _mensagem->hide();
        update();
    }

    // Coordinates are relative to the top left of retangulo(), not of this widget. The two
    // measuring functions use the same fonts as paintEvent, so the room reserved for labels fits
    // the text drawn.
    GeometriaVelas geometria() const {
        const QFontMetricsF rotulo(_fonteRotulo);
        const QFontMetricsF etiqueta(_fonteEtiqueta);
        return calcularGeometriaVelas(
            _velas, _precoReferencia, retangulo().size(),
            [&](const QString& t) { return medir(rotulo, t); },
            [&](const QString& t) { return medir(etiqueta, t); });
    }

  protected:
    // Spinner and message are in no layout, so they are placed by hand: the spinner keeps its size
    // and is centred on the plot, the message fills it.
    void resizeEvent(QResizeEvent*) override {
        const QRect r = retangulo();
        QRect indicador(QPoint(), _carregando->size());
        indicador.moveCenter(r.center());
        _carregando->setGeometry(indicador);
        _mensagem->setGeometry(r);
    }

    void paintEvent(QPaintEvent*) override {
        // The other two views empty _velas, which leaves the painting to their child widgets.
        if (_velas.empty()) return;
        const GeometriaVelas g = geometria();
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // Moves the origin to where the geometry expects it.
        p.translate(retangulo().topLeft());

        p.setPen(QPen(cores::cor(cores::kGradeGrafico), 1));
        for (const LinhaGradeVelas& l : g.grade) p.drawLine(l.linha);
        p.setFont(_fonteRotulo);
        p.setPen(cores::cor(estilos::kRotuloPrecoGrafico.cor));
        for (const LinhaGradeVelas& l : g.grade) {
            p.drawText(l.rotulo, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextDontClip, l.texto);
        }

        for (const VelaDesenhada& v : g.velas) {
            const QColor cor =
                cores::cor(v.cor == CorVela::Alta ? cores::kVelaAlta : cores::kVelaBaixa);
            p.setPen(QPen(cor, kEspessuraPavio));
            p.drawLine(v.pavio);
            p.fillRect(v.corpo, cor);
        }

        // Last, over the candles.
        if (const auto& m = g.referencia) {
            const QColor azul = cores::cor(cores::kLinhaReferencia);
            p.setPen(QPen(azul, kEspessuraReferencia));
            for (const QLineF& traco : m->tracos) p.drawLine(traco);
            // The tag is a filled shape without outline; the pen is set again below for its text.
            p.setPen(Qt::NoPen);
            p.setBrush(azul);
            p.drawRoundedRect(m->etiqueta, estilos::raio::kEtiquetaGrafico,
                              estilos::raio::kEtiquetaGrafico);
            p.setFont(_fonteEtiqueta);
            p.setPen(cores::cor(estilos::kEtiquetaReferencia.cor));
            const QSizeF texto = medir(QFontMetricsF(_fonteEtiqueta), m->texto);
            p.drawText(QRectF(m->posicaoTexto, texto),
                       Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip, m->texto);
        }
    }

  private:
    QFont _fonteRotulo;
    QFont _fonteEtiqueta;
    std::vector<Vela60m> _velas;  // empty unless the candles are shown
    std::optional<double> _precoReferencia;
    IndicadorProgresso* _carregando;
    QLabel* _mensagem;
};

MiniGraficoVelas::MiniGraficoVelas(const QString& ticker, std::optional<double> precoReferencia,
                                   QWidget* parent, int tempoLimiteMs)
    : QWidget(parent),
      _ticker(ticker),
      _precoReferencia(precoReferencia),
      _tempoLimiteMs(tempoLimiteMs) {
    setObjectName("miniGraficoVelas");
    setFixedHeight(kAltura);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);

    auto* caixa = new CaixaArredondada(this);
    caixa->setObjectName("caixaGraficoVelas");
    caixa->definirFundo(cores::cor(cores::kFundoGrafico));
    caixa->definirBorda(cores::cor(cores::kBordaGrafico), kEspessuraBorda);
    caixa->definirRaio(estilos::raio::kCaixa);
    auto* fora = new QVBoxLayout(this);
    fora->setContentsMargins(0, 0, 0, 0);
    fora->addWidget(caixa);

    _titulo = tema::rotulo(QString(), estilos::kTituloGrafico, caixa);
    _titulo->setObjectName("tituloGraficoVelas");
    _area = new AreaVelas(caixa);
    // The bottom margin belongs to the area, which paints the lowest label into it.
    auto* l = new QVBoxLayout(caixa);
    l->setContentsMargins(kMargemX, kMargemY, kMargemX, 0);
    l->setSpacing(0);
    l->addWidget(_titulo);
    l->addWidget(_area, 1);

    // Must come last: the task runs at once up to its first suspension and calls atualizarTela on
    // the way, which needs _titulo and _area.
    QCoro::connect(_buscarVelas60m(), this, [] {});
}

// Ticker and price are stored first because both branches read them. If only the price changes
// during a fetch, the spinner stays and the new price is used when the candles arrive.
void MiniGraficoVelas::atualizar(const QString& ticker, std::optional<double> precoReferencia) {
    const bool outroTicker = ticker != _ticker;
    _ticker = ticker;
    _precoReferencia = precoReferencia;
    if (outroTicker) {
        QCoro::connect(_buscarVelas60m(), this, [] {});
    } else {
        atualizarTela();
    }
}

GeometriaVelas MiniGraficoVelas::geometria() const {
    return _area->geometria();
}

QRect MiniGraficoVelas::areaDoGrafico() const {
    const QRect r = _area->retangulo();
    return QRect(_area->mapTo(this, r.topLeft()), r.size());
}

// The order of the tests matters: _velas may still hold earlier candles during a fetch or after a
// failure, so loading and error are checked before it.
void MiniGraficoVelas::atualizarTela() {
    _titulo->setText(_ticker + QStringLiteral(" • Gráfico H1"));
    if (_carregandoVelas) {
        _area->mostrarCarregando();
    } else if (_erroVelas) {
        _area->mostrarMensagem(*_erroVelas);
    } else if (_velas.empty()) {
        _area->mostrarMensagem(kSemDados);
    } else {
        _area->mostrarVelas(_velas, _precoReferencia);
    }
}

QCoro::Task<> MiniGraficoVelas::_buscarVelas60m() {
    // The widget may be destroyed while the fetch is suspended; this pointer then becomes null.
    QPointer<MiniGraficoVelas> self(this);
    const int busca = ++_busca;
    // The old candles stay in memory but are not shown while loading.
    _carregandoVelas = true;
    _erroVelas.reset();
    atualizarTela();

    ResultadoVelas resultado = co_await buscarVelas60m(_ticker, _tempoLimiteMs);
    // `self` is tested first, since _busca is a member and cannot be read once the widget is gone.
    // If fetch 1 is running when another ticker starts fetch 2, fetch 1 finds 1 != 2 and leaves
    // without touching the state; fetch 2 clears the loading flag itself.
    if (!self || busca != _busca) co_return;
    if (resultado.falha) {
        _erroVelas = kErroVelas;  // the candles shown before stay as they were
    } else {
        _velas = std::move(resultado.velas);
    }
    _carregandoVelas = false;
    atualizarTela();
    // Sent after state and view are updated, so a listener reads the final result. A dropped fetch
    // sends nothing.
    emit buscaTerminada();
}

}  // namespace lumetra
