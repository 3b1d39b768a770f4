// The replay of the buy signal: the fill and exit rules on small hand-made charts read as the
// quote service sends them, the figures over the closed trades, and the live verdict of every
// prefix of the recorded two-year chart.

#include <QtTest>
#include <cmath>
#include <nlohmann/json.hpp>

#include "sources/respostas_cotacoes.h"
#include "analysis/historico_sinal.h"
#include "sources/fonte_sinal_tecnico.h"
#include "apoio_analise.h"

using lumetra::HistoricoSinal;
using lumetra::MotivoSaida;
using lumetra::VeredictoDia;
using J = nlohmann::ordered_json;

namespace {

using Preco = std::optional<double>;

// A price without a value becomes a JSON null in the chart, which is how a row gives a candle with
// a hole in it.
struct Vela {
    Preco abertura, maxima, minima, fechamento;
};

// A plain day: no fill of a signal of the day before, no stop or target of a trade near 100.
const Vela kNeutra{100, 100.5, 99.5, 100};

// The three indexes count bars of the series read, which can be fewer than the candles given. A
// trade still open has the last bar as its exit and the last close as its exit price.
struct Esperada {
    qsizetype sinal, entrada, saida;
    double precoEntrada, precoSaida;
    MotivoSaida motivo;
};

struct Caso {
    std::vector<Vela> velas;
    // One character per day 0..n-2 of the series read: '-' not judged, 'a' eligible, '.' not.
    QString dias;
    // Signals that were followed, not letters 'a' in `dias`: one that falls while a trade is open
    // is not counted.
    int sinais = 0;
    int naoExecutados = 0;
    std::vector<Esperada> operacoes;
};

}  // namespace

// The macro has to stand at global scope, so the unnamed namespace closes before it and opens
// again after it. Without it `Caso` could not be a column type of the data table.
Q_DECLARE_METATYPE(Caso)

namespace {

// A daily chart answer of the candles, one a day from 2024-01-01 13:00 UTC.
J grafico(const std::vector<Vela>& velas) {
    auto valor = [](const Preco& v) { return v ? J(*v) : J(); };
    J t = J::array(), o = J::array(), h = J::array(), l = J::array(), c = J::array();
    qint64 tempo = lumetra::teste::segundosUtc(2024, 1, 1, 13);
    for (const Vela& v : velas) {
        t.push_back(tempo);
        tempo += 86400;
        o.push_back(valor(v.abertura));
        h.push_back(valor(v.maxima));
        l.push_back(valor(v.minima));
        c.push_back(valor(v.fechamento));
    }
    // The same shape as one element of `chart.result` in a full answer. `J::array` keeps `quote` a
    // list holding one object, as the reader expects.
    return {{"timestamp", t},
            {"indicators",
             {{"quote", J::array({{{"open", o}, {"high", h}, {"low", l}, {"close", c}}})}}}};
}

// A letter other than 'a' and '-' counts as not eligible, so a mistyped letter raises no error
// here.
std::vector<VeredictoDia> veredictos(const QString& dias) {
    std::vector<VeredictoDia> v;
    for (QChar c : dias)
        v.push_back(c == 'a'   ? VeredictoDia::Apta
                    : c == '-' ? VeredictoDia::SemHistorico
                               : VeredictoDia::NaoApta);
    return v;
}

// The tolerance is relative to the expected value above 1 and absolute below it: about 1.1e-10 for
// a price of 110.561, 1e-12 for a rate near zero.
bool igual(double a, double b) {
    return std::fabs(a - b) <= 1e-12 * std::max(1.0, std::fabs(b));
}

// Signal on day 0 (high 100.5, so R = 100.51), filled on day 1, then `depois`.
std::vector<Vela> comEntrada(Vela entrada, std::vector<Vela> depois) {
    std::vector<Vela> v{kNeutra, entrada};
    v.insert(v.end(), depois.begin(), depois.end());
    return v;
}

// The entry price is one cent over the high of the signal day, and `kNeutra` with its high of
// 100.5 stays just short of it.
constexpr double R = 100.5 + 0.01;
// The high of 101 reaches R, while 99.8 and 101 stay between the stop and the target, so the trade
// outlives its entry bar.
const Vela kEntradaEmR{100, 101, 99.8, 100.2};  // opens below R: E = R

}  // namespace

class TesteHistoricoSinal : public QObject {
    Q_OBJECT

  private slots:
    // Qt Test pairs the two by name: `regras_data` fills the table and `regras` then runs once for
    // each row.
    void regras_data();
    void regras();
    void numeros();
    void semDiaJulgado();
    void cadaPrefixoDoGraficoGravado();
};

