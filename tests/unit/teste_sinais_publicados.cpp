// Published signals followed forward: which bar is the signal's day, the fill on the next bar
// only, an open trade followed again on a longer series until it closes, the record once one
// has closed, and the stored form.

#include <QtTest>

#include "scan/sinais_publicados.h"

using lumetra::MotivoSaida;
using lumetra::SerieDiaria;
using lumetra::SinalPublicado;
using Estado = lumetra::SinalPublicado::Estado;

namespace {

// Builds short daily series by hand, runs published signals over them and checks the state, prices
// and dates that come out. Signals start from publicado and series from serie, whose bars fall on
// fixed weekdays, so the expected dates can be read off a bar's position. The same signal object
// can be followed again on a longer series, and the tests rely on its state carrying over between
// calls. The list functions and the JSON round trip then work on signals in the different states.
struct Barra {
    double abertura, maxima, minima, fechamento;
};

// One bar a weekday from Monday 2027-01-04 13:00 UTC (weekends skipped, as the chart does).
SerieDiaria serie(const std::vector<Barra>& barras) {
    SerieDiaria s;
    QDateTime dia(QDate(2027, 1, 4), QTime(13, 0), QTimeZone::utc());
    // Position gives the date: index 0 is Monday 04, index 4 is Friday 08, and index 5 jumps the
    // weekend to Monday 11.
    for (const Barra& b : barras) {
        while (dia.date().dayOfWeek() > 5) dia = dia.addDays(1);
        s.abertura.push_back(b.abertura);
        s.maxima.push_back(b.maxima);
        s.minima.push_back(b.minima);
        s.fechamento.push_back(b.fechamento);
        s.tempo.push_back(dia.toSecsSinceEpoch());
        dia = dia.addDays(1);
    }
    return s;
}

// Everything not set here keeps its default, as for a signal that has not been followed yet.
SinalPublicado publicado(const QString& data, double comprarEm) {
    SinalPublicado p;
    p.data = data;
    p.ticker = QStringLiteral("PETR4.SA");
    p.comprarEm = comprarEm;
    return p;
}

// The high of 100.5 stays under the entry of 101 used below, so this bar cannot fill a trade.
const Barra kCalma{100, 100.5, 99.5, 100};

}  // namespace

// Lets QTest carry the bars in a data column; the macro has to stand outside any namespace.
Q_DECLARE_METATYPE(std::vector<Barra>)

class TesteSinaisPublicados : public QObject {
    Q_OBJECT
  private slots:
    void seguir_data();
    void seguir();
    void abertoAteFechar();
    void registro();
    void formaGuardada();
};

// Rows that were not filled expect 0 and an empty date. An open trade already carries an exit
// price and date, taken from its latest bar.
void TesteSinaisPublicados::seguir_data() {
    QTest::addColumn<QString>("data");
    QTest::addColumn<double>("comprarEm");
    QTest::addColumn<std::vector<Barra>>("barras");
    QTest::addColumn<int>("estado");
    QTest::addColumn<double>("entrada");
    QTest::addColumn<double>("saida");
    QTest::addColumn<QString>("dataSaida");

    // Days: Mon 04, Tue 05, Wed 06, Thu 07, Fri 08, Mon 11.
    QTest::newRow("no bar after its day yet")
        << "2027-01-05" << 101.0 << std::vector<Barra>{kCalma, kCalma} << int(Estado::Pendente)
        << 0.0 << 0.0 << "";
    // The second bar reaches only 100.5. The third goes to 120, far over the entry, but the order
    // was good for one bar only.
    QTest::newRow("next bar below the entry: not executed, whatever comes later")
        << "2027-01-04" << 101.0 << std::vector<Barra>{kCalma, kCalma, {100, 120, 99, 119}}
        << int(Estado::NaoExecutado) << 0.0 << 0.0 << "";
    // Tuesday's high of 101.5 passes 101, so the fill is at 101. The target is 10% up, 111.1, and
    // Wednesday's high of 112 reaches it.
    QTest::newRow("filled, target on a later bar")
        << "2027-01-04" << 101.0
        << std::vector<Barra>{kCalma, {100, 101.5, 99.5, 101}, {101, 112, 100.5, 111}}
        << int(Estado::Fechado) << 101.0 << 111.1 << "2027-01-06";
    // Tuesday opens at 103, already over 101, so 103 is the entry and the stop is 103 * 0.95 =
    // 97.85. Wednesday opens at 90, below the stop, so the exit is 90 and not 97.85.
    QTest::newRow("gap-up open is the entry; stop at the open below it")
        << "2027-01-04" << 101.0 << std::vector<Barra>{kCalma, {103, 104, 102, 103}, {90, 91, 89, 90}}
        << int(Estado::Fechado) << 103.0 << 90.0 << "2027-01-06";
    // Published on a Saturday's date: the day's bar is Friday's, the fill Monday's.
    QTest::newRow("a date without a bar counts from the bar before it")
        << "2027-01-09" << 101.0
        << std::vector<Barra>{kCalma, kCalma, kCalma, kCalma, kCalma, {100, 102, 99.5, 101}}
        << int(Estado::Aberto) << 101.0 << 101.0 << "2027-01-11";
    // With no bar on or before the signal's date there is no day to count from, so the high of 102
    // must not fill it.
    QTest::newRow("the series starts after its day")
        << "2026-12-30" << 101.0 << std::vector<Barra>{kCalma, {100, 102, 99, 101}}
        << int(Estado::Pendente) << 0.0 << 0.0 << "";
}

