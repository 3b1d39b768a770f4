// The technical evaluation against the local server: history checks, weekly trend, the daily
// oscillator at its threshold, the hourly refinement and every message of its failure table; and
// the hourly refinement on its typed series, with the reader that makes that series.

#include <QtTest>
#include <cmath>

#include "apoio_analise.h"
#include "sources/fonte_sinal_tecnico.h"
#include "sources/respostas_cotacoes.h"

using lumetra::Tendencia;
using lumetra::teste::AmbienteCotacoes;
using lumetra::teste::Barra;
using lumetra::teste::Resposta;
using lumetra::teste::ServidorHttpTeste;

// Feeds made-up and recorded chart answers to the technical evaluation and checks the trend, the
// two flags, the prices and the error text. Each evaluation row gives a daily answer, an hourly
// answer and a clock value; the test registers both answers, sets the clock, waits for the result
// and then counts the hourly requests. The eligible rows share one series built to land exactly on
// the oscillator threshold, and the times of the hourly bars derive from its last day. The last
// tests call the hourly refinement directly, without the server.
Q_DECLARE_METATYPE(lumetra::teste::Resposta)

namespace {

const QString kSimbolo = QStringLiteral("TESTE3.SA");
// The two addresses differ only in range and interval. An answer is registered under the full
// text, so a request with other parameters would not find it.
const QString kDiario = QStringLiteral("/v8/finance/chart/TESTE3.SA?range=2y&interval=1d");
const QString kHorario = QStringLiteral("/v8/finance/chart/TESTE3.SA?range=15d&interval=60m");

Resposta grafico(const std::vector<Barra>& barras) {
    return Resposta::json(lumetra::teste::corpoGrafico(barras));
}

// Also stands in as the hourly answer wherever no hourly request is expected, or where its failure
// must leave the daily reference in place.
Resposta naoEncontrado() {
    return Resposta::texto("not found", "text/plain", 404);
}

// 195 weekdays of an accelerating rise, then a last week (Monday to Friday) with highs at 810
// and lows at 800 whose closes 801, 804, `ultimo` give raw %K 10, 40 and 40 for 804: the slow
// value is exactly 30, in binary too. The weekly trend is rising.
std::vector<Barra> barrasApta(double ultimo) {
    // With lows at 800 and highs at 810, a close of 801 gives (801 - 800) / 10 = 10% and 804 gives
    // 40%. The slow value is the mean of the last three: (10 + 40 + 40) / 3 = 30.
    const double finais[] = {802, 803, 801, 804, ultimo};
    // The rise ends at 400 + 0.01 * 194 * 194 = 776.36, so the last week still lies above
    // everything before it.
    auto barras = lumetra::teste::barrasDiarias(
        200, [&](int i) { return i < 195 ? 400 + 0.01 * i * i : finais[i - 195]; });
    // Overwrites the highs and lows of the last five bars, so the reference depends on 810 and not
    // on what the helper derives from the closes.
    for (int i = 195; i < 200; ++i) {
        barras[i].maxima = 810;
        barras[i].minima = 800;
    }
    return barras;
}

// Read from the series itself, so the hourly times follow if its dates change. It must be defined
// before kUltimaHora, which is computed from it.
const qint64 kUltimoDia = barrasApta(804).back().tempo;  // Friday 13:00 UTC
const qint64 kUltimaHora = kUltimoDia + 6 * 3600;        // the last hourly bar, 19:00 UTC

// Hourly bars at 17:00, 18:00 and 19:00 of the last day, highs 805.5, 806.25 and 807.75.
std::vector<Barra> barrasHorarias() {
    // The highs all differ, so the expected reference price tells which bar was chosen.
    return {{kUltimaHora - 7200, 805.5, 804, 805},
            {kUltimaHora - 3600, 806.25, 804, 806},
            {kUltimaHora, 807.75, 805, 807}};
}

}  // namespace

class TesteSinalTecnico : public QObject {
    Q_OBJECT

  private slots:
    void avaliacao_data();
    void avaliacao();
    void refinamentoHorario_data();
    void refinamentoHorario();
    void leituraSerieHoraria();
};

