// Truncated, mistyped and empty answers for every request form an analysis reads: each must end
// in its form's failure value, never in a crash or in a half-read result.

#include <QtTest>

#include "apoio_analise.h"
#include "apoio_formas.h"

using lumetra::teste::ServidorHttpTeste;

namespace {

using lumetra::teste::Forma;

// Wraps the body in an answer with status 200, so a failure can come only from reading the body,
// not from the status. No server is started and no request is sent; the shared check decides what
// counts as the failure value of the form.
void conferir(Forma forma, const QByteArray& corpo) {
    lumetra::teste::conferirFalhaDaForma(forma, lumetra::teste::resposta(200, corpo));
}

// Keeps the leading share of the file, counted in bytes and rounded down: half of 1001 bytes gives
// 500. The cut may fall inside a key, a number or a multi-byte character. The fraction must stay
// below 1, or the whole valid document comes back.
QByteArray truncado(const QString& fixture, double fracao) {
    const QByteArray inteiro = ServidorHttpTeste::lerFixture(fixture);
    return inteiro.left(qsizetype(double(inteiro.size()) * fracao));
}

// The realistic daily chart with one element of the named list turned into a text.
QByteArray comTexto(const char* lista) {
    // ordered_json keeps the members in file order, so after dump() the document differs from the
    // fixture in one value and not in its layout.
    auto j = nlohmann::ordered_json::parse(
        ServidorHttpTeste::lerFixture(QStringLiteral("analise/grafico_diario_2a.json"))
            .toStdString());
    auto& resultado = j["chart"]["result"][0];
    // The time stamps sit directly in the result, while close and high sit inside the first quote.
    // Both branches name an element of j, so alvo is a reference and the assignment below changes
    // the document itself. Comparing through std::string compares the text, not the pointers.
    auto& alvo = std::string(lista) == "timestamp" ? resultado["timestamp"]
                                                   : resultado["indicators"]["quote"][0][lista];
    // An element well inside the list, so a reader that checks only the first values would let it
    // pass. The fixture needs more than 100 entries: on a shorter list this operator[] would pad
    // with nulls instead of failing.
    alvo[100] = "61.5";
    return QByteArray::fromStdString(j.dump());
}

// The argument is pasted in unchecked as the whole value of "result", so it must bring its own
// brackets: "[1]" gives {"chart":{"result":[1],"error":null}}.
QByteArray grafico(const char* resultado) {
    return QByteArray(R"({"chart":{"result":)") + resultado + R"(,"error":null}})";
}

}  // namespace

// One test function driven by a table; a new malformed answer needs only a new row.
// ServidorHttpTeste is used here just for its static fixture reader.
class TesteRespostasMalformadas : public QObject {
    Q_OBJECT

  private slots:
    // Qt Test pairs this with falhaDaForma by the _data suffix, so the two must be renamed
    // together.
    void falhaDaForma_data();
    void falhaDaForma();
};

