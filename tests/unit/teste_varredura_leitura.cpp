// Reading of the scan answer: fields, defaults, and the type rules that make the whole answer fail.

#include <QFile>
#include <QTest>
#include <climits>

#include "scan/varredura.h"

using lumetra::lerRespostaVarredura;
using nlohmann::json;

// These tests call the readers directly, with no server. lerRespostaVarredura() is strict about
// structure and returns nothing when a block, list, element or total has the wrong type, while
// lerItemVarredura() is lenient and replaces bad fields with defaults. The tables pin down where
// that line runs, and the last test writes an answer with respostaJson() and reads it back. Each
// _data() slot feeds the slot of the same name, so their column names must match.
class TesteVarreduraLeitura : public QObject {
    Q_OBJECT
  private slots:
    void respostaCompleta();
    void respostaDoDemo();
    void respostaValida_data();
    void respostaValida();
    void respostaMalformada_data();
    void respostaMalformada();
    void leitoresDoItem_data();
    void leitoresDoItem();
    void registrosDoSinal_data();
    void registrosDoSinal();
    void registrosEscritosELidos();
};

// QVERIFY returns without a value and cannot be used in a function that returns a string, so a
// missing file ends the program through qFatal, naming the path.
static QString lerArquivo(const QString& caminho) {
    QFile arquivo(caminho);
    if (!arquivo.open(QIODevice::ReadOnly)) qFatal("fixture missing: %s", qPrintable(caminho));
    return QString::fromUtf8(arquivo.readAll());
}

// Keeps the order of the items, so comparing the lists also checks that the reader does not
// reorder them.
static QStringList tickers(const std::vector<lumetra::ItemVarredura>& itens) {
    QStringList lista;
    for (const auto& item : itens) lista << item.ticker;
    return lista;
}

void TesteVarreduraLeitura::respostaCompleta() {
    // The directory macro must expand to a string literal, as it is joined with the rest of the
    // path at compile time.
    const auto r = lerRespostaVarredura(
        lerArquivo(QStringLiteral(LUMETRA_FIXTURES_DIR "/varredura/completa.json")));
    QVERIFY(r);
    QCOMPARE(r->atualizadoEm, QStringLiteral("15/12/2026 18:05"));
    QCOMPARE(r->b3.totalAnalisado, 312);
    QCOMPARE(tickers(r->b3.aptas), QStringList({"PETR4.SA", "VALE3.SA"}));
    QCOMPARE(tickers(r->b3.observacao), QStringList({"ITUB4.SA"}));
    QCOMPARE(r->nasdaq.totalAnalisado, 148);
    QCOMPARE(tickers(r->nasdaq.aptas), QStringList({"AAPL"}));
    QCOMPARE(tickers(r->nasdaq.observacao), QStringList({"MSFT", "NVDA"}));

    // Items are read once, keys the application does not read left out.
    const lumetra::ItemVarredura& petr = r->b3.aptas.at(0);
    // QCOMPARE compares doubles with a small relative tolerance, so decimal prices such as 38.42
    // need no margin of their own.
    QCOMPARE(petr.atual, 38.42);
    QCOMPARE(petr.comprarEm, 38.9);
    QCOMPARE(r->nasdaq.observacao.at(1).atual, 134.05);
}

// Checks the shape of the demo answer instead of its exact values, so its tickers and prices can
// change as long as both markets keep a positive total and items in both lists.
void TesteVarreduraLeitura::respostaDoDemo() {
    const auto r = lerRespostaVarredura(
        lerArquivo(QStringLiteral(LUMETRA_DEMO_FIXTURES_DIR "/varredura/sinais.json")));
    QVERIFY(r);
    QVERIFY(!r->atualizadoEm.isEmpty());
    for (const lumetra::MercadoVarredura* m : {&r->b3, &r->nasdaq}) {
        QVERIFY(m->totalAnalisado > 0);
        QVERIFY(!m->aptas.empty() && !m->observacao.empty());
        // An eligible item needs a buy price above zero. The reader gives 0 for a missing or
        // unreadable one, so this also catches a mistyped key or value.
        for (const auto& item : m->aptas) QVERIFY(item.comprarEm > 0);
    }
    // B3 tickers carry the .SA suffix and Nasdaq ones have no dot, so a list placed under the
    // wrong market would show up here.
    for (const auto& item : r->b3.aptas) QVERIFY(item.ticker.endsWith(".SA"));
    for (const auto& item : r->nasdaq.observacao) QVERIFY(!item.ticker.contains('.'));
}

