// The dividend summary against the local server, with a fixed clock; local dates in a time zone
// west of UTC.

#include <QtTest>
#include <ctime>

#include "sources/fonte_dividendos.h"
#include "apoio_analise.h"

using lumetra::ResumoDividendos;
using lumetra::teste::AmbienteCotacoes;
using lumetra::teste::Resposta;
using lumetra::teste::ServidorHttpTeste;
using J = nlohmann::ordered_json;

// QTest::addColumn and QFETCH store the values through Qt's meta-type system, which needs these
// types declared. The macro must stand at global scope, before the first use of the types.
Q_DECLARE_METATYPE(lumetra::teste::Resposta)
Q_DECLARE_METATYPE(lumetra::ResumoDividendos)

namespace {

// Noon UTC is 09:00 in São Paulo, so moments a whole number of days earlier fall on the same
// calendar day in both zones, and the expected dates do not hinge on the offset.
const QDateTime kAgora(QDate(2026, 1, 15), QTime(12, 0), Qt::UTC);
constexpr qint64 kDia = 86400;
// Must stay below kAgora: constants in one source file are initialised in the order they are
// written.
const qint64 kAgoraS = kAgora.toSecsSinceEpoch();

// A dividend chart whose events hold (date, amount) entries, keyed by the date as the service
// does; either value may be of any JSON kind.
Resposta dividendos(const std::vector<std::pair<J, J>>& entradas) {
    // Starts as an object so that an empty list of entries gives {} and not null.
    J eventos = J::object();
    // The keys are the running numbers "1", "2" and so on. Two entries with the same date
    // therefore both survive, and ordered_json keeps them in the order of the list, which the row
    // about order and date relies on.
    int i = 0;
    for (const auto& [data, valor] : entradas)
        eventos[std::to_string(++i)] = {{"amount", valor}, {"date", data}};
    // J::array is spelled out because braces alone are ambiguous to the library: an empty pair
    // would become null, and a list of pairs that start with a text becomes an object.
    const J corpo = {{"chart",
                      {{"result", J::array({{{"meta", {{"symbol", "ITSA4.SA"}}},
                                             {"timestamp", J::array()},
                                             {"events", {{"dividends", eventos}}}}})},
                       {"error", nullptr}}}};
    return Resposta::json(QByteArray::fromStdString(corpo.dump()));
}

// `n` payments of 0.25 a month apart inside the window, and one older than a year.
Resposta mensais(int n) {
    // The old payment is 9.0 so that counting it by mistake shows at once: with n = 5 the sum
    // would be 10.25 instead of 1.25, and six payments would change the class to "Irregular".
    std::vector<std::pair<J, J>> e{{kAgoraS - 400 * kDia, 9.0}};
    // Ages are 20, 50, 80 … days, pushed oldest first. With n = 12 the oldest is 20 + 330 = 350
    // days, still inside the window; n = 13 would reach 380 days and fall out, so 12 is the most
    // this helper can serve.
    for (int i = n - 1; i >= 0; --i) e.push_back({kAgoraS - (20 + 30 * i) * kDia, 0.25});
    return dividendos(e);
}

// Fills the fields by position. The amount and the date are both QString, so swapping them would
// still compile.
ResumoDividendos registro(bool paga, const char* periodicidade, const QString& ultimo,
                          const QString& data, double soma) {
    return {paga, QString::fromUtf8(periodicidade), ultimo, data, soma};
}

// Uses the program's own formatter, so the expected dates follow the local zone too. A mistake in
// the formatter would not show in the summary rows; dataBr guards it with literal texts.
QString dataDe(qint64 segundos) {
    return lumetra::_formatarDataBr(QDateTime::fromSecsSinceEpoch(segundos, Qt::UTC));
}

}  // namespace

class TesteResumoDividendos : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase();
    void dataBr_data();
    void dataBr();
    void resumo_data();
    void resumo();
    void janelaDe365DiasAoMilissegundo();
};

// Qt Test runs this before the other test functions and their _data functions, so the expected
// dates built in resumo_data already see the time zone set here.
void TesteResumoDividendos::initTestCase() {
    qputenv("TZ", "America/Sao_Paulo");
    // Makes the C library read TZ again; changing the variable alone may leave an already loaded
    // zone in force.
    tzset();
}

void TesteResumoDividendos::dataBr_data() {
    QTest::addColumn<QDateTime>("momento");
    QTest::addColumn<QString>("texto");
    QTest::newRow("zeros à esquerda")
        << QDateTime(QDate(2025, 3, 5), QTime(15, 0), Qt::UTC) << "05/03/2025";
    // 02:00 UTC is 23:00 of the day before at UTC-3, so formatting in UTC would give 05/03/2025
    // and fail.
    QTest::newRow("hora local, não UTC")
        << QDateTime(QDate(2025, 3, 5), QTime(2, 0), Qt::UTC) << "04/03/2025";
    // 01:30 UTC is 22:30 on 31 December, so day, month and year all change together.
    QTest::newRow("virada do ano em hora local")
        << QDateTime(QDate(2026, 1, 1), QTime(1, 30), Qt::UTC) << "31/12/2025";
    QTest::newRow("dois dígitos") << QDateTime(QDate(2025, 11, 28), QTime(12, 0), Qt::UTC)
                                  << "28/11/2025";
}

