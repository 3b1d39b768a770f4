// The shared texts of the portfolio and the history, byte for byte, and their share link.

#include <QtTest>

#include "portfolio/textos_compartilhamento.h"

using namespace lumetra;

// Compares the shared portfolio and history texts with complete expected strings, so a changed
// emoji, space or line break fails a test. The tests build positions, closed trades and a
// ticker-to-price hash in memory, call the text functions and compare either the whole result or
// one line picked by index. The link test stands apart and checks how a text is escaped into a
// query. The metatype declaration lets a position be a column of a data table; it must stand at
// global scope, outside the namespaces.
Q_DECLARE_METATYPE(AtivoCarteira)

namespace {

using Cotacoes = QHash<QString, double>;

const QString kPagina = QStringLiteral("https://lumetrainvest.com.br/#app");

// QCOMPARE wants the same type on both sides, so expected texts with emoji and accents are decoded
// from UTF-8 into QString here.
QString u(const char* utf8) {
    return QString::fromUtf8(utf8);
}

// The quantity 10 and the date are fixed because the history text shows neither; the percentage
// depends on the two prices alone.
OperacaoHistorico operacao(const QString& ticker, double entrada, double saida,
                           const QString& motivo, const QString& disciplina) {
    return OperacaoHistorico(ticker, entrada, saida, 10, motivo, disciplina,
                             QStringLiteral("01/12/2025"));
}

}  // namespace

class TesteTextosCompartilhamento : public QObject {
    Q_OBJECT

  private slots:
    // Without a quote the entry price stands in for the current one, so the result is 0%, written
    // with a plus sign and marked green.
    void umaPosicaoSemCotacao() {
        const QString t = textoCompartilharCarteira(
            {AtivoCarteira(QStringLiteral("PETR4.SA"), 40, 100, 38, 44)}, {}, kPagina);
        QCOMPARE(t, u("💼 *Minha Carteira — Lumetra Invest*\n"
                      "📊 Resultado Aberto: *+0.00%*\n"
                      "\n"
                      "🟢 *PETR4.SA*: +0.00% (Ent: R$ 40.00 | Atual: R$ 40.00)\n"
                      "\n"
                      "🔍 Acompanhe suas operações no App Lumetra Invest:\n"
                      "https://lumetrainvest.com.br/#app\n"));
    }

    void linhaDaPosicao_data() {
        QTest::addColumn<AtivoCarteira>("ativo");
        QTest::addColumn<Cotacoes>("cotacoes");
        QTest::addColumn<QString>("linha");
        // The numbers are entry price, quantity, stop and target, so this position stops at 38 and
        // reaches its target at 44.
        const AtivoCarteira petr(QStringLiteral("PETR4.SA"), 40, 100, 38, 44);
        const QString p = QStringLiteral("PETR4.SA");
        // (45 - 40) / 40 = 12.50%. At 45 the price is past the target of 44, so the target mark
        // replaces the green one.
        QTest::newRow("no alvo") << petr << Cotacoes{{p, 45}}
                                 << u("🎯 *PETR4.SA*: +12.50% (Ent: R$ 40.00 | Atual: R$ 45.00)");
        QTest::newRow("abaixo do stop")
            << petr << Cotacoes{{p, 37}}
            << u("🛑 *PETR4.SA*: -7.50% (Ent: R$ 40.00 | Atual: R$ 37.00)");
        // 39 is below the entry but above the stop of 38, so the mark is the plain loss and not
        // the stop sign.
        QTest::newRow("em perda") << petr << Cotacoes{{p, 39}}
                                  << u("🔴 *PETR4.SA*: -2.50% (Ent: R$ 40.00 | Atual: R$ 39.00)");
        // The quantity plays no part in the percentage: 10.5 / 200 = 5.25%.
        QTest::newRow("EUA: U$ nos dois preços")
            << AtivoCarteira(QStringLiteral("AAPL"), 200, 5, 190, 230)
            << Cotacoes{{QStringLiteral("AAPL"), 210.5}}
            << u("🟢 *AAPL*: +5.25% (Ent: U$ 200.00 | Atual: U$ 210.50)");
        // At target and at stop at once: the stop mark wins.
        QTest::newRow("alvo e stop")
            << AtivoCarteira(p, 40, 10, 42, 38) << Cotacoes{{p, 40}}
            << u("🛑 *PETR4.SA*: +0.00% (Ent: R$ 40.00 | Atual: R$ 40.00)");
    }
    void linhaDaPosicao() {
        QFETCH(AtivoCarteira, ativo);
        // The alias is needed here, since the comma in QHash<QString, double> would split the
        // macro's arguments.
        QFETCH(Cotacoes, cotacoes);
        QFETCH(QString, linha);
        const QStringList linhas =
            textoCompartilharCarteira({ativo}, cotacoes, kPagina).split('\n');
        QCOMPARE(linhas.value(3), linha);
    }