void TesteHistoricoSinal::regras_data() {
    QTest::addColumn<Caso>("caso");
    // Both levels are taken from the fill price, so a fill at 102 has its target at 112.2 instead.
    const double stopR = R * 0.95, alvoR = R * 1.10;  // 95.4845 and 110.561

    QTest::newRow("entrada em R, saída no alvo")
        << Caso{comEntrada(kEntradaEmR, {{101, 111, 100, 110}, kNeutra}),
                "a..",
                1,
                0,
                {{0, 1, 2, R, alvoR, MotivoSaida::Alvo}}};
    QTest::newRow("entrada na abertura acima de R")
        << Caso{comEntrada({102, 103, 101, 102.5}, {{102, 113, 101, 112}, kNeutra}),
                "a..",
                1,
                0,
                {{0, 1, 2, 102, 102 * 1.10, MotivoSaida::Alvo}}};
    // Day 1 stops at 100.5, a cent under 100.51, and the signal of day 0 lapses. Its own high sets
    // the same R, which day 2 reaches with 101.
    QTest::newRow("não executado; o dia seguinte pode sinalizar")
        << Caso{{kNeutra, {100, 100.5, 99, 100}, {100, 101, 99.9, 100.9}, kNeutra},
                "aa.",
                2,
                1,
                {{1, 2, 3, 100.51, 100, MotivoSaida::EmAberto}}};
    // The bar opens at 100, between the levels, and spans both. A daily bar does not tell which
    // was touched first, and the stop is the one that counts.
    QTest::newRow("stop e alvo na mesma barra: stop")
        << Caso{comEntrada(kEntradaEmR, {{100, 120, 90, 100}, kNeutra}),
                "a..",
                1,
                0,
                {{0, 1, 2, R, stopR, MotivoSaida::Stop}}};
    // The open of 90 is already under the stop of 95.4845, so the loss is about 10.5 %, more than
    // the usual 5 %.
    QTest::newRow("gap de baixa: saída na abertura")
        << Caso{comEntrada(kEntradaEmR, {{90, 92, 89, 91}, kNeutra}),
                "a..",
                1,
                0,
                {{0, 1, 2, R, 90, MotivoSaida::Stop}}};
    QTest::newRow("gap de alta: saída na abertura")
        << Caso{comEntrada(kEntradaEmR, {{115, 116, 114, 115}, kNeutra}),
                "a..",
                1,
                0,
                {{0, 1, 2, R, 115, MotivoSaida::Alvo}}};
    // The open of 90 came before the price rose to R, so it can't be the price of an exit. The low
    // of 89 still triggers the stop, and the trade begins and ends on bar 1.
    QTest::newRow("na barra de entrada o stop sai no stop, não na abertura")
        << Caso{comEntrada({90, 101, 89, 100}, {kNeutra}),
                "a.",
                1,
                0,
                {{0, 1, 1, R, stopR, MotivoSaida::Stop}}};
    {
        // Fill on bar 1; bar 40 is the 40th of the trade. Closes mark 39, 40 and 41 apart.
        std::vector<Vela> v = comEntrada(kEntradaEmR, std::vector<Vela>(41, kNeutra));
        v[39].fechamento = 100.1;
        v[40].fechamento = 100.3;
        v[41].fechamento = 100.4;
        // The 43 candles go on past bar 40, so the trade ends by its time limit and not because
        // the series ran out.
        QTest::newRow("prazo: fechamento da 40ª barra")
            << Caso{v, "a" + QString(41, '.'), 1, 0, {{0, 1, 40, R, 100.3, MotivoSaida::Prazo}}};
    }
    QTest::newRow("em aberto no fim, no último fechamento")
        << Caso{comEntrada(kEntradaEmR, {kNeutra, {100, 100.8, 99, 100.6}}),
                "a..",
                1,
                0,
                {{0, 1, 3, R, 100.6, MotivoSaida::EmAberto}}};
    // The letters of days 1 to 3 fall within the trade, the exit day included, and open nothing.
    // Day 4 is the first that counts, and day 5 fills it at the same R.
    QTest::newRow("sinal ignorado com operação aberta; o seguinte à saída vale") << Caso{
        comEntrada(kEntradaEmR,
                   {kNeutra, {101, 111, 100, 110}, kNeutra, {100, 101, 99.9, 100.7}, kNeutra}),
        "aaaaa.",
        2,
        0,
        {{0, 1, 3, R, alvoR, MotivoSaida::Alvo}, {4, 5, 6, R, 100, MotivoSaida::EmAberto}}};
    // Four candles give three bars and two letters. The dropped candle's high of 120 would have
    // hit the target; bar 2 is now the fourth candle.
    QTest::newRow("barra sem mínima sai da série")
        << Caso{comEntrada(kEntradaEmR, {{100, 120, std::nullopt, 100}, {100, 100.9, 99, 100.8}}),
                "a.",
                1,
                0,
                {{0, 1, 2, R, 100.8, MotivoSaida::EmAberto}}};
    // The entry bar lies wholly above R, and a known open there would have set the fill price.
    // With none, the fill is R, and the later exit is the stop, not the low of 90.
    QTest::newRow("abertura nula é desconhecida: entrada em R, stop no stop")
        << Caso{comEntrada({std::nullopt, 103, 101, 102}, {{std::nullopt, 101, 90, 91}, kNeutra}),
                "a..",
                1,
                0,
                {{0, 1, 2, R, stopR, MotivoSaida::Stop}}};
}