// Each row lists both answers, the clock and the expected result. The last column says whether the
// hourly chart must be requested at all, which happens only for an eligible share.
void TesteSinalTecnico::avaliacao_data() {
    QTest::addColumn<Resposta>("diario");
    QTest::addColumn<Resposta>("horario");
    QTest::addColumn<qint64>("agora");
    QTest::addColumn<QString>("erro");  // empty: none
    QTest::addColumn<QString>("tendencia");
    QTest::addColumn<bool>("aptaCompra");
    QTest::addColumn<bool>("emObservacao");
    QTest::addColumn<double>("precoAtual");
    QTest::addColumn<double>("precoReferencia");
    QTest::addColumn<bool>("pedeHorario");

    const QString semTendencia = QStringLiteral("Sem Tendência");
    const QString alta = QStringLiteral("Tendência de Alta");
    const QString baixa = QStringLiteral("Tendência de Baixa");
    const QString curto = lumetra::kErroHistoricoInsuficiente;
    const QString semanal = lumetra::kErroHistoricoSemanal;
    const QString conexao = lumetra::kErroFalhaConexao;
    const auto constante = [](int) { return 50.0; };
    // A day after the last hourly bar, so its age plays no part in these rows.
    const qint64 depois = kUltimaHora + 86400;
    // Written as a sum because the result is compared bit for bit: the expected value has to go
    // through the same addition as the computed one.
    const double referenciaDiaria = 810 + 0.01;

    // History checks.
    QTest::newRow("59 barras") << grafico(lumetra::teste::barrasDiarias(59, constante))
                               << naoEncontrado() << depois << curto << semTendencia << false
                               << false << 0.0 << 0.0 << false;
    // 60 daily bars pass the first check, but they make only 12 weeks, so the weekly message
    // appears instead of the daily one.
    QTest::newRow("60 barras, menos de 35 semanas")
        << grafico(lumetra::teste::barrasDiarias(60, constante)) << naoEncontrado() << depois
        << semanal << semTendencia << false << false << 0.0 << 0.0 << false;
    auto semMinima = lumetra::teste::barrasDiarias(60, constante);
    // Without its low the bar does not count, which leaves 59 usable ones and brings back the
    // daily message.
    semMinima[17].minima.reset();
    QTest::newRow("60 barras, uma sem low")
        << grafico(semMinima) << naoEncontrado() << depois << curto << semTendencia << false
        << false << 0.0 << 0.0 << false;
    // 170 / 5 = 34 weeks, one short of the minimum; the next row has exactly 35 and passes.
    QTest::newRow("170 barras = 34 semanas")
        << grafico(lumetra::teste::barrasDiarias(170, constante)) << naoEncontrado() << depois
        << semanal << semTendencia << false << false << 0.0 << 0.0 << false;

    // Trend and oscillator.
    const auto subindo = [](int i) { return 100 + 0.01 * i * i; };
    // A steady rise closes near its highs, so the trend is up but the oscillator is not low: the
    // share is watched, not eligible. With no eligibility the reference price stays 0.
    QTest::newRow("175 barras = 35 semanas, alta sem sobrevenda")
        << grafico(lumetra::teste::barrasDiarias(175, subindo)) << naoEncontrado() << depois
        << QString() << alta << false << true << subindo(174) << 0.0 << false;
    // Falls faster and faster but stays positive: the last close is 400 - 0.002 * 299 * 299, about
    // 221.2.
    const auto caindo = [](int i) { return 400 - 0.002 * i * i; };
    QTest::newRow("queda: nem apta nem em observação, sem pedido horário")
        << grafico(lumetra::teste::barrasDiarias(300, caindo)) << naoEncontrado() << depois
        << QString() << baixa << false << false << caindo(299) << 0.0 << false;
    // Equal closes show no direction, and without a rising trend neither flag may be set.
    QTest::newRow("constante: sem tendência")
        << grafico(lumetra::teste::barrasDiarias(200, constante)) << naoEncontrado() << depois
        << QString() << semTendencia << false << false << 50.0 << 0.0 << false;
    // The threshold is inclusive: 30 still counts as oversold. The hourly request is made and gets
    // 404, so the reference is the daily high plus one cent, 810.01.
    QTest::newRow("lento exatamente 30: apta")
        << grafico(barrasApta(804)) << naoEncontrado() << depois << QString() << alta << true
        << false << 804.0 << referenciaDiaria << true;
    // Adding 0.0000003 to the last close lifts its %K by 0.000003 and the mean of three by
    // 0.000001, just enough to cross 30.
    QTest::newRow("lento 30.000001: em observação")
        << grafico(barrasApta(804.0000003)) << naoEncontrado() << depois << QString() << alta
        << false << true << 804.0000003 << 0.0 << false;

    // Hourly refinement of an eligible share.
    QTest::newRow("última barra horária há 3599 s: a anterior")
        << grafico(barrasApta(804)) << grafico(barrasHorarias()) << kUltimaHora + 3599 << QString()
        << alta << true << false << 804.0 << 806.25 + 0.01 << true;
    // A bar counts as finished once a full hour has passed since its start. One second earlier the
    // bar before it is used, 806.25 instead of 807.75.
    QTest::newRow("última barra horária há 3600 s: ela mesma")
        << grafico(barrasApta(804)) << grafico(barrasHorarias()) << kUltimaHora + 3600 << QString()
        << alta << true << false << 804.0 << 807.75 + 0.01 << true;
    // One bar loses its high and another its close, leaving a single usable bar. The refinement
    // needs two, so the daily reference stays.
    auto umaValida = barrasHorarias();
    umaValida[0].maxima.reset();
    umaValida[1].fechamento.reset();
    QTest::newRow("uma barra horária válida: máxima diária")
        << grafico(barrasApta(804)) << grafico(umaValida) << depois << QString() << alta << true
        << false << 804.0 << referenciaDiaria << true;
    // The body is a valid chart, so it must be the status alone that makes the answer unusable. A
    // failed refinement is not an error of the signal.
    QTest::newRow("horária status 500: máxima diária")
        << grafico(barrasApta(804))
        << Resposta::json(lumetra::teste::corpoGrafico(barrasHorarias()), 500) << depois
        << QString() << alta << true << false << 804.0 << referenciaDiaria << true;
    QTest::newRow("horária com result null: máxima diária")
        << grafico(barrasApta(804)) << Resposta::json(R"({"chart":{"result":null}})") << depois
        << QString() << alta << true << false << 804.0 << referenciaDiaria << true;

    // Failures of the daily chart.
    QTest::newRow("diário 404") << naoEncontrado() << naoEncontrado() << depois
                                << "Não foi possível consultar as cotações (Erro 404)."
                                << semTendencia << false << false << 0.0 << 0.0 << false;
    // A null result means the asset is unknown and has its own message, while the empty list in
    // the next row is reported as a connection failure.
    QTest::newRow("result null") << Resposta::json(R"({"chart":{"result":null,"error":{}}})")
                                 << naoEncontrado() << depois
                                 << "Ativo não encontrado. Verifique o código ou nome da empresa."
                                 << semTendencia << false << false << 0.0 << 0.0 << false;
    QTest::newRow("result vazio") << Resposta::json(R"({"chart":{"result":[]}})") << naoEncontrado()
                                  << depois << conexao << semTendencia << false << false << 0.0
                                  << 0.0 << false;
    // The connection drops before any status arrives, which must give the general connection
    // message and not one with an error number.
    Resposta caiu;
    caiu.fecharSemResposta = true;
    QTest::newRow("conexão fechada sem resposta")
        << caiu << naoEncontrado() << depois << conexao << semTendencia << false << false << 0.0
        << 0.0 << false;
    // A recorded answer with real formatting: 49 bars are below the 60 needed.
    QTest::newRow("gravado: 49 barras diárias")
        << lumetra::teste::respostaGravada("chart-AAPL-2020-08-31-to-2020-11-07.json")
        << naoEncontrado() << depois << curto << semTendencia << false << false << 0.0 << 0.0
        << false;
    // An answer with no times yields no bars, so it counts as too little history and not as a
    // failed request.
    QTest::newRow("gravado: quote [{}] sem timestamp")
        << lumetra::teste::respostaGravada("chart-LUCYW-null-currency.json") << naoEncontrado()
        << depois << curto << semTendencia << false << false << 0.0 << 0.0 << false;
}

