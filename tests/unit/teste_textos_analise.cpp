// What the detail screen derives from an analysis: today's verdict, the highlight banner, the
// price offered to the portfolio, the shared summary and the dividend simulator's arithmetic.

#include <QtTest>

#include "analysis/calculadora_dividendos.h"
#include "analysis/textos_analise.h"

using namespace lumetra;

namespace {

// Checks the texts and prices derived from an analysis against fixed expected values. The helper
// analise turns a symbol, one of three signal states and a fundamentals flag into a filled result,
// which the tests pass on whole or as its sinal part. Qt Test runs a _data slot first and then
// calls the slot of the same name once per row. Rows carry the signal state and verdict case as
// int, so neither enum needs registering as a metatype, and the test casts the state back before
// building the analysis. The dividend tests need no analysis and work on typed text and plain
// numbers.
enum class Sinal { Apta, Observacao, Nenhum };

// Builds on ResultadoAnalise::inicial and overwrites just the fields the tests depend on. The
// company name is the same for every symbol, so an AAPL analysis also shows the Petrobras name in
// the expected messages.
ResultadoAnalise analise(const QString& simbolo, Sinal sinal, bool favoravel) {
    ResultadoAnalise a = ResultadoAnalise::inicial(simbolo);
    a.fundamentos.nomeEmpresa = QStringLiteral("Petróleo Brasileiro S.A.");
    a.fundamentos.fundamentoFavoravel = favoravel;
    a.sinal.sinalCalculado = true;
    a.sinal.precoAtual = 38.455;
    // Both flags come from the one enum value, so they are never true together here; Nenhum leaves
    // both false.
    a.sinal.aptaCompra = sinal == Sinal::Apta;
    a.sinal.emObservacao = sinal == Sinal::Observacao;
    a.sinal.tendencia = sinal == Sinal::Nenhum ? QStringLiteral("Tendência de Baixa")
                                               : QStringLiteral("Tendência de Alta");
    // 38.455 is stored just below (shows 38.45), 39.015 just above (shows 39.02).
    if (sinal == Sinal::Apta) a.sinal.precoReferencia = 39.015;
    // For the other two states precoReferencia keeps whatever inicial gave it, so the tests expect
    // the current price there.
    return a;
}

}  // namespace

// Several slots share their name with the lumetra function they test. Inside the class the member
// hides the free function, so those calls need the lumetra:: prefix in spite of the using
// directive.
class TesteTextosAnalise : public QObject {
    Q_OBJECT

  private slots:
    void vereditoDoDia_data();
    void vereditoDoDia();
    void destaque_data();
    void destaque();
    void precoParaCarteira();
    void mensagemCompartilhada_data();
    void mensagemCompartilhada();
    void quantidadeDigitada_data();
    void quantidadeDigitada();
    void totalDosDividendos();
};

// Narrow literals streamed into a row become QString through UTF-8, which keeps the accented texts
// intact as long as the source is saved as UTF-8.
void TesteTextosAnalise::vereditoDoDia_data() {
    QTest::addColumn<int>("sinal");
    QTest::addColumn<int>("caso");
    QTest::addColumn<QString>("titulo");
    QTest::addColumn<QString>("texto");
    // An apt signal has a title but no explanation, so the expected text is empty.
    QTest::newRow("apta") << int(Sinal::Apta) << int(VereditoDia::Caso::AptaCompra)
                          << "APTA PARA COMPRA HOJE" << QString();
    QTest::newRow("em observação")
        << int(Sinal::Observacao) << int(VereditoDia::Caso::EmObservacao)
        << "NÃO APTA PARA COMPRA HOJE"
        << "Tendência de alta ativa, mas aguardando um ponto de entrada mais favorável para "
           "compra.";
    QTest::newRow("nenhum") << int(Sinal::Nenhum) << int(VereditoDia::Caso::NaoApta)
                            << "NÃO APTA PARA COMPRA HOJE"
                            << "Sem condição técnica favorável para abertura de compra no dia de "
                               "hoje.";
}

void TesteTextosAnalise::vereditoDoDia() {
    QFETCH(int, sinal);
    QFETCH(int, caso);
    QFETCH(QString, titulo);
    QFETCH(QString, texto);
    // Only the signal part is passed, so the favourable flag given to the helper has no effect on
    // the verdict.
    const VereditoDia v = lumetra::vereditoDoDia(analise("PETR4.SA", Sinal(sinal), true).sinal);
    QCOMPARE(int(v.caso), caso);
    QCOMPARE(v.titulo, titulo);
    QCOMPARE(v.texto, texto);
}