void TesteVarreduraLeitura::respostaValida_data() {
    QTest::addColumn<QString>("corpo");
    QTest::addColumn<QString>("atualizadoEm");
    QTest::addColumn<int>("totalB3");
    QTest::addColumn<int>("aptasB3");
    QTest::addColumn<int>("observacaoB3");
    QTest::addColumn<int>("totalNasdaq");
    QTest::addColumn<int>("aptasNasdaq");
    QTest::addColumn<int>("observacaoNasdaq");

    QTest::newRow("empty object") << "{}"
                                  << "" << 0 << 0 << 0 << 0 << 0 << 0;
    // A null means the same as an absent key at each level: the time stamp, a whole market, its
    // total and its lists.
    QTest::newRow("nulls are missing")
        << R"({"atualizado_em":null,"b3":null,"nasdaq":{"total_analisado":null,
        "aptas_compra":null,"observacao":null}})"
        << "" << 0 << 0 << 0 << 0 << 0 << 0;
    // Cutting toward zero gives -3 for -3.7; rounding down would give -4.
    QTest::newRow("negative fraction cut toward zero") << R"({"b3":{"total_analisado":-3.7}})"
                                                       << "" << -3 << 0 << 0 << 0 << 0 << 0;
    // Converting a double outside the range of int is undefined behaviour in C++, so the reader
    // has to limit the value: 1e300 becomes INT_MAX and -1e300 becomes INT_MIN.
    QTest::newRow("huge real limited")
        << R"({"b3":{"total_analisado":1e300},"nasdaq":{"total_analisado":-1e300}})"
        << "" << INT_MAX << 0 << 0 << INT_MIN << 0 << 0;
    // The first total is the largest unsigned 64-bit integer, which would turn into -1 if it
    // passed through a signed type; the second lies below INT_MIN. Both are JSON integers, so they
    // test the limit apart from the real numbers above.
    QTest::newRow("huge integers limited")
        << R"({"b3":{"total_analisado":18446744073709551615},"nasdaq":{"total_analisado":-5000000000}})"
        << "" << INT_MAX << 0 << 0 << INT_MIN << 0 << 0;
    // A number is accepted as a time stamp and turned into its text, whereas a total written as
    // text fails the answer.
    QTest::newRow("time stamp as number") << R"({"atualizado_em":20261215})"
                                          << "20261215" << 0 << 0 << 0 << 0 << 0 << 0;
    QTest::newRow("time stamp with accents") << R"({"atualizado_em":"15/12 às 18:05"})"
                                             << "15/12 às 18:05" << 0 << 0 << 0 << 0 << 0 << 0;
    QTest::newRow("unknown keys and types ignored")
        << R"({"extra":[1,"x"],"b3":{"outro":"y","aptas_compra":[]}})"
        << "" << 0 << 0 << 0 << 0 << 0 << 0;
}

void TesteVarreduraLeitura::respostaValida() {
    QFETCH(QString, corpo);
    const auto r = lerRespostaVarredura(corpo);
    QVERIFY(r);
    QTEST(r->atualizadoEm, "atualizadoEm");
    QTEST(r->b3.totalAnalisado, "totalB3");
    // Sizes are cast because QTEST needs the value and its column to have the same type, and the
    // column is int.
    QTEST(int(r->b3.aptas.size()), "aptasB3");
    QTEST(int(r->b3.observacao.size()), "observacaoB3");
    QTEST(r->nasdaq.totalAnalisado, "totalNasdaq");
    QTEST(int(r->nasdaq.aptas.size()), "aptasNasdaq");
    QTEST(int(r->nasdaq.observacao.size()), "observacaoNasdaq");
}

// Every row must make the whole answer fail. Most of these bodies are well-formed JSON, so it is
// the type checks and not the parser that have to refuse them.
void TesteVarreduraLeitura::respostaMalformada_data() {
    QTest::addColumn<QString>("corpo");

    QTest::newRow("empty body") << "";
    QTest::newRow("not JSON") << "<html>Erro interno</html>";
    QTest::newRow("truncated") << R"({"b3":{"total_analisado":3)";
    QTest::newRow("top level array") << R"([{"b3":{}}])";
    QTest::newRow("top level text") << R"("ok")";
    QTest::newRow("top level null") << "null";
    // An empty array is not treated like an absent market; only null or a missing key is.
    QTest::newRow("b3 array") << R"({"b3":[]})";
    QTest::newRow("nasdaq text") << R"({"b3":{},"nasdaq":"indisponivel"})";
    QTest::newRow("total as text") << R"({"b3":{"total_analisado":"312"}})";
    // The JSON reader refuses a number beyond the range of a double.
    QTest::newRow("total out of range") << R"({"b3":{"total_analisado":1e999}})";
    // JSON booleans are a type of their own here, so true is refused and not counted as 1.
    QTest::newRow("total as boolean") << R"({"nasdaq":{"total_analisado":true}})";
    QTest::newRow("eligible list as object") << R"({"b3":{"aptas_compra":{"ticker":"A.SA"}}})";
    QTest::newRow("watch list as text") << R"({"nasdaq":{"observacao":"AAPL"}})";
    QTest::newRow("element text") << R"({"b3":{"aptas_compra":[{"ticker":"A.SA"},"B.SA"]}})";
    // Null stands for a missing market or list, but inside a list it is an element that is not an
    // object, and that fails the answer.
    QTest::newRow("element null") << R"({"nasdaq":{"observacao":[null]}})";
    QTest::newRow("element array") << R"({"nasdaq":{"aptas_compra":[["AAPL",1]]}})";
    // The B3 block is valid and comes first, yet it is not returned by itself: one bad market
    // loses both.
    QTest::newRow("bad market after good one")
        << R"({"b3":{"total_analisado":1},"nasdaq":{"observacao":[1]}})";
}