void TesteSinalTecnico::avaliacao() {
    QFETCH(Resposta, diario);
    QFETCH(Resposta, horario);
    QFETCH(qint64, agora);
    QFETCH(QString, erro);
    QFETCH(QString, tendencia);
    QFETCH(bool, aptaCompra);
    QFETCH(bool, emObservacao);
    QFETCH(double, precoAtual);
    QFETCH(double, precoReferencia);
    QFETCH(bool, pedeHorario);

    ServidorHttpTeste servidor;
    servidor.responder(kDiario, diario);
    servidor.responder(kHorario, horario);
    // Declared after the server, so it is destroyed first and does not outlive the server it was
    // built on.
    AmbienteCotacoes ambiente(servidor);
    // The clock must be set before the evaluation starts, since the age of the last hourly bar is
    // measured against it.
    ambiente.relogio().agora = QDateTime::fromSecsSinceEpoch(agora, Qt::UTC);

    const auto sinal = lumetra::teste::aguardar(lumetra::avaliarSinalTecnico(kSimbolo));
    QVERIFY(sinal);
    // A missing error and an empty one compare the same here; a row without an error has an empty
    // text.
    QCOMPARE(sinal->erro.value_or(QString()), erro);
    QCOMPARE(sinal->tendencia, tendencia);
    // The trend is given both as text and as an enum value. The expected enum is derived from the
    // row's text, so the two cannot drift apart.
    const Tendencia sentido = tendencia == QStringLiteral("Tendência de Alta") ? Tendencia::Alta
                              : tendencia == QStringLiteral("Tendência de Baixa")
                                  ? Tendencia::Baixa
                                  : Tendencia::Nenhuma;
    QCOMPARE(sinal->sentidoTendencia, sentido);
    // The signal counts as computed exactly when there is no error.
    QCOMPARE(sinal->sinalCalculado, erro.isEmpty());
    QCOMPARE(sinal->aptaCompra, aptaCompra);
    QCOMPARE(sinal->emObservacao, emObservacao);
    // Exact: the engine adds one cent to the binary high without rounding.
    QVERIFY2(sinal->precoAtual == precoAtual,
             qPrintable(QString::number(sinal->precoAtual, 'g', 17)));
    // QCOMPARE would accept nearly equal doubles. Seventeen digits in the message are enough to
    // show a difference in the last bit.
    QVERIFY2(sinal->precoReferencia == precoReferencia,
             qPrintable(QString::number(sinal->precoReferencia, 'g', 17)));

    // Each match adds 1, so a repeated hourly request fails the test just as a missing one does.
    int horarios = 0;
    for (const auto& r : servidor.requisicoes()) horarios += r.caminho.contains("interval=60m");
    QCOMPARE(horarios, pedeHorario ? 1 : 0);
    if (!erro.isEmpty()) return;
    // The lookup without a query finds both charts; the first is the daily one, since the hourly
    // request is made only after the daily answer has been judged.
    QCOMPARE(servidor.requisicoesPara("/v8/finance/chart/TESTE3.SA").first().cabecalho("accept"),
             QByteArray("application/json"));
}