// A banner needs favourable fundamentals together with an apt or observed signal; the last two
// rows each drop one of these conditions.
void TesteTextosAnalise::destaque_data() {
    QTest::addColumn<QString>("simbolo");
    QTest::addColumn<int>("sinal");
    QTest::addColumn<bool>("favoravel");
    QTest::addColumn<QString>("titulo");  // empty: no banner
    QTest::addColumn<QString>("texto");
    // The banner quotes the reference price, 39.015 shown as 39.02, and not the current price,
    // which would read 38.45.
    QTest::newRow("apta e favorável")
        << "PETR4.SA" << int(Sinal::Apta) << true << "EQUIDADE MÁXIMA: COMPRA"
        << "Fundamento descontado alinhado com sinal de compra hoje em R$ 39.02.";
    QTest::newRow("apta e favorável, EUA")
        << "AAPL" << int(Sinal::Apta) << true << "EQUIDADE MÁXIMA: COMPRA"
        << "Fundamento descontado alinhado com sinal de compra hoje em U$ 39.02.";
    QTest::newRow("observação e favorável")
        << "AAPL" << int(Sinal::Observacao) << true << "ATIVO PROMISSOR (EM OBSERVAÇÃO)"
        << "Fundamento descontado com tendência de alta. Vale acompanhar o ponto de entrada.";
    QTest::newRow("favorável sem alta")
        << "PETR4.SA" << int(Sinal::Nenhum) << true << QString() << QString();
    QTest::newRow("apta sem fundamento")
        << "PETR4.SA" << int(Sinal::Apta) << false << QString() << QString();
}

void TesteTextosAnalise::destaque() {
    QFETCH(QString, simbolo);
    QFETCH(int, sinal);
    QFETCH(bool, favoravel);
    QFETCH(QString, titulo);
    QFETCH(QString, texto);
    const std::optional<Destaque> d = destaqueDaAnalise(analise(simbolo, Sinal(sinal), favoravel));
    // An empty expected title stands for no banner. QCOMPARE leaves the slot on failure, so a
    // banner that appears unexpectedly is reported here before its texts are compared.
    QCOMPARE(d.has_value(), !titulo.isEmpty());
    // Reading through an empty optional is undefined behaviour, so the rows without a banner must
    // end here.
    if (!d) return;
    QCOMPARE(d->titulo, titulo);
    QCOMPARE(d->texto, texto);
}

// The reference price is offered when the signal is apt, otherwise the current price. Both must
// arrive unrounded: QCOMPARE tolerates only a tiny relative difference on doubles, so a rounded
// 39.02 would fail against 39.015.
void TesteTextosAnalise::precoParaCarteira() {
    QCOMPARE(lumetra::precoParaCarteira(analise("PETR4.SA", Sinal::Apta, true).sinal), 39.015);
    QCOMPARE(lumetra::precoParaCarteira(analise("AAPL", Sinal::Observacao, true).sinal), 38.455);
    QCOMPARE(lumetra::precoParaCarteira(analise("AAPL", Sinal::Nenhum, false).sinal), 38.455);
}