void TesteResumoDividendos::dataBr() {
    QFETCH(QDateTime, momento);
    QFETCH(QString, texto);
    QCOMPARE(lumetra::_formatarDataBr(momento), texto);
}

// The clock is a column because the recorded answer from 2020 needs a "now" of its own time; the
// other rows that hold payments use kAgora.
void TesteResumoDividendos::resumo_data() {
    QTest::addColumn<Resposta>("resposta");
    QTest::addColumn<QDateTime>("agora");
    QTest::addColumn<QString>("moeda");
    QTest::addColumn<ResumoDividendos>("esperado");

    const ResumoDividendos padrao = lumetra::kResumoDividendosIndisponivel;
    const qint64 recente = kAgoraS - 10 * kDia;
    // Adds the brackets of the result list itself, so the argument is one bare element.
    const auto grafico = [](const char* resultado) {
        return Resposta::json(QByteArray(R"({"chart":{"result":[)") + resultado + "]}}");
    };

    QTest::newRow("sem events") << grafico(R"({"meta":{},"timestamp":[]})") << kAgora << "R$"
                                << padrao;
    QTest::newRow("dividends vazio")
        << grafico(R"({"events":{"dividends":{}}})") << kAgora << "R$" << padrao;
    QTest::newRow("dividends não é objeto")
        << grafico(R"({"events":{"dividends":[1,2]}})") << kAgora << "R$" << padrao;
    QTest::newRow("status 404") << Resposta::texto("{}", "application/json", 404) << kAgora << "R$"
                                << padrao;
    // The newest payment is still reported, with its date, although nothing falls in the window.
    // That sets this case apart from the unavailable value: only the flag, the class and the sum
    // say that nothing was paid.
    QTest::newRow("só pagamentos de mais de 365 dias")
        << dividendos({{kAgoraS - 500 * kDia, 0.25}, {kAgoraS - 400 * kDia, 0.5}}) << kAgora << "R$"
        << registro(false, "Sem pagamento (12m)", "R$ 0.5000", dataDe(kAgoraS - 400 * kDia), 0.0);
    // The class depends on the number of payments in the window: 1, 2, 3 to 5, 6 to 9, and 10 or
    // more. The rows stand on both sides of each change. Multiples of 0.25 are exact in binary, so
    // the sums can be compared exactly.
    for (const auto& [n, classe] : std::vector<std::pair<int, const char*>>{{1, "Anual"},
                                                                            {2, "Semestral"},
                                                                            {3, "Trimestral"},
                                                                            {4, "Trimestral"},
                                                                            {5, "Trimestral"},
                                                                            {6, "Irregular"},
                                                                            {7, "Irregular"},
                                                                            {9, "Irregular"},
                                                                            {10, "Mensal"},
                                                                            {12, "Mensal"}}) {
        QTest::addRow("%d pagamentos", n)
            << mensais(n) << kAgora << "U$"
            << registro(true, classe, "U$ 0.2500", dataDe(kAgoraS - 20 * kDia), 0.25 * n);
    }
    // The negative and the zero entries are newer than the good one, so they would win as the last
    // payment if they were not dropped first. Counting them would also give three payments and a
    // sum of -0.7.
    QTest::newRow("zero e negativo não contam, nem como último")
        << dividendos(
               {{kAgoraS - 30 * kDia, 0.3}, {kAgoraS - 6 * kDia, -1.0}, {kAgoraS - 5 * kDia, 0}})
        << kAgora << "R$" << registro(true, "Anual", "R$ 0.3000", dataDe(kAgoraS - 30 * kDia), 0.3);
    // The newest payment comes first in the list, so taking the last entry would give 0.5. The
    // expected sum is written from newest to oldest because it is compared exactly, and another
    // order of addition can change the last bit.
    QTest::newRow("o mais recente pela data, não pela ordem")
        << dividendos({{recente, 0.48765}, {kAgoraS - 100 * kDia, 1.0}, {kAgoraS - 50 * kDia, 0.5}})
        << kAgora << "R$"
        << registro(true, "Trimestral", "R$ 0.4876", dataDe(recente), 0.48765 + 0.5 + 1.0);
    // A double cannot hold 0.30215 exactly; the stored value is slightly smaller, so four places
    // give 0.3021 where rounding the decimal text half up would give 0.3022.
    QTest::newRow("quatro casas: 0.30215 está abaixo da metade")
        << dividendos({{recente, 0.30215}}) << kAgora << "R$"
        << registro(true, "Anual", "R$ 0.3021", dataDe(recente), 0.30215);
    QTest::newRow("date real é truncado")
        << dividendos({{J(double(recente) + 0.75), 1.5}}) << kAgora << "R$"
        << registro(true, "Anual", "R$ 1.5000", dataDe(recente), 1.5);
    // "a" is no object, "b" lacks the amount and "c" lacks the date; only "d" counts. Its date is
    // midnight UTC on 9 January 2026, which reads 08/01/2026 in local time.
    QTest::newRow("entradas que não são objeto ou sem campo são puladas")
        << grafico(R"({"events":{"dividends":{"a":5,"b":{"date":1767000000},"c":{"amount":1},
                   "d":{"date":1767916800,"amount":0.75}}}})")
        << kAgora << "R$" << registro(true, "Anual", "R$ 0.7500", dataDe(1767916800), 0.75);
    // A missing field skips one entry, but a field of the wrong kind voids the whole answer: the
    // good 0.5 beside it is not reported.
    QTest::newRow("date em texto")
        << dividendos({{recente, 0.5}, {"1767916800", 0.25}}) << kAgora << "R$" << padrao;
    QTest::newRow("amount em texto") << dividendos({{recente, "0.5"}}) << kAgora << "R$" << padrao;
    // The clock stands a few weeks after the recorded payment; with kAgora the payment would be
    // older than a year and the class would change.
    QTest::newRow("gravado: AAPL 2020 com um dividendo")
        << lumetra::teste::respostaGravada("chart-AAPL-2020-08-31-to-2020-11-07.json")
        << QDateTime(QDate(2020, 12, 1), QTime(12, 0), Qt::UTC) << "U$"
        << registro(true, "Anual", "U$ 0.2050", "06/11/2020", 0.205);
    QTest::newRow("gravado: sem events")
        << lumetra::teste::respostaGravada("chart-LUCYW-null-currency.json") << kAgora << "U$"
        << padrao;
}

