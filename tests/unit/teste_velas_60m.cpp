// The hourly candles against the local server: what is sent, the last 30 candles, bars with a
// missing price left out, and every way the fetch fails.

#include <QtTest>
#include <array>

#include "sources/fonte_velas.h"
#include "apoio_analise.h"

using lumetra::Vela60m;
using lumetra::teste::AmbienteCotacoes;
using lumetra::teste::Resposta;
using lumetra::teste::ServidorHttpTeste;
using Velas = std::vector<Vela60m>;

// Makes both types usable as data columns; QFETCH cannot give back a type that Qt's meta-type
// system does not know.
Q_DECLARE_METATYPE(lumetra::teste::Resposta)
Q_DECLARE_METATYPE(Velas)

namespace {

// The full path with its query. The answers are registered under it, and it is also the expected
// request for PETR4.SA, so a change of range or interval in the fetch must be repeated here.
const QString kCaminho = QStringLiteral("/v8/finance/chart/PETR4.SA?range=10d&interval=60m");

// open, high, low, close of one bar; nullopt is a JSON null.
using Barra = std::array<std::optional<double>, 4>;

// Turns a list of bars into the chart layout, where open, high, low and close are four parallel
// lists and one index means the same bar in each of them.
QByteArray corpoVelas(const std::vector<Barra>& barras) {
    using J = nlohmann::ordered_json;
    // Each list starts as an explicit array, because a default value would be null and a call with
    // no bars would then write null instead of [].
    J listas[4] = {J::array(), J::array(), J::array(), J::array()};
    J tempos = J::array();
    for (size_t i = 0; i < barras.size(); ++i) {
        // One time stamp per bar, 3600 seconds apart: bar 2 lies 7200 seconds after bar 0.
        tempos.push_back(1794574800 + 3600 * qint64(i));
        for (int k = 0; k < 4; ++k) listas[k].push_back(barras[i][k] ? J(*barras[i][k]) : J());
    }
    const J cotacao = {{"open", listas[0]},
                       {"high", listas[1]},
                       {"low", listas[2]},
                       {"close", listas[3]},
                       {"volume", J::array()}};
    // The library reads a braced list of pairs that begin with a string as an object, so the lists
    // with a single element are built with J::array to stay arrays.
    const J resultado = {{"meta", {{"symbol", "PETR4.SA"}}},
                         {"timestamp", tempos},
                         {"indicators", {{"quote", J::array({cotacao})}}}};
    return QByteArray::fromStdString(
        J{{"chart", {{"result", J::array({resultado})}, {"error", nullptr}}}}.dump());
}

// Bar i of a gently rising series: opens at 10 + i, high one above, low one below, closes at
// 10.5 + i.
Vela60m velaSubindo(int i) {
    // For i = 2 this gives 12, 13, 11 and 12.5. The four prices of a bar all differ and change
    // with i, so a swapped list or a shifted index is noticed. Whole and half numbers are exact in
    // a double, so the candles can be compared with ==.
    return {10.0 + i, 11.0 + i, 9.0 + i, 10.5 + i};
}

std::vector<Barra> barrasSubindo(int n) {
    std::vector<Barra> barras;
    for (int i = 0; i < n; ++i) {
        const Vela60m v = velaSubindo(i);
        // The order must be the one corpoVelas() writes its lists in: open, high, low, close.
        barras.push_back({v.abertura, v.maxima, v.minima, v.fechamento});
    }
    return barras;
}

// The end is not included: velasSubindo(40, 70) gives the 30 candles from 40 to 69.
Velas velasSubindo(int de, int ate) {
    Velas v;
    for (int i = de; i < ate; ++i) v.push_back(velaSubindo(i));
    return v;
}

Resposta json(const QByteArray& corpo) {
    return Resposta::json(corpo);
}

}  // namespace

class TesteVelas60m : public QObject {
    Q_OBJECT

  private slots:
    void leitura_data();
    void leitura();
    void requisicaoEnviada_data();
    void requisicaoEnviada();
    void tempoEsgotado();
};

