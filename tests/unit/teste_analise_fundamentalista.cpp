// Company identity and the two fundamental branches against the local server.

#include <QtTest>

#include "sources/fonte_fundamentos.h"
#include "apoio_analise.h"
#include "platform/ticker.h"

using lumetra::teste::AmbienteCotacoes;
using lumetra::teste::Resposta;
using lumetra::teste::ServidorHttpTeste;
using J = nlohmann::ordered_json;

// Runs analisarFundamentos against a test HTTP server and compares the nine display texts, the
// conclusion, the verdict and the favourable flag with each row's expectations. The helpers build
// the canned search, quote and quote-summary replies, and b3 and eua build the expected text
// lists. Each row supplies one identity reply and one data reply; the slot serves them, waits for
// the analysis, then inspects the requests the server recorded. The two metatype declarations let
// replies and verdicts travel as test data columns.
Q_DECLARE_METATYPE(lumetra::teste::Resposta)
Q_DECLARE_METATYPE(lumetra::Veredicto)

namespace {

using lumetra::Veredicto;
// The cookie and crumb handed to the analysis; the last two checks of fundamentos repeat both
// values, so change them together.
const lumetra::SessaoCotacoes kSessao{QStringLiteral("A3=d=AQAB"), QByteArray("cR7mb")};
const QString kND = QStringLiteral("N/D");
const QString kSetor = QStringLiteral("Setor indisponível");
const QString kInconclusivo = QStringLiteral("Inconclusivo (Dados Indisponíveis)");
// Also the expected conclusion when no ROE could be read: an N/D ratio does not pass the filter.
const QString kRoeBaixo =
    QStringLiteral("Rentabilidade (ROE) abaixo dos 15% exigidos pelo filtro.");
// Expected as well with fewer than three statements, or when the cash flow stays N/D.
const QString kFcfParado =
    QStringLiteral("Fluxo de Caixa Livre estagnado ou em queda nos últimos 3 anos.");

Resposta json(const J& corpo) {
    return Resposta::json(QByteArray::fromStdString(corpo.dump()));
}

Resposta busca(const J& cotacoes) {
    return json({{"quotes", cotacoes}, {"count", cotacoes.size()}});
}

// A quote answer with the fields given as JSON text.
Resposta cotacao(const char* campos) {
    // The fields come without their outer braces, which are added here. Keeping them as text lets
    // a row put a string where a number belongs; text that is not valid JSON makes parse throw.
    return json({{"quoteResponse",
                  {{"result", J::array({J::parse(std::string("{") + campos + "}")})},
                   {"error", nullptr}}}});
}

// The formatted text is a fixed dummy, so an expected ratio can only come out right if it is
// computed from raw.
J bruto(double v) {
    return {{"raw", v}, {"fmt", "x"}};
}

// A quote-summary answer: PEG, ROE and statements of (operating cash, capital expenditure).
Resposta resumo(double peg, double roe, const std::vector<std::pair<double, double>>& caixa) {
    // Starting from an explicit array keeps an empty list of pairs as [] instead of null.
    J demonstracoes = J::array();
    for (const auto& [operacional, investimento] : caixa)
        demonstracoes.push_back({{"maxAge", 1},
                                 {"totalCashFromOperatingActivities", bruto(operacional)},
                                 {"capitalExpenditures", bruto(investimento)}});
    const J r = {{"defaultKeyStatistics", {{"pegRatio", bruto(peg)}}},
                 {"financialData", {{"returnOnEquity", bruto(roe)}}},
                 {"cashflowStatementHistory", {{"cashflowStatements", demonstracoes}}}};
    return json({{"quoteSummary", {{"result", J::array({r})}, {"error", nullptr}}}});
}

// The result is spliced in unparsed, which lets rows leave out objects or give raw the wrong type,
// shapes that resumo cannot build.
Resposta resumoTexto(const char* resultado) {
    return Resposta::json(QByteArray(R"({"quoteSummary":{"result":)") + resultado + "}}");
}

Resposta semDados(int status) {
    return Resposta::texto("{}", "application/json", status);
}

// Expected texts: name, sector, market cap, P/E, P/B, dividend yield, PEG, ROE, FCF.
QStringList b3(const QString& nome, const QString& vm, const QString& pl, const QString& pvp,
               const QString& dy) {
    // The order must match the list assembled in fundamentos. PEG, ROE and FCF stay N/D on this
    // branch, and the sector is the fallback, so rows that do find a sector spell out all nine
    // texts.
    return {nome, kSetor, vm, pl, pvp, dy, kND, kND, kND};
}
QStringList eua(const QString& nome, const QString& peg, const QString& roe, const QString& fcf) {
    return {nome, kSetor, kND, kND, kND, kND, peg, roe, fcf};
}

}  // namespace

