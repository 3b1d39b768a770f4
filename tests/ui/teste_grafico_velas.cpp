// The hourly candle chart on the offscreen platform against the local server: its three area
// states, the reference line, a change of ticker or of reference price, what is painted where,
// and closing it while its request is in flight.

#include <QLabel>
#include <QVBoxLayout>
#include <QtTest>
#include <array>
#include <cmath>
#include <memory>

#include "shell/detalhe/mini_grafico_velas.h"
#include "ui/animacoes.h"
#include "ui/cores.h"
#include "ui/tema.h"
#include "unit/apoio_analise.h"

using lumetra::MiniGraficoVelas;
using lumetra::teste::AmbienteCotacoes;
using lumetra::teste::Resposta;
using lumetra::teste::ServidorHttpTeste;

Q_DECLARE_METATYPE(lumetra::teste::Resposta)

namespace {

// The full path with its query. Responses are registered under it, and the recorded request is
// compared with it, so a changed range or interval in the chart fails the tests.
QString caminho(const QString& ticker) {
    return QStringLiteral("/v8/finance/chart/%1?range=10d&interval=60m").arg(ticker);
}

const QString kPetr = QStringLiteral("PETR4.SA");
const QString kErro = QStringLiteral("Não foi possível carregar o gráfico 60m.");
const QString kVazio = QStringLiteral("Sem dados disponíveis.");

// open, high, low, close of each bar; a NaN is a JSON null.
QByteArray corpo(const std::vector<std::array<double, 4>>& barras) {
    using J = nlohmann::ordered_json;
    // The answer holds four parallel lists, not a list of bars, so bars are turned into columns:
    // {10, 21, 9, 20} puts 10 into open, 21 into high, 9 into low and 20 into close.
    J listas[4] = {J::array(), J::array(), J::array(), J::array()};
    for (const auto& b : barras) {
        // A missing value is still pushed, as null, so index i keeps meaning the same bar in all
        // four lists.
        for (int k = 0; k < 4; ++k) listas[k].push_back(std::isnan(b[k]) ? J() : J(b[k]));
    }
    const J cotacao = {
        {"open", listas[0]}, {"high", listas[1]}, {"low", listas[2]}, {"close", listas[3]}};
    // J::array is written out so that a list with one element stays an array around its object
    // instead of depending on how the braces are read.
    const J r = {{"indicators", {{"quote", J::array({cotacao})}}}};
    return QByteArray::fromStdString(J{{"chart", {{"result", J::array({r})}}}}.dump());
}

// Alternately rising and falling candles around 30.
std::vector<std::array<double, 4>> barras(int n, double base = 30) {
    // Even bars rise by 0.5 and odd ones fall by 0.5. With base 30, bar 0 goes from 30 to 30.5 and
    // bar 1 from 30.6 to 30.1. Bar 9 has the highest high of ten: 30.9 + 0.8 = 31.7.
    std::vector<std::array<double, 4>> b;
    for (int i = 0; i < n; ++i) {
        const double a = base + 0.1 * i;
        b.push_back(i % 2 ? std::array{a + 0.5, a + 0.8, a - 0.3, a}
                          : std::array{a, a + 0.8, a - 0.3, a + 0.5});
    }
    return b;
}

// A recorded answer, unlike the ones built by corpo().
Resposta horario15d() {
    return Resposta::json(ServidorHttpTeste::lerFixture("analise/grafico_horario_15d.json"));
}

// A chart inside a 600 px wide window, as on the detail screen.
struct Janela {
    // The window is the chart's Qt parent and deletes it, so `grafico` is valid only as long as
    // this struct.
    QWidget janela;
    MiniGraficoVelas* grafico;

    // Construct it only after the server has its responses and AmbienteCotacoes exists, as each
    // test here does, because the chart starts loading without a further call.
    explicit Janela(const QString& ticker, std::optional<double> referencia = std::nullopt,
                    int tempoLimiteMs = lumetra::kTempoLimiteVelasMs) {
        grafico = new MiniGraficoVelas(ticker, referencia, &janela, tempoLimiteMs);
        auto* l = new QVBoxLayout(&janela);
        l->setContentsMargins(16, 16, 16, 16);
        l->addWidget(grafico);
        l->addStretch();
        // 632 less the two 16 px layout margins leaves the chart its 600 px. The geometry checks
        // depend on that width.
        janela.resize(632, 300);
        janela.show();
    }
};

QWidget* filho(QWidget* raiz, const char* nome) {
    return raiz->findChild<QWidget*>(QString::fromLatin1(nome));
}

// A hidden or absent label gives an empty text, so one comparison checks both the wording and
// whether a message is shown at all.
QString mensagem(MiniGraficoVelas* g) {
    auto* rotulo = g->findChild<QLabel*>("mensagemGraficoVelas");
    return rotulo && rotulo->isVisible() ? rotulo->text() : QString();
}

}  // namespace