void TesteResumoDividendos::resumo() {
    QFETCH(Resposta, resposta);
    QFETCH(QDateTime, agora);
    QFETCH(QString, moeda);
    QFETCH(ResumoDividendos, esperado);

    ServidorHttpTeste servidor;
    // The answer is registered for this exact path and query. The two-year range is what lets a
    // payment older than 365 days still appear as the last one.
    servidor.responder("/v8/finance/chart/ITSA4.SA?range=2y&interval=1d&events=div", resposta);
    AmbienteCotacoes ambiente(servidor);
    // Must be set before the request, since the 365-day window is counted back from this clock.
    ambiente.relogio().agora = agora;

    const auto r = lumetra::teste::aguardar(lumetra::buscarResumoDividendos("ITSA4.SA", moeda));
    // Stops here if the wait ended without a result, before r is dereferenced below.
    QVERIFY(r);
    QCOMPARE(r->pagaDividendos, esperado.pagaDividendos);
    QCOMPARE(r->periodicidade, esperado.periodicidade);
    QCOMPARE(r->ultimoDividendo, esperado.ultimoDividendo);
    QCOMPARE(r->dataUltimoDividendo, esperado.dataUltimoDividendo);
    // QCOMPARE allows a small relative difference between doubles; == does not. The message prints
    // 17 significant digits, enough to tell any two doubles apart.
    QVERIFY2(r->somaUltimos12m == esperado.somaUltimos12m,
             qPrintable(QString::number(r->somaUltimos12m, 'g', 17)));
    // One request per summary, in the failing rows too: a 404 is not tried again.
    QCOMPARE(servidor.requisicoes().size(), 1);
}

void TesteResumoDividendos::janelaDe365DiasAoMilissegundo() {
    // A payment exactly 365 × 24 h old is out of the window; one millisecond younger, in.
    const qint64 pago = 1735732800;  // 2025-01-01 12:00 UTC
    // The payment time plus 31,536,000 s gives 2026-01-01 12:00 UTC, in milliseconds. It is passed
    // below as the current time, which is how the edge can be tested to the millisecond without a
    // server or a clock.
    const qint64 limiteMs = (pago + 365 * kDia) * 1000;
    const auto corpo = lumetra::teste::resposta(200, dividendos({{pago, 0.5}}).corpo);
    const auto fora = lumetra::resumirDividendos(corpo, "R$", limiteMs);
    QCOMPARE(fora.pagaDividendos, false);
    QCOMPARE(fora.periodicidade, QStringLiteral("Sem pagamento (12m)"));
    const auto dentro = lumetra::resumirDividendos(corpo, "R$", limiteMs - 1);
    QCOMPARE(dentro.pagaDividendos, true);
    QCOMPARE(dentro.somaUltimos12m, 0.5);
}

QTEST_GUILESS_MAIN(TesteResumoDividendos)
#include "teste_resumo_dividendos.moc"