class TesteAnaliseFundamentalista : public QObject {
    Q_OBJECT

  private slots:
    void mercado_data();
    void mercado();
    void fundamentos_data();
    void fundamentos();
};

// The .SA suffix is matched with its case and only at the very end of the symbol: petr4.sa and
// PETR4.SAO both count as US, and so does SA, which is shorter than the suffix.
void TesteAnaliseFundamentalista::mercado_data() {
    QTest::addColumn<QString>("simbolo");
    QTest::addColumn<bool>("b3");
    QTest::addColumn<QString>("moeda");
    QTest::newRow("B3") << "PETR4.SA" << true << "R$";
    QTest::newRow(".sa minúsculo é EUA") << "petr4.sa" << false << "U$";
    QTest::newRow("EUA") << "AAPL" << false << "U$";
    QTest::newRow("curto") << "SA" << false << "U$";
    QTest::newRow("outro sufixo") << "PETR4.SAO" << false << "U$";
}

void TesteAnaliseFundamentalista::mercado() {
    QFETCH(QString, simbolo);
    QFETCH(bool, b3);
    QFETCH(QString, moeda);
    QCOMPARE(lumetra::_isB3(simbolo), b3);
    QCOMPARE(lumetra::_moeda(simbolo), moeda);
}

void TesteAnaliseFundamentalista::fundamentos_data() {
    QTest::addColumn<QString>("simbolo");
    QTest::addColumn<Resposta>("identidade");
    QTest::addColumn<Resposta>("dados");  // quote (B3) or quote summary (US)
    QTest::addColumn<QStringList>("textos");
    QTest::addColumn<QString>("conclusao");
    QTest::addColumn<Veredicto>("veredicto");
    QTest::addColumn<bool>("favoravel");

    // A failed search leaves the symbol as the name and the fallback text as the sector, so the
    // rows using it exercise only the ratios.
    const Resposta semBusca = semDados(404);
    const QString petr = QStringLiteral("PETR4.SA");

    // Identity.
    QTest::newRow("terceira cotação com o símbolo exato, shortname e industry")
        << petr
        << Resposta::json(ServidorHttpTeste::lerFixture(QStringLiteral("analise/busca.json")))
        << semDados(404) << QStringList{"PETROBRAS   PN",
                                        "Petróleo e Gás Integrado",
                                        kND,
                                        kND,
                                        kND,
                                        kND,
                                        kND,
                                        kND,
                                        kND}
        << kInconclusivo << Veredicto::Inconclusivo << false;
    // ABCD and ABCD4.SA both differ from ABCD3.SA, so the first entry wins. It carries all four
    // fields, which shows longname preferred to shortname and sector to industry.
    QTest::newRow("nenhuma casa: a primeira, longname e sector")
        << "ABCD3.SA"
        << busca(J::array({{{"symbol", "ABCD"},
                            {"longname", "Empresa ABCD S.A."},
                            {"shortname", "ABCD ON"},
                            {"sector", "Industrials"},
                            {"industry", "Railroads"}},
                           {{"symbol", "ABCD4.SA"}, {"longname", "Outra"}}}))
        << semDados(404)
        << QStringList{"Empresa ABCD S.A.", "Industrials", kND, kND, kND, kND, kND, kND, kND}
        << kInconclusivo << Veredicto::Inconclusivo << false;
    // With a case-sensitive match no entry would fit, and the fallback to the first would give
    // Errada.
    QTest::newRow("símbolo da busca em minúsculas casa")
        << petr
        << busca(J::array({{{"symbol", "PBR"}, {"longname", "Errada"}},
                           {{"symbol", "petr4.sa"}, {"longname", "Certa"}}}))
        << semDados(404) << b3("Certa", kND, kND, kND, kND) << kInconclusivo
        << Veredicto::Inconclusivo << false;
    QTest::newRow("busca vazia") << petr << busca(J::array()) << semDados(404)
                                 << b3(petr, kND, kND, kND, kND) << kInconclusivo
                                 << Veredicto::Inconclusivo << false;
    QTest::newRow("busca 500") << petr << semDados(500) << semDados(404)
                               << b3(petr, kND, kND, kND, kND) << kInconclusivo
                               << Veredicto::Inconclusivo << false;

    // B3: ratio texts and the price-to-book verdict on the rounded text.
    QTest::newRow("P/VP 0.985 vira 0.98: 2% de desconto")
        << petr << semBusca << cotacao(R"("priceToBook":0.985)") << b3(petr, kND, kND, "0.98", kND)
        << "Oportunidade! Negociada com 2% de desconto sobre o valor patrimonial."
        << Veredicto::Favoravel << true;
    // The double nearest 1.015 lies just below it, so two decimals give 1.01, not 1.02. The
    // verdict follows that text: 1.01 still counts as fair.
    QTest::newRow("P/VP 1.015 vira 1.01: preço justo")
        << petr << semBusca << cotacao(R"("priceToBook":1.015)") << b3(petr, kND, kND, "1.01", kND)
        << "Ação negociada próxima ao seu preço justo patrimonial." << Veredicto::Neutro << false;
    // Together with the 0.98, 1.01 and 1.02 rows this fixes the fair band at 0.99 to 1.01, both
    // ends included.
    QTest::newRow("P/VP 0.99 (limite): preço justo")
        << petr << semBusca << cotacao(R"("priceToBook":0.99)") << b3(petr, kND, kND, "0.99", kND)
        << "Ação negociada próxima ao seu preço justo patrimonial." << Veredicto::Neutro << false;
    QTest::newRow("P/VP 1.0151 vira 1.02: 2% acima")
        << petr << semBusca << cotacao(R"("priceToBook":1.0151)") << b3(petr, kND, kND, "1.02", kND)
        << "Negociada 2% acima do Valor Patrimonial (P/VP > 1)." << Veredicto::Desfavoravel
        << false;
    // Zero belongs with the negative values and has to be caught before the discount rule, which
    // would otherwise announce 100% off.
    QTest::newRow("P/VP 0") << petr << semBusca << cotacao(R"("priceToBook":0)")
                            << b3(petr, kND, kND, "0.00", kND)
                            << "Atenção: Patrimônio Líquido Negativo (risco elevado)."
                            << Veredicto::Desfavoravel << false;
    QTest::newRow("P/VP negativo")
        << petr << semBusca << cotacao(R"("priceToBook":-0.35)") << b3(petr, kND, kND, "-0.35", kND)
        << "Atenção: Patrimônio Líquido Negativo (risco elevado)." << Veredicto::Desfavoravel
        << false;
    // The unit is picked before rounding: 999.999 billion is under a trillion, so it stays in Bi
    // and then rounds to 1000.00. The yield is a fraction, 0.0653 × 100 = 6.53%. Without a
    // price-to-book there is no verdict, whatever else was read.
    QTest::newRow("999 999 000 000 vira 1000.00 Bi; P/L e DY")
        << petr << semBusca
        << cotacao(
               R"("marketCap":999999000000,"trailingPE":7.2345,"trailingAnnualDividendYield":0.0653)")
        << b3(petr, "1000.00 Bi", "7.23", kND, "6.53%") << kInconclusivo << Veredicto::Inconclusivo
        << false;
    QTest::newRow("1.5 Tri") << petr << semBusca << cotacao(R"("marketCap":1500000000000)")
                             << b3(petr, "1.50 Tri", kND, kND, kND) << kInconclusivo
                             << Veredicto::Inconclusivo << false;
    QTest::newRow("Mi") << petr << semBusca << cotacao(R"("marketCap":2500000)")
                        << b3(petr, "2.50 Mi", kND, kND, kND) << kInconclusivo
                        << Veredicto::Inconclusivo << false;
    // Below one million there is no smaller unit to fall back on, so the text is N/D and not 0.80
    // Mi.
    QTest::newRow("800 000 fica N/D")
        << petr << semBusca << cotacao(R"("marketCap":800000)") << b3(petr, kND, kND, kND, kND)
        << kInconclusivo << Veredicto::Inconclusivo << false;
    QTest::newRow("resultado vazio")
        << petr << semBusca << Resposta::json(R"({"quoteResponse":{"result":[],"error":null}})")
        << b3(petr, kND, kND, kND, kND) << kInconclusivo << Veredicto::Inconclusivo << false;
    // A refused session ends like missing data. The request count in fundamentos also requires
    // that the quote is not asked for again.
    QTest::newRow("cotação 401") << petr << semBusca << semDados(401)
                                 << b3(petr, kND, kND, kND, kND) << kInconclusivo
                                 << Veredicto::Inconclusivo << false;
    // A text where a number is read stops the reading; what was read stays and is judged.
    QTest::newRow("leitura interrompida")
        << petr << semBusca
        << cotacao(
               R"("trailingPE":12,"priceToBook":0.5,"trailingAnnualDividendYield":"6%","marketCap":5e9)")
        << b3(petr, kND, "12.00", "0.50", kND)
        << "Oportunidade! Negociada com 50% de desconto sobre o valor patrimonial."
        << Veredicto::Favoravel << true;

    // US: ROE, PEG and free cash flow (operating cash + capital expenditure, latest first).
    const QString aapl = QStringLiteral("AAPL");
    // Capital expenditure arrives negative, so adding it subtracts: 40 − 10 = 30, 25 − 5 = 20, 12
    // − 2 = 10. Each year beats the one before it, which makes the flow growing.
    QTest::newRow("ROE 0.20, PEG 1.5, FCF 30 > 20 > 10")
        << aapl << semBusca << resumo(1.5, 0.20, {{40, -10}, {25, -5}, {12, -2}})
        << eua(aapl, "1.50", "20.00%", "SIM (Crescente)")
        << "Oportunidade! ROE forte, PEG atrativo e caixa crescente nos últimos 3 anos."
        << Veredicto::Favoravel << true;
    // 30 > 20 holds but 20 > 25 does not. ROE and PEG both pass, so the cash rule alone decides.
    QTest::newRow("FCF 30, 20, 25")
        << aapl << semBusca << resumo(1.5, 0.20, {{30, 0}, {20, 0}, {25, 0}})
        << eua(aapl, "1.50", "20.00%", "NÃO") << kFcfParado << Veredicto::Cautela << false;
    // An ROE of 10% alone would give the low-ROE caution; the PEG limit is tested earlier and
    // wins.
    QTest::newRow("PEG 2.5 e ROE 0.10: a regra 2 vem antes")
        << aapl << semBusca << resumo(2.5, 0.10, {{30, 0}, {20, 0}, {10, 0}})
        << eua(aapl, "2.50", "10.00%", "SIM (Crescente)")
        << "PEG Ratio acima do limite aceitável de crescimento." << Veredicto::Desfavoravel
        << false;
    // Both limits are strict: a PEG of 2 is not above the limit, and an ROE of 15% does not exceed
    // the minimum, so the row ends in the low-ROE caution.
    QTest::newRow("ROE 0.15 e PEG 2 exatos não passam nem caem")
        << aapl << semBusca << resumo(2, 0.15, {{30, 0}, {20, 0}, {10, 0}})
        << eua(aapl, "2.00", "15.00%", "SIM (Crescente)") << kRoeBaixo << Veredicto::Cautela
        << false;
    // No warning applies here, but the favourable verdict also needs a PEG above zero, so the row
    // drops through to neutral.
    QTest::newRow("PEG 0 não é atrativo")
        << aapl << semBusca << resumo(0, 0.20, {{30, 0}, {20, 0}, {10, 0}})
        << eua(aapl, "0.00", "20.00%", "SIM (Crescente)")
        << "Ação neutra nos filtros fundamentalistas americanos." << Veredicto::Neutro << false;
    // 30 > 20 is rising, yet three statements are required; too few gives NÃO, not N/D.
    QTest::newRow("dois demonstrativos")
        << aapl << semBusca << resumo(1.5, 0.20, {{30, 0}, {20, 0}})
        << eua(aapl, "1.50", "20.00%", "NÃO") << kFcfParado << Veredicto::Cautela << false;
    // The flows are 40 − 10 = 30, 20 + 0 = 20 and 0 − 5 = −5, still growing. The fourth statement
    // holds a text raw that would break the reading, so the row also proves that only three are
    // read.
    QTest::newRow("objeto ausente conta 0")
        << aapl << semBusca << resumoTexto(R"([{"defaultKeyStatistics":{"pegRatio":{"raw":1.2}},
            "financialData":{"returnOnEquity":{"raw":0.3}},
            "cashflowStatementHistory":{"cashflowStatements":[
              {"totalCashFromOperatingActivities":{"raw":40},"capitalExpenditures":{"raw":-10}},
              {"totalCashFromOperatingActivities":{"raw":20}},
              {"capitalExpenditures":{"raw":-5}},
              {"malformado":"o quarto nem é lido","capitalExpenditures":{"raw":"x"}}]}}])")
        << eua(aapl, "1.20", "30.00%", "SIM (Crescente)")
        << "Oportunidade! ROE forte, PEG atrativo e caixa crescente nos últimos 3 anos."
        << Veredicto::Favoravel << true;
    // With no result object the rules are not run at all, unlike the row below with an unreadable
    // PEG, where a result exists and is judged.
    QTest::newRow("resultado vazio: sem veredito")
        << aapl << semBusca << resumoTexto("[]") << eua(aapl, kND, kND, kND) << kInconclusivo
        << Veredicto::Inconclusivo << false;
    QTest::newRow("resumo 401: sem veredito")
        << aapl << semBusca << semDados(401) << eua(aapl, kND, kND, kND) << kInconclusivo
        << Veredicto::Inconclusivo << false;
    // The text PEG stops the reading before ROE is reached, so the valid 0.3 is lost and the
    // low-ROE rule applies to a missing value.
    QTest::newRow("raw de outro tipo no PEG: nada lido, veredito assim mesmo")
        << aapl << semBusca << resumoTexto(R"([{"defaultKeyStatistics":{"pegRatio":{"raw":"1.5"}},
            "financialData":{"returnOnEquity":{"raw":0.3}}}])")
        << eua(aapl, kND, kND, kND) << kRoeBaixo << Veredicto::Cautela << false;
    // An object that is present but has no raw is an error, whereas an absent object counts as 0.
    // PEG and ROE were read earlier and survive; the N/D cash flow then counts as not growing.
    QTest::newRow("montante sem raw: PEG e ROE ficam, FCF N/D")
        << aapl << semBusca << resumoTexto(R"([{"defaultKeyStatistics":{"pegRatio":{"raw":1.5}},
            "financialData":{"returnOnEquity":{"raw":0.2}},
            "cashflowStatementHistory":{"cashflowStatements":[
              {"totalCashFromOperatingActivities":{"raw":30}},
              {"totalCashFromOperatingActivities":{"raw":20},"capitalExpenditures":{}},
              {"totalCashFromOperatingActivities":{"raw":10}}]}}])")
        << eua(aapl, "1.50", "20.00%", kND) << kFcfParado << Veredicto::Cautela << false;
    // Absent statements give NÃO, not N/D: nothing failed to read, there were simply fewer than
    // three. The missing ROE is judged before the cash flow.
    QTest::newRow("gravado: só summaryDetail")
        << aapl << semBusca
        << lumetra::teste::respostaGravada("quoteSummary-summaryDetail-AAPL.json")
        << eua(aapl, kND, kND, "NÃO") << kRoeBaixo << Veredicto::Cautela << false;
    QTest::newRow(".sa minúsculo segue o ramo EUA")
        << "petr4.sa" << semBusca << resumo(1.5, 0.20, {{30, 0}, {20, 0}, {10, 0}})
        << eua("petr4.sa", "1.50", "20.00%", "SIM (Crescente)")
        << "Oportunidade! ROE forte, PEG atrativo e caixa crescente nos últimos 3 anos."
        << Veredicto::Favoravel << true;
}