void TesteTextosAnalise::mensagemCompartilhada_data() {
    QTest::addColumn<QString>("simbolo");
    QTest::addColumn<int>("sinal");
    QTest::addColumn<QString>("mensagem");
    // The same address is written again in the test slot; both must change together or every row
    // fails.
    const QString pagina = QStringLiteral("https://lumetrainvest.com.br/#app");
    // Adjacent literals join at compile time and + binds tighter than <<, so the text and the page
    // address enter the row as one value. This status line also carries the reference price in the
    // symbol's currency.
    QTest::newRow("apta B3") << "PETR4.SA" << int(Sinal::Apta)
                             << "💎 *Lumetra Invest — Análise*\n\n"
                                "📌 Ativo: *PETR4.SA* (Petróleo Brasileiro S.A.)\n"
                                "💵 Cotação Atual: R$ 38.45\n"
                                "📊 Tendência: *Tendência de Alta*\n"
                                "⚡ Status: *APTA PARA COMPRA HOJE (Ref: R$ 39.02)*\n\n"
                                "🔍 Análise matemática pelo App Lumetra Invest:\n" +
                                    pagina;
    // An observed signal puts the trend inside the status line, where the apt one puts the
    // reference price.
    QTest::newRow("observação EUA") << "AAPL" << int(Sinal::Observacao)
                                    << "💎 *Lumetra Invest — Análise*\n\n"
                                       "📌 Ativo: *AAPL* (Petróleo Brasileiro S.A.)\n"
                                       "💵 Cotação Atual: U$ 38.45\n"
                                       "📊 Tendência: *Tendência de Alta*\n"
                                       "⚡ Status: *EM OBSERVAÇÃO (Tendência de Alta)*\n\n"
                                       "🔍 Análise matemática pelo App Lumetra Invest:\n" +
                                           pagina;
    QTest::newRow("não apta") << "AAPL" << int(Sinal::Nenhum)
                              << "💎 *Lumetra Invest — Análise*\n\n"
                                 "📌 Ativo: *AAPL* (Petróleo Brasileiro S.A.)\n"
                                 "💵 Cotação Atual: U$ 38.45\n"
                                 "📊 Tendência: *Tendência de Baixa*\n"
                                 "⚡ Status: *NÃO APTA HOJE*\n\n"
                                 "🔍 Análise matemática pelo App Lumetra Invest:\n" +
                                     pagina;
}

void TesteTextosAnalise::mensagemCompartilhada() {
    QFETCH(QString, simbolo);
    QFETCH(int, sinal);
    QFETCH(QString, mensagem);
    // The fundamentals are unfavourable in all rows, yet the apt row still reads as apt: the
    // shared status follows the signal alone.
    QCOMPARE(mensagemCompartilhamento(analise(simbolo, Sinal(sinal), false),
                                      QStringLiteral("https://lumetrainvest.com.br/#app")),
             mensagem);
}

// Accepts a comma or a point as decimal mark and ignores surrounding blanks. Unreadable, empty or
// negative text gives 0 instead of an error, so the simulator can multiply the result without a
// check.
void TesteTextosAnalise::quantidadeDigitada_data() {
    QTest::addColumn<QString>("texto");
    QTest::addColumn<double>("quantidade");
    QTest::newRow("inteiro") << "100" << 100.0;
    QTest::newRow("vírgula decimal") << "1,5" << 1.5;
    QTest::newRow("ponto decimal") << "2.25" << 2.25;
    QTest::newRow("brancos em volta") << " 7 " << 7.0;
    QTest::newRow("vazio") << "" << 0.0;
    QTest::newRow("letras") << "abc" << 0.0;
    QTest::newRow("negativo") << "-3" << 0.0;
    QTest::newRow("zero") << "0" << 0.0;
    // Two commas do not form a number, so the whole text is rejected; it is not cut to 1.2.
    QTest::newRow("duas vírgulas") << "1,2,3" << 0.0;
}

void TesteTextosAnalise::quantidadeDigitada() {
    QFETCH(QString, texto);
    QFETCH(double, quantidade);
    // When 0 is expected, Qt's relative comparison accepts nothing but an exact zero, so the
    // rejected texts cannot pass with a small residue.
    QCOMPARE(lumetra::quantidadeDigitada(texto), quantidade);
}

void TesteTextosAnalise::totalDosDividendos() {
    // The product is rounded, not the amount per share: 100 × 1.23456 = 123.456 shows as 123.46,
    // while rounding to 1.23 first would give 123.00. The amount per share keeps four decimals.
    QCOMPARE(textoTotalDividendos("R$", 100, 1.23456), QString("R$ 123.46"));
    QCOMPARE(textoAcumuladoPorAcao("R$", 1.23456), QString("Acumulado por ação (12m): R$ 1.2346"));
    // Follows unreadable input through both steps: the quantity becomes 0 and the total is still a
    // formatted amount.
    QCOMPARE(textoTotalDividendos("U$", lumetra::quantidadeDigitada("abc"), 1.23456),
             QString("U$ 0.00"));
    // Fractional quantities are not truncated: 1.5 × 0.5 = 0.75, where a whole share would give
    // 0.50.
    QCOMPARE(textoTotalDividendos("U$", 1.5, 0.5), QString("U$ 0.75"));
}

// Runs the slots under a QCoreApplication, so no display is needed. The .moc include after it is
// required because a class with Q_OBJECT is defined in a .cpp.
QTEST_GUILESS_MAIN(TesteTextosAnalise)
#include "teste_textos_analise.moc"