void TesteRespostasMalformadas::falhaDaForma_data() {
    // The order of the columns fixes the order of the << values in each row: first the form, then
    // the body.
    QTest::addColumn<Forma>("forma");
    QTest::addColumn<QByteArray>("corpo");

    // ResumoLido is left out of this list, so it does not get the generic bodies; its own rows
    // stand at the end of the table.
    const std::pair<Forma, const char*> todas[] = {
        {Forma::Diario, "diário"},         {Forma::Horario, "horário"},
        {Forma::Dividendos, "dividendos"}, {Forma::Identidade, "identidade"},
        {Forma::Cotacao, "cotação"},       {Forma::Resumo, "resumo"}};
    // The brackets balance, so this is well-formed JSON of 200,000 bytes and only its depth is
    // hostile.
    const QByteArray profundo = QByteArray(100000, '[') + QByteArray(100000, ']');
    // Two kinds of body are mixed here: text that is not JSON at all, and valid JSON of the wrong
    // shape, such as null, 42 or an empty object. 1e400 is valid JSON syntax but lies beyond the
    // largest double, about 1.8e308.
    const std::pair<const char*, QByteArray> genericos[] = {
        {"vazio", ""},
        {"brancos", " \r\n "},
        {"chave aberta", "{"},
        {"lixo depois", R"({"chart":{}} x)"},
        {"null", "null"},
        {"lista", "[]"},
        {"número", "42"},
        {"texto", R"("ok")"},
        {"objeto vazio", "{}"},
        {"número enorme", R"({"chart":1e400,"quotes":1e400})"},
        {"bytes inválidos", "\xff\xfe{\"chart\":"},
        {"aninhamento profundo", profundo},
        // Another key after the deep value made the parser copy it recursively (stack overflow).
        {"aninhamento profundo com irmão", R"({"chart":)" + profundo + R"(,"quotes":[]})"},
    };
    // Each form meets each generic body: 6 forms by 13 bodies make 78 rows.
    for (const auto& [forma, nome] : todas)
        for (const auto& [caso, corpo] : genericos)
            QTest::addRow("%s: %s", nome, caso) << forma << corpo;

    // Chart answers (the daily, hourly and dividend forms read the same document).
    const std::pair<const char*, QByteArray> graficos[] = {
        {"chart é lista", R"({"chart":[]})"},
        {"chart null", R"({"chart":null})"},
        {"result objeto", grafico("{}")},
        {"result vazio", grafico("[]")},
        {"result [1]", grafico("[1]")},
        {"result [[]]", grafico("[[]]")},
        {"sem indicators", grafico(R"([{"timestamp":[1,2]}])")},
        {"indicators lista", grafico(R"([{"indicators":[]}])")},
        {"quote objeto", grafico(R"([{"indicators":{"quote":{}}}])")},
        {"quote vazio", grafico(R"([{"indicators":{"quote":[]}}])")},
        {"quote [null]", grafico(R"([{"indicators":{"quote":[null]}}])")},
        {"close texto",
         grafico(
             R"([{"timestamp":[1],"indicators":{"quote":[{"close":"1","high":[1],"low":[1]}]}}])")},
        {"high mais curto",
         grafico(
             R"([{"timestamp":[1,2],"indicators":{"quote":[{"close":[1,2],"high":[1],"low":[1,2]}]}}])")},
        {"timestamp mais curto",
         grafico(
             R"([{"timestamp":[1],"indicators":{"quote":[{"close":[1,2],"high":[1,2],"low":[1,2]}]}}])")},
        {"high faltando",
         grafico(R"([{"timestamp":[1],"indicators":{"quote":[{"close":[1],"low":[1]}]}}])")},
        {"timestamp enorme",
         grafico(
             R"([{"timestamp":[1e30,2],"indicators":{"quote":[{"close":[1,2],"high":[1,2],"low":[1,2]}]}}])")},
        {"high booleano",
         grafico(
             R"([{"timestamp":[1,2],"indicators":{"quote":[{"close":[1,2],"high":[true,2],"low":[1,2]}]}}])")},
        {"fixture cortado em 10%", truncado("analise/grafico_diario_2a.json", 0.1)},
        {"fixture cortado em 99.9%", truncado("analise/grafico_diario_2a.json", 0.999)},
        {"horário cortado ao meio", truncado("analise/grafico_horario_15d.json", 0.5)},
    };
    // 20 bodies by 3 forms make 60 rows. The handwritten bodies carry no "events" member, so the
    // dividend form finds no payments in them whatever the state of their price lists.
    for (const Forma forma : {Forma::Diario, Forma::Horario, Forma::Dividendos})
        for (const auto& [caso, corpo] : graficos)
            QTest::addRow("%s: %s",
                          forma == Forma::Diario    ? "diário"
                          : forma == Forma::Horario ? "horário"
                                                    : "dividendos",
                          caso)
                << forma << corpo;

    // The price lists matter only to the forms that read them (the dividend form does not).
    for (const Forma forma : {Forma::Diario, Forma::Horario})
        for (const char* lista : {"close", "high", "timestamp"})
            QTest::addRow("%s: %s em texto no fixture",
                          forma == Forma::Diario ? "diário" : "horário", lista)
                << forma << comTexto(lista);

    // Wraps a "dividends" object in a chart with one result. The temporary byte array lives until
    // the full expression ends, so the pointer from constData() stays valid while grafico copies
    // from it.
    const auto eventos = [](const char* dividendos) {
        return grafico(
            (QByteArray(R"([{"events":{"dividends":)") + dividendos + "}}]").constData());
    };
    // Each of the next rows has a single defect: here the amount is good and only the date is of
    // the wrong kind, even though its digits would make a valid time.
    QTest::newRow("dividendos: date texto")
        << Forma::Dividendos << eventos(R"({"1":{"amount":0.5,"date":"1767000000"}})");
    QTest::newRow("dividendos: amount objeto")
        << Forma::Dividendos << eventos(R"({"1":{"amount":{"raw":0.5},"date":1767000000}})");
    // 1e300 is a valid double far outside the range of qint64 (about 9.2e18), and converting such
    // a value to an integer is undefined behaviour in C++.
    QTest::newRow("dividendos: date enorme")
        << Forma::Dividendos << eventos(R"({"1":{"amount":0.5,"date":1e300}})");
    // This is the largest qint64, so it passes a check of type or integer range; multiplying it by
    // 1000 to get milliseconds would overflow.
    QTest::newRow("dividendos: date inteiro enorme")
        << Forma::Dividendos << eventos(R"({"1":{"amount":0.5,"date":9223372036854775807}})");
    // The first payment is complete and the second has its amount as text. The whole answer must
    // fail; a summary built from the good 0.5 alone would be a half-read result.
    QTest::newRow("dividendos: um bom e um ruim")
        << Forma::Dividendos
        << eventos(
               R"({"1":{"amount":0.5,"date":1767000000},"2":{"amount":"0.5","date":1767000000}})");

    // In "segundo não é objeto" the first quote is complete, so the row fails if the reader
    // settles for it and ignores the 7 that follows.
    const std::pair<const char*, QByteArray> buscas[] = {
        {"quotes objeto", R"({"quotes":{}})"},
        {"quotes texto", R"({"quotes":"PETR4.SA"})"},
        {"quotes [5]", R"({"quotes":[5]})"},
        {"quotes [[]]", R"({"quotes":[[]]})"},
        {"longname número", R"({"quotes":[{"symbol":"PETR4.SA","longname":5,"sector":"Energy"}]})"},
        {"shortname lista", R"({"quotes":[{"symbol":"PETR4.SA","shortname":["x"]}]})"},
        {"segundo não é objeto", R"({"quotes":[{"symbol":"X","longname":"Y"},7]})"},
        {"cortada", R"({"quotes":[{"symbol":"PETR4.SA","longname":"Petr)"},
    };
    for (const auto& [caso, corpo] : buscas)
        QTest::addRow("identidade: %s", caso) << Forma::Identidade << corpo;

    // The trailingPE row also carries a good priceToBook of 0.5, which must not be returned on its
    // own. The quote form takes plain numbers: the {"raw": …} wrapper that the summary uses is an
    // error here.
    const std::pair<const char*, QByteArray> cotacoes[] = {
        {"quoteResponse lista", R"({"quoteResponse":[]})"},
        {"quoteResponse null", R"({"quoteResponse":null})"},
        {"result objeto", R"({"quoteResponse":{"result":{}}})"},
        {"result texto", R"({"quoteResponse":{"result":"x"}})"},
        {"result [5]", R"({"quoteResponse":{"result":[5]}})"},
        {"trailingPE texto",
         R"({"quoteResponse":{"result":[{"trailingPE":"7.2","priceToBook":0.5}]}})"},
        {"priceToBook booleano", R"({"quoteResponse":{"result":[{"priceToBook":true}]}})"},
        {"priceToBook objeto", R"({"quoteResponse":{"result":[{"priceToBook":{"raw":0.5}}]}})"},
        {"cortada", truncado("analise/cotacao.json", 0.6)},
    };
    for (const auto& [caso, corpo] : cotacoes)
        QTest::addRow("cotação: %s", caso) << Forma::Cotacao << corpo;

    // Here the fault lies in the outer levels, quoteSummary or result, or the text is cut in half
    // so that it no longer parses.
    const std::pair<const char*, QByteArray> resumos[] = {
        {"quoteSummary lista", R"({"quoteSummary":[]})"},
        {"quoteSummary null", R"({"quoteSummary":null})"},
        {"result objeto", R"({"quoteSummary":{"result":{}}})"},
        {"result texto", R"({"quoteSummary":{"result":"x"}})"},
        {"gravado cortado", truncado("yahoo/quoteSummary-summaryDetail-AAPL.json", 0.5)},
    };
    for (const auto& [caso, corpo] : resumos)
        QTest::addRow("resumo: %s", caso) << Forma::Resumo << corpo;
    // These bodies have a proper result array and the fault lies in its element or deeper, so they
    // go to ResumoLido and not to Resumo. The wrapper rule is the reverse of the quote form's: a
    // bare pegRatio of 1.5 is wrong, and "raw" must hold a number, not text.
    const std::pair<const char*, QByteArray> resumosLidos[] = {
        {"result [5]", R"({"quoteSummary":{"result":[5]}})"},
        {"módulo lista", R"({"quoteSummary":{"result":[{"defaultKeyStatistics":[]}]}})"},
        {"pegRatio número",
         R"({"quoteSummary":{"result":[{"defaultKeyStatistics":{"pegRatio":1.5},"financialData":{"returnOnEquity":{"raw":0.3}}}]}})"},
        {"raw texto",
         R"({"quoteSummary":{"result":[{"defaultKeyStatistics":{"pegRatio":{"raw":"1.5"}}}]}})"},
    };
    for (const auto& [caso, corpo] : resumosLidos)
        QTest::addRow("resumo: %s", caso) << Forma::ResumoLido << corpo;
}

// The check sits in a helper, and a failing Qt Test macro returns only from the function it stands
// in. Any step added after conferir would still run after a failure.
void TesteRespostasMalformadas::falhaDaForma() {
    QFETCH(Forma, forma);
    QFETCH(QByteArray, corpo);
    conferir(forma, corpo);
}

// Runs on a QCoreApplication, so no display is needed. The .moc file must be included after the
// class because Q_OBJECT is used in a .cpp file.
QTEST_GUILESS_MAIN(TesteRespostasMalformadas)
#include "teste_respostas_malformadas.moc"