class TesteGraficoVelas : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase();
    void estadoFinal_data();
    void estadoFinal();
    void carregandoAteOTempoLimite();
    void linhaDeReferencia();
    void novoTickerBuscaDeNovo();
    void respostaDoTickerAnteriorDescartada();
    void pintaOQueAGeometriaDiz();
    void fechadoDuranteABusca();
};

void TesteGraficoVelas::initTestCase() {
    // Settings for the whole process, made once before the first chart is created.
    lumetra::animacoes::definirAtivas(false);
    lumetra::tema::aplicar(*qApp);
}

void TesteGraficoVelas::estadoFinal_data() {
    QTest::addColumn<Resposta>("resposta");
    QTest::addColumn<int>("velas");
    QTest::addColumn<QString>("texto");  // empty: the candles are shown

    // The recording must end in exactly 30 candles, while the next row shows that a shorter series
    // is kept as it is: 12 bars give 12 candles.
    QTest::newRow("15 dias gravados: as últimas 30") << horario15d() << 30 << QString();
    QTest::newRow("12 velas") << Resposta::json(corpo(barras(12))) << 12 << QString();
    QTest::newRow("404") << Resposta::texto("not found", "text/plain", 404) << 0 << kErro;
    // A null result in a 200 answer counts as a failure, not as an empty chart.
    QTest::newRow("result null") << Resposta::json(R"({"chart":{"result":null}})") << 0 << kErro;
    QTest::newRow("não é JSON") << Resposta::texto("<html>", "text/html") << 0 << kErro;
    const double nulo = std::nan("");
    // The first bar lacks its open and the second its close. Both are dropped, and a well-formed
    // answer with nothing left to draw gives the "no data" text instead of the error.
    QTest::newRow("nenhuma vela completa")
        << Resposta::json(corpo({{nulo, 1, 1, 1}, {1, 1, 1, nulo}})) << 0 << kVazio;
}

void TesteGraficoVelas::estadoFinal() {
    QFETCH(Resposta, resposta);
    QFETCH(int, velas);
    QFETCH(QString, texto);

    ServidorHttpTeste servidor;
    servidor.responder(caminho(kPetr), resposta);
    AmbienteCotacoes ambiente(servidor);
    Janela j(kPetr);
    MiniGraficoVelas* g = j.grafico;
    // Waits for the end of the search whatever its outcome; the rows differ only in what is
    // checked afterwards.
    QTRY_VERIFY(!g->carregando());

    QCOMPARE(g->height(), 210);
    QCOMPARE(g->findChild<QLabel*>("tituloGraficoVelas")->text(),
             QStringLiteral("PETR4.SA • Gráfico H1"));
    QVERIFY(!filho(g, "carregandoVelas")->isVisible());
    QCOMPARE(mensagem(g), texto);
    // Only the failure text goes with a stored error. The empty chart shows a message too but has
    // no error.
    QCOMPARE(g->erro().has_value(), texto == kErro);
    QCOMPARE(int(g->velas().size()), velas);

    // The area: 600 wide less the 12 px margins, from 8 px below the title to 10 px above the
    // bottom of the box.
    const QRect area = g->areaDoGrafico();
    // 600 - 24 = 576 px, whichever state the area is in.
    QCOMPARE(area.width(), 600 - 24);
    // QRect::bottom() is the last row inside the rectangle, hence the extra 1: a height of 210
    // less 10 px gives row 199.
    QCOMPARE(area.bottom(), g->height() - 10 - 1);
    // bottom() + 1 is the first row below the title; the 8 px gap starts there.
    QCOMPARE(area.top(), g->findChild<QLabel*>("tituloGraficoVelas")->geometry().bottom() + 1 + 8);
    const lumetra::GeometriaVelas geometria = g->geometria();
    QCOMPARE(int(geometria.velas.size()), texto.isEmpty() ? velas : 0);
    // The candles share the width less 46 px equally: 12 candles get 530 / 12, about 44.2 px each.
    // The condition also keeps the rows with zero candles out of the division.
    if (texto.isEmpty()) QCOMPARE(geometria.larguraSlot, (area.width() - 46.0) / velas);
}