// The same hour rule on bare vectors, without JSON or server, which also allows cases such as an
// empty series or a clock that runs behind.
void TesteSinalTecnico::refinamentoHorario_data() {
    QTest::addColumn<std::vector<double>>("maximas");
    QTest::addColumn<std::vector<qint64>>("tempos");
    QTest::addColumn<qint64>("agora");
    QTest::addColumn<double>("referencia");

    const double diaria = 810.01;
    const std::vector<double> maximas{805.5, 806.25, 807.75};
    const std::vector<qint64> tempos{kUltimaHora - 7200, kUltimaHora - 3600, kUltimaHora};
    QTest::newRow("última barra começou há 3599 s: a anterior")
        << maximas << tempos << kUltimaHora + 3599 << 806.25 + 0.01;
    QTest::newRow("última barra começou há 3600 s: ela mesma")
        << maximas << tempos << kUltimaHora + 3600 << 807.75 + 0.01;
    // The age is -1 s here, below the hour, so a bar that seems to start in the future is treated
    // as unfinished.
    QTest::newRow("relógio antes da última barra: a anterior")
        << maximas << tempos << kUltimaHora - 1 << 806.25 + 0.01;
    // The last bar has age 0 and is skipped, so the other one gives 805.5 + 0.01. This is why two
    // bars are the minimum.
    QTest::newRow("duas barras bastam")
        << std::vector<double>{805.5, 806.25}
        << std::vector<qint64>{kUltimaHora - 3600, kUltimaHora} << kUltimaHora << 805.5 + 0.01;
    // The only bar is an hour old and thus finished, yet one bar is not enough and 810.01 stays.
    QTest::newRow("uma barra: a referência diária fica")
        << std::vector<double>{807.75} << std::vector<qint64>{kUltimaHora} << kUltimaHora + 3600
        << diaria;
    QTest::newRow("série vazia: a referência diária fica")
        << std::vector<double>{} << std::vector<qint64>{} << kUltimaHora << diaria;
}