void TesteSinaisPublicados::seguir() {
    QFETCH(QString, data);
    QFETCH(double, comprarEm);
    QFETCH(std::vector<Barra>, barras);
    SinalPublicado p = publicado(data, comprarEm);
    lumetra::seguirSinal(p, serie(barras));
    // QTEST compares with the column of the given name in the current row.
    QTEST(int(p.estado), "estado");
    QTEST(p.precoEntrada, "entrada");
    QTEST(p.precoSaida, "saida");
    QTEST(p.dataSaida, "dataSaida");
}

// An open trade is followed again at the next scan, on a series one bar longer, until it closes;
// then it no longer changes.
void TesteSinaisPublicados::abertoAteFechar() {
    std::vector<Barra> barras{kCalma, {100, 101.5, 99.5, 101}};
    SinalPublicado p = publicado("2027-01-04", 101.0);
    lumetra::seguirSinal(p, serie(barras));
    QCOMPARE(p.estado, Estado::Aberto);
    QCOMPARE(p.dataEntrada, QStringLiteral("2027-01-05"));
    barras.push_back({101, 102, 95.5, 96});  // the stop is 95.95
    // The bar opens at 101, over the stop, and falls to 95.5, so the exit is the stop price itself
    // and not the open.
    lumetra::seguirSinal(p, serie(barras));
    QCOMPARE(p.estado, Estado::Fechado);
    QCOMPARE(p.motivo, MotivoSaida::Stop);
    QCOMPARE(p.precoSaida, 101.0 * 0.95);
    const SinalPublicado fechado = p;
    // A high of 150 would reach the target of 111.1 if the trade were still open. Comparing the
    // whole object shows that no field moved.
    barras.push_back({96, 150, 96, 150});
    lumetra::seguirSinal(p, serie(barras));
    QCOMPARE(p, fechado);
}

void TesteSinaisPublicados::registro() {
    std::vector<SinalPublicado> lista;
    lumetra::acrescentarPublicado(lista, "2027-01-05", "PETR4.SA", 30.1);
    lumetra::acrescentarPublicado(lista, "2027-01-05", "PETR4.SA", 30.5);  // same day: the first
    lumetra::acrescentarPublicado(lista, "2027-01-04", "VALE3.SA", 60.2);
    lumetra::acrescentarPublicado(lista, "2027-01-06", "ITUB4.SA", 0);  // no entry price
    // Four calls leave two entries: the repeated day and ticker and the zero price are both
    // dropped.
    QCOMPARE(lista.size(), size_t(2));
    QCOMPARE(lista[0].comprarEm, 30.1);
    QVERIFY(!lumetra::registroPublicados(lista));  // nothing closed yet

    // Copies are changed outside the list and merged back; they keep the date and ticker of their
    // entries.
    SinalPublicado ganho = lista[0], perda = lista[1];
    ganho.estado = perda.estado = Estado::Fechado;
    ganho.resultado = 0.10;
    perda.resultado = -0.05;
    lumetra::atualizarPublicados(lista, {ganho});
    lumetra::acrescentarPublicado(lista, "2027-01-07", "BBAS3.SA", 25);
    auto r = lumetra::registroPublicados(lista);
    QVERIFY(r);
    // The start date is the earliest published one, although the only closed trade so far is from
    // 2027-01-05.
    QCOMPARE(r->desde, QStringLiteral("2027-01-04"));
    // Only closed trades count: one gain gives 100%, and adding the loss gives 1 of 2, or 50%. The
    // pending entries stay out of both figures.
    QCOMPARE(r->operacoes, 1);
    QCOMPARE(*r->acertoPct, 100.0);
    lumetra::atualizarPublicados(lista, {perda});
    r = lumetra::registroPublicados(lista);
    QCOMPARE(r->operacoes, 2);
    QCOMPARE(*r->acertoPct, 50.0);
}

// Covers a pending, an open and a closed signal in one list. The damaged texts below each break
// one rule: an unknown state, a date in another format, no entry price, a closed trade without its
// results, and an object where a list belongs.
void TesteSinaisPublicados::formaGuardada() {
    SinalPublicado aberto = publicado("2027-01-04", 101.0);
    lumetra::seguirSinal(aberto, serie({kCalma, {100, 101.5, 99.5, 101}}));
    SinalPublicado fechado = publicado("2027-01-04", 101.0);
    lumetra::seguirSinal(fechado, serie({kCalma, {100, 101.5, 99.5, 101}, {101, 112, 100, 111}}));
    const std::vector<SinalPublicado> lista{publicado("2027-01-05", 12.34), aberto, fechado};
    const auto lida = lumetra::lerPublicados(lumetra::jsonPublicados(lista));
    QVERIFY(lida);
    // Equality is on whole signals, so prices must come back exactly.
    QCOMPARE(*lida, lista);

    // All or nothing: a damaged entry is not half read.
    for (const char* ruim :
         {R"([{"data":"2027-01-04","ticker":"X","comprar_em":1,"estado":"talvez"}])",
          R"([{"data":"04/01/2027","ticker":"X","comprar_em":1,"estado":"pendente"}])",
          R"([{"data":"2027-01-04","ticker":"X","estado":"pendente"}])",
          R"([{"data":"2027-01-04","ticker":"X","comprar_em":1,"estado":"fechado"}])",
          R"({"data":"2027-01-04"})"})
        QVERIFY2(!lumetra::lerPublicados(nlohmann::ordered_json::parse(ruim)), ruim);
}

QTEST_GUILESS_MAIN(TesteSinaisPublicados)
#include "teste_sinais_publicados.moc"