void TesteHistoricoSinal::regras() {
    QFETCH(Caso, caso);
    const lumetra::SerieDiaria serie = lumetra::lerSerieDiaria(grafico(caso.velas));
    // Checks the row itself: the verdicts go by bar index, so a letter too many or too few would
    // shift them. The last bar has none, as no day follows to fill its signal.
    QCOMPARE(serie.tamanho() - 1, caso.dias.size());
    const std::optional<HistoricoSinal> h = lumetra::simularSinais(serie, veredictos(caso.dias));
    QVERIFY(h);
    QCOMPARE(h->sinais, caso.sinais);
    QCOMPARE(h->naoExecutados, caso.naoExecutados);
    // Has to pass before the loop, which indexes `lista` by the expected trades.
    QCOMPARE(h->lista.size(), caso.operacoes.size());
    for (size_t i = 0; i < caso.operacoes.size(); ++i) {
        const auto& o = h->lista[i];
        const Esperada& e = caso.operacoes[i];
        const QString onde = QStringLiteral("operação %1: ").arg(i);
        QCOMPARE(o.barraSinal, e.sinal);
        QCOMPARE(o.barraEntrada, e.entrada);
        QCOMPARE(o.barraSaida, e.saida);
        QCOMPARE(chaveMotivoSaida(o.motivo), chaveMotivoSaida(e.motivo));
        // Seventeen digits are enough to tell any two doubles apart in the failure message.
        QVERIFY2(igual(o.precoEntrada, e.precoEntrada),
                 qPrintable(onde + QString::number(o.precoEntrada, 'g', 17)));
        QVERIFY2(igual(o.precoSaida, e.precoSaida),
                 qPrintable(onde + QString::number(o.precoSaida, 'g', 17)));
        // The result is a fraction of the entry price with no costs taken off: 0.10 for a trade
        // that ends on its target.
        QVERIFY(igual(o.resultado, e.precoSaida / e.precoEntrada - 1));
    }
}

void TesteHistoricoSinal::numeros() {
    // Days 0-1 not judged (t0 = 2, close 100); a target (+10 %), two stops (-5 %) and an open
    // trade. Curve 1, 1.1, 1.045, 0.99275: the fall from the peak is 1 - 0.99275 / 1.1.
    const Vela alvo{101, 111, 100, 110};
    // Opens above the stop and falls to 95, under 95.4845, so the exit is at the stop and loses
    // exactly 5 %.
    const Vela stop{100, 101, 95, 96};
    std::vector<Vela> v{kNeutra,     kNeutra,     kNeutra,
                        kEntradaEmR, kNeutra,     alvo,  // fill 3, out 5
                        kNeutra,     kEntradaEmR, stop,  // fill 7, out 8
                        kNeutra,     kEntradaEmR, kNeutra,
                        stop,                                               // fill 10, out 12
                        kNeutra,     kEntradaEmR, {100, 100.6, 99, 99.5}};  // fill 14, open
    const QString dias = "--a...a..a...a.";
    const lumetra::SerieDiaria serie = lumetra::lerSerieDiaria(grafico(v));
    const std::optional<HistoricoSinal> h = lumetra::simularSinais(serie, veredictos(dias));
    QVERIFY(h);
    QCOMPARE(h->primeiroDia, 2);
    // The open trade's signal is counted here, while `operacoes` holds just the closed trades.
    QCOMPARE(h->sinais, 4);
    QCOMPARE(h->operacoes, 3);
    QCOMPARE(h->alvos, 1);
    QCOMPARE(h->stops, 2);
    QCOMPARE(h->prazos, 0);
    QCOMPARE(h->emAberto, 1);
    QCOMPARE(h->lista.size(), size_t(4));
    QVERIFY(igual(*h->acerto, 1.0 / 3));
    // 0.10 - 0.05 - 0.05 averages to zero, though the same three trades compounded lose 0.725 %.
    QVERIFY(std::fabs(*h->resultadoMedio) < 1e-12);
    QVERIFY(igual(h->resultadoComposto, 1.1 * 0.95 * 0.95 - 1));
    QVERIFY(igual(h->quedaMaxima, 1 - 0.99275 / 1.1));
    // The fill bar and the exit bar both count: 3 to 5 is three bars, 7 to 8 two, 10 to 12 three.
    QVERIFY(igual(*h->barrasMedias, (3.0 + 2 + 3) / 3));
    // Runs from the close of the first judged day, 100, to the last close, 99.5.
    QVERIFY(igual(*h->comprarEManter, 99.5 / 100 - 1));
    // The starting 1 and a point for each closed trade; the open one adds none.
    QCOMPARE(h->curva.size(), size_t(4));

    // Only the open trade: nothing closed, no rates.
    const std::optional<HistoricoSinal> aberto =
        lumetra::simularSinais(serie, veredictos(QString(13, '-') + "a."));
    QVERIFY(aberto);
    QCOMPARE(aberto->operacoes, 0);
    QCOMPARE(aberto->emAberto, 1);
    // The rates are empty rather than zero, since a hit rate of 0 would mean that every closed
    // trade lost.
    QVERIFY(!aberto->acerto && !aberto->resultadoMedio && !aberto->barrasMedias);
    QCOMPARE(aberto->resultadoComposto, 0.0);
    QCOMPARE(aberto->quedaMaxima, 0.0);
}