    void resultadoDaCarteira() {
        const QList<AtivoCarteira> carteira{
            AtivoCarteira(QStringLiteral("PETR4.SA"), 40, 100, 38, 44),
            AtivoCarteira(QStringLiteral("AAPL"), 200, 5, 190, 230)};
        // PETR4 has no quote and counts at its entry, 4000; AAPL falls from 1000 to 500. The
        // balance is 4500 against 5000 invested, hence -10.00%. Reais and dollars are added
        // without conversion.
        QCOMPARE(textoCompartilharCarteira(carteira, {{QStringLiteral("AAPL"), 100}}, kPagina)
                     .split('\n')
                     .value(1),
                 u("📊 Resultado Aberto: *-10.00%*"));
    }

    void historico() {
        const QString sa = QStringLiteral("Segui o plano");
        // The list runs from the most recent trade to the oldest, and the text keeps that order.
        const QList<OperacaoHistorico> h{
            operacao(QStringLiteral("PETR4.SA"), 40, 44, QStringLiteral("ALVO"), sa),
            operacao(QStringLiteral("AAPL"), 200, 190, QStringLiteral("STOP"), sa),
            operacao(QStringLiteral("VALE3.SA"), 60, 60, QStringLiteral("MANUAL"),
                     QStringLiteral("Saí cedo (ansiedade)")),
            operacao(QStringLiteral("NVDA"), 100, 99, QStringLiteral("MANUAL"),
                     QStringLiteral("Entrei atrasado")),
            operacao(QStringLiteral("ITUB4.SA"), 30, 33, QStringLiteral("ALVO"), sa),
            // The sixth most recent is not listed, but counts in the hit rate.
            operacao(QStringLiteral("WEGE3.SA"), 50, 40, QStringLiteral("STOP"),
                     QStringLiteral("Alterei o stop")),
        };
        // Three of six trades are hits: PETR4, ITUB4 and VALE3, whose exit at the entry price
        // counts as a hit and gets the green mark. Without the unlisted sixth trade the rate would
        // be 60%.
        QCOMPARE(textoCompartilharHistorico(h, kPagina),
                 u("📈 *Meu Histórico — Lumetra Invest*\n"
                   "🎯 Taxa de Acerto: *50%* (3/6 operações)\n"
                   "\n"
                   "🟢 *PETR4.SA* (ALVO): +10.00% — Segui o plano\n"
                   "🔴 *AAPL* (STOP): -5.00% — Segui o plano\n"
                   "🟢 *VALE3.SA* (MANUAL): +0.00% — Saí cedo (ansiedade)\n"
                   "🔴 *NVDA* (MANUAL): -1.00% — Entrei atrasado\n"
                   "🟢 *ITUB4.SA* (ALVO): +10.00% — Segui o plano\n"
                   "\n"
                   "🔍 Acompanhe suas operações no App Lumetra Invest:\n"
                   "https://lumetrainvest.com.br/#app\n"));
    }

    // Letters, digits and _ ( ) ! ~ * ' . - stay as they are, the set JavaScript's
    // encodeURIComponent keeps. Everything else in these texts is escaped byte by byte in UTF-8:
    // the emoji takes four escapes, the dash three, a blank becomes %20 and a line break %0A.
    void link() {
        const QString texto = u("💼 *A — B*\nx y_(1)!~'.-");
        QCOMPARE(linkCompartilhamento(QStringLiteral("https://wa.me"), texto),
                 QStringLiteral(
                     "https://wa.me/?text=%F0%9F%92%BC%20*A%20%E2%80%94%20B*%0Ax%20y_(1)!~'.-"));
        // Characters that would end or split the query are escaped.
        QCOMPARE(
            linkCompartilhamento(QStringLiteral("http://127.0.0.1:9"), QStringLiteral("a&b=c#d%")),
            QStringLiteral("http://127.0.0.1:9/?text=a%26b%3Dc%23d%25"));
    }
};

// The link is built and compared as a string, so the test needs neither a window nor the network.
QTEST_GUILESS_MAIN(TesteTextosCompartilhamento)
#include "teste_textos_compartilhamento.moc"