// An empty motivo means that only the failure itself is checked, not its text. In failing rows the
// empty Velas is a real expectation too, since the sizes are compared either way.
void TesteVelas60m::leitura_data() {
    QTest::addColumn<Resposta>("resposta");
    QTest::addColumn<Velas>("velas");
    QTest::addColumn<bool>("falhou");
    QTest::addColumn<QString>("motivo");  // checked when not empty

    // 70 bars minus the last 30 leaves 40 to skip, so the result starts at bar 40.
    QTest::newRow("70 completas: as últimas 30")
        << json(corpoVelas(barrasSubindo(70))) << velasSubindo(40, 70) << false << QString();
    QTest::newRow("12: todas") << json(corpoVelas(barrasSubindo(12))) << velasSubindo(0, 12)
                               << false << QString();

    // A null in any of the four lists drops that index only; the others close ranks.
    std::vector<Barra> comNulos = barrasSubindo(6);
    // Each list gets its null at a different index: open at 1, high at 2, low at 3 and close at 4.
    // Only bars 0 and 5 remain complete.
    comNulos[1][0].reset();
    comNulos[2][1].reset();
    comNulos[3][2].reset();
    comNulos[4][3].reset();
    QTest::newRow("nulos em open, high, low, close")
        << json(corpoVelas(comNulos)) << Velas{velaSubindo(0), velaSubindo(5)} << false
        << QString();
    // 31 complete bars with a null among them: the last 30 complete ones, across the gap.
    std::vector<Barra> lacuna = barrasSubindo(32);
    // Without bar 20 there are 31 complete bars, so the last 30 also leave out bar 0: 1 to 19 is
    // 19 candles and 21 to 31 is 11. Cutting to 30 before dropping the null would give only 29.
    lacuna[20][3].reset();
    Velas semLacuna = velasSubindo(1, 20);
    const Velas depois = velasSubindo(21, 32);
    semLacuna.insert(semLacuna.end(), depois.begin(), depois.end());
    QTest::newRow("32 com um nulo: 30 completas")
        << json(corpoVelas(lacuna)) << semLacuna << false << QString();
    // The five bars are made of empty optionals, so every price is null. The lists exist, which
    // makes this an empty result and not a failure like the missing data rows below.
    QTest::newRow("todas nulas: nenhuma vela, sem falha")
        << json(corpoVelas(std::vector<Barra>(5))) << Velas{} << false << QString();
    // The length of close sets the number of bars: with one close, the second and third entries of
    // the other lists are not read.
    QTest::newRow("listas maiores que close: o excesso fica de fora")
        << json(R"({"chart":{"result":[{"indicators":{"quote":[
                 {"open":[1,2,3],"high":[2,3,4],"low":[0.5,1,2],"close":[1.5]}]}}]}})")
        << Velas{{1, 2, 0.5, 1.5}} << false << QString();
    QTest::newRow("inteiros viram reais") << json(R"({"chart":{"result":[{"indicators":{"quote":[
                 {"open":[3],"high":[5],"low":[2],"close":[4]}]}}]}})")
                                          << Velas{{3, 5, 2, 4}} << false << QString();
    QTest::newRow("quote [{}] gravado: nenhuma vela")
        << lumetra::teste::respostaGravada("chart-LUCYW-null-currency.json") << Velas{} << false
        << QString();

    // Failures.
    QTest::newRow("404") << Resposta::texto("not found", "text/plain", 404) << Velas{} << true
                         << "HTTP 404";
    // The body would give three candles by itself, so the status has to be checked before it is
    // read.
    QTest::newRow("500 com corpo válido")
        << Resposta::json(corpoVelas(barrasSubindo(3)), 500) << Velas{} << true << "HTTP 500";
    QTest::newRow("result null") << json(R"({"chart":{"result":null,"error":{}}})") << Velas{}
                                 << true << "Sem dados de velas";
    QTest::newRow("result vazio") << json(R"({"chart":{"result":[]}})") << Velas{} << true
                                  << "Sem dados de velas";
    QTest::newRow("sem chart") << json(R"({"finance":{"error":{}}})") << Velas{} << true
                               << "Sem dados de velas";
    QTest::newRow("sem indicators")
        << json(R"({"chart":{"result":[{"meta":{}}]}})") << Velas{} << true << "Sem dados de velas";
    QTest::newRow("quote vazio") << json(R"({"chart":{"result":[{"indicators":{"quote":[]}}]}})")
                                 << Velas{} << true << "Sem dados de velas";
    // close has two entries and open only one. A price missing from the end of a list fails the
    // fetch, whereas a null in its place would just drop that bar.
    QTest::newRow("open mais curto que close")
        << json(R"({"chart":{"result":[{"indicators":{"quote":[
                 {"open":[1],"high":[2,3],"low":[0,1],"close":[1,2]}]}}]}})")
        << Velas{} << true << QString();
    QTest::newRow("high ausente com close presente")
        << json(R"({"chart":{"result":[{"indicators":{"quote":[
                 {"open":[1],"low":[0],"close":[1]}]}}]}})")
        << Velas{} << true << QString();
    QTest::newRow("preço em texto") << json(R"({"chart":{"result":[{"indicators":{"quote":[
                 {"open":["1"],"high":[2],"low":[0],"close":[1]}]}}]}})")
                                    << Velas{} << true << QString();
    QTest::newRow("não é JSON") << Resposta::texto("<html>", "text/html") << Velas{} << true
                                << QString();
    // Cutting the last ten bytes leaves brackets open, so the parser must refuse the text even
    // though the prices themselves are complete.
    QTest::newRow("JSON cortado") << json(corpoVelas(barrasSubindo(3)).chopped(10)) << Velas{}
                                  << true << QString();
    Resposta caiu;
    caiu.fecharSemResposta = true;
    QTest::newRow("conexão fechada sem resposta")
        << caiu << Velas{} << true << QStringLiteral("Falha de conexão");
}