void TesteHistoricoSinal::semDiaJulgado() {
    const lumetra::SerieDiaria serie = lumetra::lerSerieDiaria(grafico({kNeutra, kNeutra}));
    QVERIFY(!lumetra::simularSinais(serie, veredictos("-")));
    // 59 bars: no prefix has the history the live evaluation asks for.
    const lumetra::SerieDiaria curta =
        lumetra::lerSerieDiaria(grafico(std::vector<Vela>(59, kNeutra)));
    QVERIFY(!lumetra::reproduzirSinal(curta));
}

void TesteHistoricoSinal::cadaPrefixoDoGraficoGravado() {
    // The live analysis of a chart answer cut after each bar, against the replay's verdict of
    // that day.
    const J corpo =
        J::parse(lumetra::teste::ServidorHttpTeste::lerFixture("analise/grafico_diario_2a.json")
                     .toStdString());
    const J& resultado = corpo.at("chart").at("result").at(0);
    const lumetra::SerieDiaria serie = lumetra::lerSerieDiaria(resultado);
    const std::vector<VeredictoDia> dias = lumetra::veredictosDiarios(serie);
    QCOMPARE(qsizetype(dias.size()), serie.tamanho() - 1);

    const J& tempos = resultado.at("timestamp");
    int contagem[3] = {0, 0, 0};
    qsizetype barra = 0;  // index into the series of the chart's bar i
    // `i` walks the chart as recorded and `barra` the series read from it. The last bar of the
    // series is left out because it has no verdict.
    for (size_t i = 0; i < tempos.size() && barra < serie.tamanho() - 1; ++i) {
        if (barra >= serie.tamanho() || tempos[i].get<qint64>() != serie.tempo[size_t(barra)])
            continue;  // a bar the series rule leaves out
        // A fresh copy for each cut, since the erasing below is destructive and `resultado` and
        // `tempos` refer into `corpo`.
        J cortado = corpo;
        J& r = cortado["chart"]["result"][0];
        r["timestamp"].erase(r["timestamp"].begin() + qsizetype(i + 1), r["timestamp"].end());
        // Every list of the quote is cut to the same length as the timestamps, keeping bars 0 to
        // i, so that the columns stay aligned.
        for (auto& lista : r["indicators"]["quote"][0])
            lista.erase(lista.begin() + qsizetype(i + 1), lista.end());
        lumetra::SinalTecnico vivo;
        lumetra::avaliarGraficoDiario(
            vivo, lumetra::teste::resposta(200, QByteArray::fromStdString(cortado.dump())));
        // The error is looked at first: a failed evaluation counts as no history, whatever
        // `aptaCompra` holds.
        const VeredictoDia esperado = vivo.erro         ? VeredictoDia::SemHistorico
                                      : vivo.aptaCompra ? VeredictoDia::Apta
                                                        : VeredictoDia::NaoApta;
        QVERIFY2(dias[size_t(barra)] == esperado, qPrintable(QString("dia %1").arg(barra)));
        ++contagem[int(esperado)];
        ++barra;
    }
    // `barra` moves on only when the timestamps match, so a series bar not found in the chart
    // would hold it back and show up here.
    QCOMPARE(barra, serie.tamanho() - 1);
    // The chart goes through all three verdicts, so the comparison can fail.
    QVERIFY(contagem[0] > 0 && contagem[1] > 0 && contagem[2] > 0);
}

// Runs the tests on a core application without a display. The `.moc` include is needed because the
// `Q_OBJECT` class is defined in this source file.
QTEST_GUILESS_MAIN(TesteHistoricoSinal)
#include "teste_historico_sinal.moc"