void TesteVarreduraLeitura::respostaMalformada() {
    QFETCH(QString, corpo);
    QVERIFY(!lerRespostaVarredura(corpo));
}

// The item reader has no failure result, so each row states the values it falls back to: an empty
// ticker and prices of 0.
void TesteVarreduraLeitura::leitoresDoItem_data() {
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("ticker");
    QTest::addColumn<double>("atual");
    QTest::addColumn<double>("comprarEm");

    QTest::newRow("numbers") << R"({"ticker":"PETR4.SA","atual":12.34,"comprar_em":12})"
                             << "PETR4.SA" << 12.34 << 12.0;
    QTest::newRow("missing prices") << R"({"ticker":"AAPL"})"
                                    << "AAPL" << 0.0 << 0.0;
    QTest::newRow("null prices") << R"({"ticker":"AAPL","atual":null,"comprar_em":null})"
                                 << "AAPL" << 0.0 << 0.0;
    // A price that is not a number is shown like a missing one.
    QTest::newRow("prices as text") << R"({"ticker":"AAPL","atual":"12.5","comprar_em":"13"})"
                                    << "AAPL" << 0.0 << 0.0;
    QTest::newRow("prices as boolean") << R"({"ticker":"AAPL","atual":true,"comprar_em":false})"
                                       << "AAPL" << 0.0 << 0.0;
    // Negative prices pass through unchanged; only a value that is not a number becomes 0.
    QTest::newRow("negative price") << R"({"ticker":"X","atual":-1.5})"
                                    << "X" << -1.5 << 0.0;
    // A ticker that is not text is turned into its JSON text, so 3988 gives "3988", and the rows
    // below give "1.5" and "false".
    QTest::newRow("integer ticker") << R"({"ticker":3988})"
                                    << "3988" << 0.0 << 0.0;
    QTest::newRow("real ticker") << R"({"ticker":1.5})"
                                 << "1.5" << 0.0 << 0.0;
    QTest::newRow("boolean ticker") << R"({"ticker":false})"
                                    << "false" << 0.0 << 0.0;
    QTest::newRow("missing ticker") << R"({"atual":3})"
                                    << "" << 3.0 << 0.0;
    QTest::newRow("null ticker") << R"({"ticker":null})"
                                 << "" << 0.0 << 0.0;
    // Called directly, the reader turns a non-object into an item of defaults. Inside an answer
    // the same element fails the whole reading, so that check belongs to the list and not to this
    // function.
    QTest::newRow("not an object") << R"("PETR4.SA")"
                                   << "" << 0.0 << 0.0;
}

void TesteVarreduraLeitura::leitoresDoItem() {
    QFETCH(QString, item);
    // json::parse throws on malformed text, so every row must hold valid JSON, with text values in
    // their own quotes.
    const json valor = json::parse(item.toStdString());
    const lumetra::ItemVarredura lido = lumetra::lerItemVarredura(valor);
    QTEST(lido.ticker, "ticker");
    QTEST(lido.atual, "atual");
    QTEST(lido.comprarEm, "comprarEm");
}