void TesteAnaliseFundamentalista::fundamentos() {
    QFETCH(QString, simbolo);
    QFETCH(Resposta, identidade);
    QFETCH(Resposta, dados);
    QFETCH(QStringList, textos);
    QFETCH(QString, conclusao);
    QFETCH(Veredicto, veredicto);
    QFETCH(bool, favoravel);

    // A fresh server for each row keeps the request counts below from including earlier rows.
    ServidorHttpTeste servidor;
    servidor.responder("/v1/finance/search", identidade);
    servidor.responder("/v7/finance/quote", dados);
    // Both data routes serve the same reply, so taking the wrong branch would still get an answer;
    // the request counts further down are what expose it.
    servidor.responder("/v10/finance/quoteSummary/" + simbolo, dados);
    AmbienteCotacoes ambiente(servidor);

    const auto d = lumetra::teste::aguardar(lumetra::analisarFundamentos(simbolo, kSessao));
    // Every row must yield a value, even with 401, 404 or 500 replies: failures show up as N/D
    // texts, not as an empty result.
    QVERIFY(d);
    // The extra parentheses keep the commas inside the braces from splitting the macro's
    // arguments.
    QCOMPARE((QStringList{d->nomeEmpresa, d->setor, d->valorMercado, d->pl, d->pvp,
                          d->dividendYield, d->peg, d->roe, d->fcfCrescente}),
             textos);
    QCOMPARE(d->conclusaoFundamentalista, conclusao);
    QCOMPARE(d->veredicto, veredicto);
    QCOMPARE(d->fundamentoFavoravel, favoravel);

    // The identity search, then exactly one of quote (B3) and quote summary (US), with the
    // session's cookie and crumb.
    const auto buscas = servidor.requisicoesPara("/v1/finance/search");
    // A failed QCOMPARE returns from the slot, so the size checks also guard the calls to first()
    // on what could be an empty list.
    QCOMPARE(buscas.size(), 1);
    // The exact comparison also shows that the search carries no crumb, unlike the data request.
    QCOMPARE(buscas.first().caminho, "/v1/finance/search?q=" + simbolo);
    const bool b3 = lumetra::_isB3(simbolo);
    const auto cotacoes = servidor.requisicoesPara("/v7/finance/quote");
    const auto resumos = servidor.requisicoesPara("/v10/finance/quoteSummary/" + simbolo);
    QCOMPARE(cotacoes.size(), b3 ? 1 : 0);
    QCOMPARE(resumos.size(), b3 ? 0 : 1);
    const auto& enviada = b3 ? cotacoes.first() : resumos.first();
    QVERIFY(enviada.caminho.endsWith(QStringLiteral("&crumb=cR7mb")));
    QCOMPARE(enviada.cabecalho("cookie"), QByteArray("A3=d=AQAB"));
}

QTEST_GUILESS_MAIN(TesteAnaliseFundamentalista)
#include "teste_analise_fundamentalista.moc"