void TesteSinalTecnico::refinamentoHorario() {
    QFETCH(std::vector<double>, maximas);
    QFETCH(std::vector<qint64>, tempos);
    QFETCH(qint64, agora);
    QFETCH(double, referencia);

    lumetra::SinalTecnico sinal;
    // The signal is set up as an eligible one with its daily reference, the state in which the
    // evaluation asks for the hourly chart.
    sinal.aptaCompra = true;
    sinal.precoReferencia = 810.01;
    lumetra::refinarComSerieHoraria(sinal, {maximas, tempos}, agora);
    QCOMPARE(sinal.precoReferencia, referencia);
}

// The hourly series keeps a bar whose close, high and time are there, whatever its low and open;
// the refinement of the answer is the refinement of the series it reads.
void TesteSinalTecnico::leituraSerieHoraria() {
    // Each change tests one rule: the first bar loses its close and is dropped, the second loses
    // only its low and stays, and the added fourth has no high and is dropped. The bars of 18:00
    // and 19:00 remain.
    auto barras = barrasHorarias();
    barras[0].fechamento.reset();
    barras[1].minima.reset();
    barras.push_back({kUltimaHora + 3600, std::nullopt, 806, 806.5});
    const QByteArray corpo = lumetra::teste::corpoGrafico(barras);

    const auto json = lumetra::leitura::analisar(QString::fromUtf8(corpo));
    const lumetra::SerieHoraria serie = lumetra::lerSerieHoraria(*lumetra::resultadoGrafico(json));
    QCOMPARE(serie.maxima, (std::vector<double>{806.25, 807.75}));
    // Times must be dropped together with their highs, or a price would be paired with the wrong
    // hour.
    QCOMPARE(serie.tempo, (std::vector<qint64>{kUltimaHora - 3600, kUltimaHora}));

    // Wraps the same body as a successful answer, so both routes below start from identical data.
    lumetra::RespostaHttp resposta;
    resposta.status = 200;
    resposta.corpo = QString::fromUtf8(corpo);
    // The two clock values lie on either side of the one-hour limit. Both signals start from the
    // same defaults, so any difference could only come from how the answer is read.
    for (const qint64 agora : {kUltimaHora + 3599, kUltimaHora + 3600}) {
        lumetra::SinalTecnico daResposta, daSerie;
        lumetra::refinarComGraficoHorario(daResposta, resposta, agora);
        lumetra::refinarComSerieHoraria(daSerie, serie, agora);
        QCOMPARE(daResposta.precoReferencia, daSerie.precoReferencia);
    }
}

QTEST_GUILESS_MAIN(TesteSinalTecnico)
#include "teste_sinal_tecnico.moc"