// The signal's records are extra keys: an answer without them reads as before, and a record of
// the wrong shape only loses that record (or that figure), never the answer.
void TesteVarreduraLeitura::registrosDoSinal_data() {
    QTest::addColumn<QString>("historico");  // the value of an item's and the block's key
    QTest::addColumn<int>("operacoes");      // -1: no record
    QTest::addColumn<double>("acerto");      // -1: unknown
    QTest::addColumn<double>("medio");

    QTest::newRow("complete") << R"({"operacoes":13,"acerto_pct":61.5,"resultado_medio_pct":1.8})"
                              << 13 << 61.5 << 1.8;
    // No trades is still a record: the count is 0 and present, and only the two figures are
    // unknown.
    QTest::newRow("no trades") << R"({"operacoes":0,"acerto_pct":null,"resultado_medio_pct":null})"
                               << 0 << -1.0 << -1.0;
    // The count survives a bad figure. The average is absent from this row and is unknown in the
    // same way.
    QTest::newRow("figure as text") << R"({"operacoes":2,"acerto_pct":"50"})" << 2 << -1.0 << -1.0;
    // Without the count the whole record is dropped, even though its acerto_pct is valid.
    QTest::newRow("no count") << R"({"acerto_pct":50})" << -1 << -1.0 << -1.0;
    QTest::newRow("not an object") << R"("62% em 13")" << -1 << -1.0 << -1.0;
    QTest::newRow("null") << "null" << -1 << -1.0 << -1.0;
}

void TesteVarreduraLeitura::registrosDoSinal() {
    QFETCH(QString, historico);
    QFETCH(int, operacoes);
    QFETCH(double, acerto);
    QFETCH(double, medio);
    // The placeholder appears twice and one arg() call fills both, so the same value is tested as
    // the market's record and as the item's. The percent sign in the text row does no harm,
    // because inserted text is not searched again.
    const auto r = lerRespostaVarredura(
        QStringLiteral(R"({"b3":{"total_analisado":1,"historico":%1,"aptas_compra":)"
                       R"([{"ticker":"A.SA","atual":2,"comprar_em":2.1,"historico":%1}]}})")
            .arg(historico));
    QVERIFY(r);
    QCOMPARE(r->b3.aptas.size(), size_t(1));
    QCOMPARE(r->b3.aptas[0].comprarEm, 2.1);
    for (const auto& lido : {r->b3.historico, r->b3.aptas[0].historico}) {
        // A negative count in the row stands for no record at all, while 0 expects a record with
        // no trades.
        QCOMPARE(lido.has_value(), operacoes >= 0);
        if (!lido) continue;
        QCOMPARE(lido->operacoes, operacoes);
        // An unknown figure becomes -1 to match the column; no row uses -1 as a real figure, so
        // the two cannot be confused.
        QCOMPARE(lido->acertoPct.value_or(-1), acerto);
        QCOMPARE(lido->resultadoMedioPct.value_or(-1), medio);
    }
    // The records are independent: one market's historico must not produce a publicados, nor a
    // record in the other market.
    QVERIFY(!r->b3.publicados);
    QVERIFY(!r->nasdaq.historico);
}

// Reader and writer are checked against each other, so a key renamed on one side only is noticed
// here.
void TesteVarreduraLeitura::registrosEscritosELidos() {
    lumetra::MercadoVarredura b3;
    b3.totalAnalisado = 2;
    // The values go in by position: ticker, current price, buy price, change of the day, record.
    // The first item has them all and the second lacks both optional ones, so each form makes the
    // round trip.
    b3.aptas = {{"A.SA", 2, 2.1, 0.5, lumetra::ResumoSinal{3, 66.7, 2.5}},
                {"B.SA", 3, 3.1, std::nullopt, std::nullopt}};
    // Covers a record that has a count of zero and both figures unknown; it must come back as a
    // record and not as an absent one.
    b3.observacao = {{"C.SA", 4, 0, -1.0, lumetra::ResumoSinal{0, {}, {}}}};
    b3.historico = lumetra::ResumoSinal{3, 66.7, 2.5};
    b3.publicados = lumetra::RegistroPublicados{"2027-01-05", 7, 57.1};
    // The Nasdaq market is passed as absent and must read back as a default one, with a total of
    // 0, empty lists and no records.
    const QByteArray texto = lumetra::respostaJson("hoje", b3, std::nullopt);
    const auto lido = lerRespostaVarredura(QString::fromUtf8(texto));
    QVERIFY(lido);
    QCOMPARE(lido->b3, b3);
    QCOMPARE(lido->nasdaq, lumetra::MercadoVarredura{});
    // The answer's keys keep their places; the records come after them.
    QVERIFY(texto.contains(R"({"ticker":"B.SA","atual":3.0,"comprar_em":3.1})"));
    // The raw text is searched because reading the answer back would not reveal the order of its
    // keys.
    QVERIFY(texto.contains(R"("variacao_dia":0.5,"historico":{"operacoes":3,)"));
    QVERIFY(texto.contains(R"(,"publicados":{"desde":"2027-01-05","operacoes":7,"acerto_pct":57.1})"));
}

QTEST_GUILESS_MAIN(TesteVarreduraLeitura)
#include "teste_varredura_leitura.moc"