void TesteGraficoVelas::carregandoAteOTempoLimite() {
    ServidorHttpTeste servidor;
    Resposta muda;
    // The request is taken but never answered, so only the chart's own time limit can end the
    // search.
    muda.semResposta = true;
    servidor.responder(caminho(kPetr), muda);
    AmbienteCotacoes ambiente(servidor);
    // The limit is cut to 1500 ms to keep the test short. It must still leave time for the checks
    // of the loading state below, which need the search to be running.
    Janela j(kPetr, 31.5, 1500);
    MiniGraficoVelas* g = j.grafico;
    QSignalSpy fim(g, &MiniGraficoVelas::buscaTerminada);

    QTRY_COMPARE(servidor.requisicoes().size(), 1);
    QVERIFY(g->carregando());
    QWidget* indicador = filho(g, "carregandoVelas");
    QVERIFY(indicador->isVisible());
    QCOMPARE(indicador->size(), QSize(22, 22));
    // The indicator's centre is mapped into the chart's coordinates, since areaDoGrafico() is
    // given in those and the indicator's own rectangle starts at 0,0.
    QCOMPARE(indicador->mapTo(g, indicador->rect().center()), g->areaDoGrafico().center());
    QCOMPARE(mensagem(g), QString());
    QVERIFY(g->geometria().velas.empty());

    // Reaching the limit counts as one regular end of the search, with the same signal, and gives
    // the same message as a failed request.
    QTRY_COMPARE(fim.size(), 1);
    QVERIFY(!g->carregando());
    QVERIFY(!indicador->isVisible());
    QCOMPARE(mensagem(g), kErro);
}

void TesteGraficoVelas::linhaDeReferencia() {
    ServidorHttpTeste servidor;
    servidor.responder(caminho(kPetr), Resposta::json(corpo(barras(10))));
    AmbienteCotacoes ambiente(servidor);

    // No price and a price of zero both mean that there is no line.
    for (const std::optional<double> semLinha : {std::optional<double>(), std::optional(0.0)}) {
        Janela j(kPetr, semLinha);
        QTRY_VERIFY(!j.grafico->carregando());
        QVERIFY(!j.grafico->geometria().referencia);
    }

    // Above every high (31.7): the scale grows to hold it.
    Janela j(kPetr, 33.25);
    // Geometry with candles exists only once the answer is in, so the scale is read after loading
    // ends.
    QTRY_VERIFY(!j.grafico->carregando());
    const lumetra::GeometriaVelas g = j.grafico->geometria();
    QVERIFY(g.referencia);
    QCOMPARE(g.referencia->texto, QStringLiteral("33.25"));
    // Strictly greater: a line exactly on the upper edge would not do. The next check keeps the
    // tag from being cut off at the top.
    QVERIFY(g.topo > 33.25);
    QVERIFY(g.referencia->etiqueta.top() >= 0);
}

void TesteGraficoVelas::novoTickerBuscaDeNovo() {
    ServidorHttpTeste servidor;
    servidor.responder(caminho(kPetr), Resposta::json(corpo(barras(10))));
    servidor.responder(caminho("VALE3.SA"), Resposta::json(corpo(barras(5, 60))));
    AmbienteCotacoes ambiente(servidor);
    Janela j(kPetr);
    MiniGraficoVelas* g = j.grafico;
    QTRY_VERIFY(!g->carregando());

    // A reference price alone repaints without a request.
    g->atualizar(kPetr, 31.0);
    // Checked without returning to the event loop: a new search would show as loading at once, as
    // it does for the other ticker below.
    QVERIFY(!g->carregando());
    QVERIFY(g->geometria().referencia);
    // Gives a request sent by mistake time to reach the server; counting at once could miss it.
    QTest::qWait(50);
    QCOMPARE(servidor.requisicoes().size(), 1);

    // The same call takes the ticker and the reference, so passing nullopt also removes the line
    // at 31.0, as the last check confirms.
    g->atualizar(QStringLiteral("VALE3.SA"), std::nullopt);
    QVERIFY(g->carregando());
    QVERIFY(filho(g, "carregandoVelas")->isVisible());
    QCOMPARE(g->findChild<QLabel*>("tituloGraficoVelas")->text(),
             QStringLiteral("VALE3.SA • Gráfico H1"));
    QTRY_VERIFY(!g->carregando());
    QCOMPARE(servidor.requisicoes().size(), 2);
    // Index 0 is the first PETR4 request, so the second entry must be the new ticker's.
    QCOMPARE(servidor.requisicoes().at(1).caminho, caminho("VALE3.SA"));
    // The two answers differ in length, 10 and 5 bars, so the count tells whose candles are held.
    QCOMPARE(g->velas().size(), size_t(5));
    QVERIFY(!g->geometria().referencia);
}