void TesteVelas60m::leitura() {
    QFETCH(Resposta, resposta);
    QFETCH(Velas, velas);
    QFETCH(bool, falhou);
    QFETCH(QString, motivo);

    ServidorHttpTeste servidor;
    servidor.responder(kCaminho, resposta);
    // Built on the server and declared after it, so it is destroyed first and does not outlive
    // what it refers to.
    AmbienteCotacoes ambiente(servidor);

    const auto r = lumetra::teste::aguardar(lumetra::buscarVelas60m(QStringLiteral("PETR4.SA")));
    QVERIFY(r);
    QCOMPARE(r->falha.has_value(), falhou);
    // The dereference needs a failure to be present: a row may give a motivo only together with
    // falhou set to true.
    if (!motivo.isEmpty()) QCOMPARE(*r->falha, motivo);
    // Comes before the loop, which indexes r->velas by the expected size and would run past the
    // end of a shorter result.
    QCOMPARE(r->velas.size(), velas.size());
    for (size_t i = 0; i < velas.size(); ++i) {
        QVERIFY2(r->velas[i] == velas[i], qPrintable(QStringLiteral("vela %1").arg(i)));
    }
}

void TesteVelas60m::requisicaoEnviada_data() {
    QTest::addColumn<QString>("ticker");
    QTest::addColumn<QString>("caminho");

    QTest::newRow("B3: o ponto fica") << "PETR4.SA" << kCaminho;
    // The caret must go out as %5E.
    QTest::newRow("índice: ^ codificado")
        << "^BVSP" << QStringLiteral("/v8/finance/chart/%5EBVSP?range=10d&interval=60m");
    // Left as it is, the slash would split the ticker into two path segments, so it has to become
    // %2F, and the space %20.
    QTest::newRow("espaço e barra codificados")
        << "A B/C" << QStringLiteral("/v8/finance/chart/A%20B%2FC?range=10d&interval=60m");
}

void TesteVelas60m::requisicaoEnviada() {
    QFETCH(QString, ticker);
    QFETCH(QString, caminho);

    ServidorHttpTeste servidor;
    // The answer is not tied to a path, so a badly encoded ticker shows up in the comparison of
    // caminho below, with both texts, and not as a failed fetch.
    servidor.responderPadrao(Resposta::json(corpoVelas(barrasSubindo(2))));
    AmbienteCotacoes ambiente(servidor);

    const auto r = lumetra::teste::aguardar(lumetra::buscarVelas60m(ticker));
    QVERIFY(r);
    QVERIFY(!r->falha);
    QCOMPARE(r->velas.size(), size_t(2));
    QCOMPARE(servidor.requisicoes().size(), 1);
    const auto& enviada = servidor.requisicoes().at(0);
    QCOMPARE(enviada.metodo, QByteArray("GET"));
    QCOMPARE(enviada.caminho, caminho);
    // The short User-Agent is the only header of our own: no Accept, no Cookie.
    QCOMPARE(enviada.cabecalho("User-Agent"), QByteArray("Mozilla/5.0"));
    QVERIFY(!enviada.temCabecalho("Cookie"));
    // Checks only that JSON is not asked for, so a general Accept value added by the HTTP client
    // does not fail the test.
    QVERIFY(!enviada.cabecalho("Accept").contains("json"));
}

void TesteVelas60m::tempoEsgotado() {
    ServidorHttpTeste servidor;
    Resposta muda;
    muda.semResposta = true;
    servidor.responder(kCaminho, muda);
    AmbienteCotacoes ambiente(servidor);

    QElapsedTimer relogio;
    relogio.start();
    // The second argument lowers the time limit to 300 ms, since this server will not answer the
    // request.
    const auto r =
        lumetra::teste::aguardar(lumetra::buscarVelas60m(QStringLiteral("PETR4.SA"), 300));
    QVERIFY(r);
    // If no failure is set, value_or gives an empty text and the comparison reports it, instead of
    // dereferencing an empty optional.
    QCOMPARE(r->falha.value_or(QString()), QStringLiteral("Tempo esgotado"));
    QVERIFY(r->velas.empty());
    QVERIFY2(relogio.elapsed() < 5000, qPrintable(QString::number(relogio.elapsed())));
}

QTEST_GUILESS_MAIN(TesteVelas60m)
#include "teste_velas_60m.moc"