void TesteGraficoVelas::respostaDoTickerAnteriorDescartada() {
    ServidorHttpTeste servidor;
    Resposta lenta = Resposta::json(corpo(barras(10)));
    // The first ticker's answer is held back 400 ms so that the second one's, sent without delay,
    // overtakes it.
    lenta.atrasoMs = 400;
    servidor.responder(caminho(kPetr), lenta);
    servidor.responder(caminho("VALE3.SA"), Resposta::json(corpo(barras(5, 60))));
    AmbienteCotacoes ambiente(servidor);
    Janela j(kPetr);
    MiniGraficoVelas* g = j.grafico;
    QSignalSpy fim(g, &MiniGraficoVelas::buscaTerminada);

    // The ticker changes while the first search is still open. Only the new search may report an
    // end, so a single signal is expected although two requests are made.
    g->atualizar(QStringLiteral("VALE3.SA"), std::nullopt);
    QTRY_COMPARE(fim.size(), 1);
    QCOMPARE(g->velas().size(), size_t(5));
    // The slow answer for the previous ticker arrives later and changes nothing.
    QTRY_COMPARE(servidor.requisicoes().size(), 2);
    // Longer than the 400 ms delay, so the old answer has had its chance to arrive before the
    // state is compared again.
    QTest::qWait(700);
    QCOMPARE(fim.size(), 1);
    QCOMPARE(g->velas().size(), size_t(5));
    // Bar 0 opens at its base, so 60 belongs to VALE3; the late PETR4 data would give 30.
    QCOMPARE(g->velas().front().abertura, 60.0);
}

void TesteGraficoVelas::pintaOQueAGeometriaDiz() {
    ServidorHttpTeste servidor;
    // One rising and one falling candle with tall bodies, and a reference between them.
    servidor.responder(caminho(kPetr), Resposta::json(corpo({{10, 21, 9, 20}, {20, 21, 9, 10}})));
    AmbienteCotacoes ambiente(servidor);
    Janela j(kPetr, 15.0);
    MiniGraficoVelas* g = j.grafico;
    QTRY_VERIFY(!g->carregando());

    // grab() renders the chart into a picture in its own coordinates, so no screen position is
    // involved.
    const QImage imagem = g->grab().toImage();
    const QPoint origem = g->areaDoGrafico().topLeft();
    // Candle positions count from the corner of the chart area, the picture's from the corner of
    // the widget; `origem` bridges the two. This holds with one picture pixel per widget pixel.
    const auto cor = [&](QPointF p) { return imagem.pixel((origem + p).toPoint()); };
    const lumetra::GeometriaVelas geometria = g->geometria();
    QCOMPARE(geometria.velas.size(), size_t(2));
    // Away from the reference line, in the middle of each body's upper half.
    const auto meioSuperior = [](const QRectF& r) {
        // Both bodies span 10 to 20 and the reference at 15 crosses their middle. A quarter of the
        // height down is near 17.5, clear of the line.
        return QPointF(r.center().x(), r.top() + r.height() / 4);
    };
    QCOMPARE(cor(meioSuperior(geometria.velas[0].corpo)), lumetra::cores::kVelaAlta);
    QCOMPARE(cor(meioSuperior(geometria.velas[1].corpo)), lumetra::cores::kVelaBaixa);
    // Inside the tag, left of its text.
    QVERIFY(geometria.referencia);
    // The sample below lies 2 px inside the left edge. The background sample after it takes x =
    // larguraSlot, the border between the two slots, and three quarters of the height, below the
    // reference line.
    const QRectF etiqueta = geometria.referencia->etiqueta;
    QCOMPARE(cor(QPointF(etiqueta.left() + 2, etiqueta.center().y())),
             lumetra::cores::kLinhaReferencia);
    // Outside any candle and line: the chart's background.
    QCOMPARE(cor(QPointF(geometria.larguraSlot, geometria.area.height() * 0.75)),
             lumetra::cores::kFundoGrafico);
}

void TesteGraficoVelas::fechadoDuranteABusca() {
    ServidorHttpTeste servidor;
    Resposta lenta = Resposta::json(corpo(barras(10)));
    lenta.atrasoMs = 200;
    servidor.responder(caminho(kPetr), lenta);
    AmbienteCotacoes ambiente(servidor);
    // Held by pointer so that the window can be destroyed in the middle of the test.
    auto j = std::make_unique<Janela>(kPetr);
    // The request must have reached the server before the chart goes; otherwise nothing would be
    // in flight.
    QTRY_COMPARE(servidor.requisicoes().size(), 1);
    // Deletes the chart along with its parent window. The wait that follows outlasts the 200 ms
    // delay, and no value is compared afterwards: the test passes by getting through it without a
    // crash.
    j.reset();
    // The answer arrives for a chart that is gone: dropped without touching it.
    QTest::qWait(500);
}

QTEST_MAIN(TesteGraficoVelas)
#include "teste_grafico_velas.moc"
