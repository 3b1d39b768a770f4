// What the portfolio tab derives from the journal: position cards and totals, the close rules,
// closed-trade cards and the performance summary.

#include <QtTest>

#include "platform/formatacao.h"
#include "portfolio/desempenho_historico.h"
#include "portfolio/encerramento.h"
#include "portfolio/valores_posicao.h"

using namespace lumetra;

// Checks the arithmetic behind the portfolio tab with small positions and trades whose results can
// be worked out by hand. Positions and a quote hash go through calcularPosicao and
// resumirCarteira; closed trades go through calcularOperacao and resumirHistorico; the tests
// between them cover the reason, price and date used when a position is closed. A missing quote is
// replaced by the entry price for an open position and by the exit price for a closed one. The
// metatype declarations let these types be columns of the data tables.
Q_DECLARE_METATYPE(AtivoCarteira)
Q_DECLARE_METATYPE(OperacaoHistorico)
Q_DECLARE_METATYPE(StatusPosicao)

namespace {

using Cotacoes = QHash<QString, double>;

// The reason is ALVO even for trades that lose money, since the values tested come from the
// prices, the quantity and the note. The defaults keep most rows down to entry, exit and note.
OperacaoHistorico operacao(double entrada, double saida, const QString& disciplina,
                           const QString& ticker = QStringLiteral("PETR4.SA"),
                           double quantidade = 100) {
    return OperacaoHistorico(ticker, entrada, saida, quantidade, QStringLiteral("ALVO"), disciplina,
                             QStringLiteral("01/12/2025"));
}

// A trade counts as in the plan only when its note equals this text exactly; the lower-case "segui
// o plano" further down falls outside.
const QString kNoPlano = QStringLiteral("Segui o plano");
const QString kCedo = QStringLiteral("Saí cedo (ansiedade)");

}  // namespace

class TesteValoresCarteira : public QObject {
    Q_OBJECT

  private slots:
    void posicao_data() {
        QTest::addColumn<AtivoCarteira>("ativo");
        QTest::addColumn<Cotacoes>("cotacoes");
        QTest::addColumn<double>("atual");
        QTest::addColumn<double>("pct");
        QTest::addColumn<double>("valor");
        QTest::addColumn<StatusPosicao>("status");
        QTest::addColumn<bool>("noAlvo");
        QTest::addColumn<bool>("noStop");
        QTest::addColumn<double>("progresso");
        // Entry 40, 100 shares, stop 38, target 44. Progress is the way from stop to target, so
        // the entry itself lies at (40 - 38) / (44 - 38) = 1/3.
        const AtivoCarteira petr(QStringLiteral("PETR4.SA"), 40, 100, 38, 44);
        const QString p = QStringLiteral("PETR4.SA");
        // The hash holds a quote for another ticker, so the lookup misses and the entry price is
        // used, which gives no gain and no loss.
        QTest::newRow("sem cotação: a entrada")
            << petr << Cotacoes{{QStringLiteral("VALE3.SA"), 1}} << 40.0 << 0.0 << 0.0
            << StatusPosicao::EmAndamento << false << false << 1.0 / 3;
        // The raw progress would be 7 / 6; it is capped at 1 so the bar cannot overflow.
        QTest::newRow("45: no alvo") << petr << Cotacoes{{p, 45}} << 45.0 << 12.5 << 500.0
                                     << StatusPosicao::NoAlvo << true << false << 1.0;
        // The stop is inclusive: a price equal to it already counts as stopped. The loss is (38 -
        // 40) × 100 = -200.
        QTest::newRow("38: no stop") << petr << Cotacoes{{p, 38}} << 38.0 << -5.0 << -200.0
                                     << StatusPosicao::NoStop << false << true << 0.0;
        QTest::newRow("44 exato: alvo") << petr << Cotacoes{{p, 44}} << 44.0 << 10.0 << 400.0
                                        << StatusPosicao::NoAlvo << true << false << 1.0;
        // The raw progress would be -8 / 6 and is held at 0.
        QTest::newRow("abaixo do stop: progresso 0")
            << petr << Cotacoes{{p, 30}} << 30.0 << -25.0 << -1000.0 << StatusPosicao::NoStop
            << false << true << 0.0;
        // Stop above target, price between them: both at once, the target wins the status.
        QTest::newRow("stop acima do alvo")
            << AtivoCarteira(p, 40, 10, 42, 38) << Cotacoes{{p, 40}} << 40.0 << 0.0 << 0.0
            << StatusPosicao::NoAlvo << true << true << 0.0;
        // With stop and target equal the span is 0 and the division has no answer, so the bar is
        // set to one half. The reversed span of the row before gives 0 instead.
        QTest::newRow("stop igual ao alvo: meia barra")
            << AtivoCarteira(p, 40, 10, 40, 40) << Cotacoes{{p, 41}} << 41.0 << 2.5 << 10.0
            << StatusPosicao::NoAlvo << true << false << 0.5;
        // An entry of 0 would divide by zero, so the percentage is defined as 0, while the value
        // still counts: (5 - 0) × 10 = 50.
        QTest::newRow("entrada 0: 0%") << AtivoCarteira(QStringLiteral("AAPL"), 0, 10, 0, 0)
                                       << Cotacoes{{QStringLiteral("AAPL"), 5}} << 5.0 << 0.0
                                       << 50.0 << StatusPosicao::NoAlvo << true << false << 0.5;
        // Quantities may be fractional: 2 × 2.5 = 5. The progress is 4 / 6.
        QTest::newRow("2,5 ações")
            << AtivoCarteira(p, 40, 2.5, 38, 44) << Cotacoes{{p, 42}} << 42.0 << 5.0 << 5.0
            << StatusPosicao::EmAndamento << false << false << 2.0 / 3;
    }
    void posicao() {
        QFETCH(AtivoCarteira, ativo);
        QFETCH(Cotacoes, cotacoes);
        const ValoresPosicao v = calcularPosicao(ativo, cotacoes);
        // QTEST compares with the column of that name in the current row, so these names must
        // match the ones given to addColumn.
        QTEST(v.atual, "atual");
        QTEST(v.resultadoPct, "pct");
        QTEST(v.resultadoValor, "valor");
        QTEST(v.status, "status");
        QTEST(v.noAlvo, "noAlvo");
        QTEST(v.noStop, "noStop");
        QFETCH(double, progresso);
        // An absolute tolerance is used because the expected progress can be 0, where Qt's
        // relative comparison would demand an exact match.
        QVERIFY2(qAbs(v.progresso - progresso) < 1e-12, qPrintable(QString::number(v.progresso)));
    }

    // The quotes are empty because the currency comes from the ticker alone.
    void moedaPorMercado() {
        QCOMPARE(calcularPosicao(AtivoCarteira(QStringLiteral("PETR4.SA"), 1, 1, 0, 2), {}).moeda,
                 QStringLiteral("R$"));
        QCOMPARE(calcularPosicao(AtivoCarteira(QStringLiteral("AAPL"), 1, 1, 0, 2), {}).moeda,
                 QStringLiteral("U$"));
    }

    void resumoCarteira() {
        // R$ and U$ amounts are added as plain numbers.
        const QList<AtivoCarteira> carteira{
            AtivoCarteira(QStringLiteral("PETR4.SA"), 40, 100, 38, 44),
            AtivoCarteira(QStringLiteral("AAPL"), 200, 5, 190, 230)};
        // AAPL has no quote and counts at its entry: 45 × 100 + 200 × 5 = 5500. Against 5000
        // invested that is a gain of 10%.
        ResumoCarteira r = resumirCarteira(carteira, {{QStringLiteral("PETR4.SA"), 45}});
        QCOMPARE(r.investido, 5000.0);
        QCOMPARE(r.saldo, 5500.0);
        QCOMPARE(r.resultadoPct, 10.0);
        QVERIFY(r.positivo());
        // Now PETR4 is the one without a quote: 4000 + 100 × 5 = 4500.
        r = resumirCarteira(carteira, {{QStringLiteral("AAPL"), 100}});
        QCOMPARE(r.saldo, 4500.0);
        QCOMPARE(r.resultadoPct, -10.0);
        QVERIFY(!r.positivo());
        // Nothing invested (entry prices 0): the percentage is 0, the balance still counts.
        r = resumirCarteira({AtivoCarteira(QStringLiteral("X"), 0, 10, 0, 0)},
                            {{QStringLiteral("X"), 3}});
        QCOMPARE(r.resultadoPct, 0.0);
        QCOMPARE(r.saldo, 30.0);
        // An empty portfolio also has nothing invested and must give 0, not the NaN of 0 / 0.
        QCOMPARE(resumirCarteira({}, {}).resultadoPct, 0.0);
    }

    void comSinal_data() {
        QTest::addColumn<double>("valor");
        QTest::addColumn<int>("casas");
        QTest::addColumn<QString>("texto");
        // Zero takes a plus sign, in line with a result at the entry price not being shown as a
        // loss.
        QTest::newRow("zero") << 0.0 << 2 << QStringLiteral("+0.00");
        QTest::newRow("positivo") << 12.5 << 2 << QStringLiteral("+12.50");
        QTest::newRow("negativo") << -5.0 << 2 << QStringLiteral("-5.00");
        QTest::newRow("sem casas") << 66.666 << 0 << QStringLiteral("+67");
    }
    void comSinal() {
        QFETCH(double, valor);
        QFETCH(int, casas);
        // The slot hides the free function of the same name, hence the prefix.
        QTEST(lumetra::comSinal(valor, casas), "texto");
    }

    // Both limits are inclusive: 44 is ALVO and 38 is STOP. A price strictly between them gives
    // MANUAL.
    void motivo_data() {
        QTest::addColumn<double>("atual");
        QTest::addColumn<QString>("motivo");
        QTest::newRow("45") << 45.0 << QStringLiteral("ALVO");
        QTest::newRow("44 exato") << 44.0 << QStringLiteral("ALVO");
        QTest::newRow("37") << 37.0 << QStringLiteral("STOP");
        QTest::newRow("38 exato") << 38.0 << QStringLiteral("STOP");
        QTest::newRow("40") << 40.0 << QStringLiteral("MANUAL");
    }
    void motivo() {
        QFETCH(double, atual);
        QTEST(motivoEncerramento(AtivoCarteira(QStringLiteral("PETR4.SA"), 40, 100, 38, 44), atual),
              "motivo");
    }

    void precoSaida_data() {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<double>("esperado");
        // Current price 45.678 when the dialog opened.
        QTest::newRow("vírgula") << QStringLiteral("41,5") << 41.5;
        // The typed text wins even when it is just the rounded form of the current price, so the
        // trade closes at 45.68 and not at 45.678.
        QTest::newRow("proposto arredondado") << QStringLiteral("45.68") << 45.68;
        // An empty field falls back to the price passed in, with all its decimals.
        QTest::newRow("vazio: atual sem arredondar") << QString() << 45.678;
        QTest::newRow("ilegível") << QStringLiteral("abc") << 45.678;
        // The number is too large for a double. Without the fallback an infinite price could enter
        // the journal and spoil every sum.
        QTest::newRow("não finito") << QStringLiteral("1e999") << 45.678;
        // Zero is a readable number and is kept; the fallback is for unreadable text, not for
        // unlikely prices. The negative row below follows the same rule.
        QTest::newRow("zero") << QStringLiteral("0") << 0.0;
        QTest::newRow("negativo com espaços") << QStringLiteral("  -3,25 ") << -3.25;
    }
    void precoSaida() {
        QFETCH(QString, texto);
        QTEST(precoSaidaDigitado(texto, 45.678), "esperado");
    }

    void data() {
        QCOMPARE(dataEncerramento(QDate(2025, 12, 1)), QStringLiteral("01/12/2025"));
        QCOMPARE(dataEncerramento(QDate(2026, 3, 7)), QStringLiteral("07/03/2026"));
        // Day and month are padded to two digits, but a year below 1000 is written without a
        // leading zero.
        QCOMPARE(dataEncerramento(QDate(987, 11, 23)), QStringLiteral("23/11/987"));
    }

    void valoresOperacao_data() {
        QTest::addColumn<OperacaoHistorico>("op");
        QTest::addColumn<Cotacoes>("cotacoes");
        QTest::addColumn<double>("realizadoPct");
        QTest::addColumn<double>("realizadoValor");
        QTest::addColumn<double>("hoje");
        QTest::addColumn<double>("mantidoPct");
        QTest::addColumn<bool>("boaSaida");
        QTest::addColumn<bool>("acerto");
        // The sale at 44 realises 10%, or 400 on 100 shares; the next three rows vary just the
        // price of today.
        const OperacaoHistorico alvo = operacao(40, 44, kNoPlano);
        const QString p = QStringLiteral("PETR4.SA");
        // Holding on would have given (46 - 40) / 40 = 15%, more than the 10% realised, so the
        // exit was not a good one.
        QTest::newRow("hoje 46: subiu mais")
            << alvo << Cotacoes{{p, 46}} << 10.0 << 400.0 << 46.0 << 15.0 << false << true;
        QTest::newRow("hoje 42: boa saída")
            << alvo << Cotacoes{{p, 42}} << 10.0 << 400.0 << 42.0 << 5.0 << true << true;
        // Today's price falls back to the exit price. Equality counts as a good exit, so a missing
        // quote never makes a sale look bad.
        QTest::newRow("sem cotação: a saída, boa saída")
            << alvo << Cotacoes{} << 10.0 << 400.0 << 44.0 << 10.0 << true << true;
        // Selling at the entry price is a hit, although nothing was gained.
        QTest::newRow("saída na entrada: acerto") << operacao(40, 40, kNoPlano) << Cotacoes{{p, 41}}
                                                  << 0.0 << 0.0 << 41.0 << 2.5 << false << true;
        // A loss can still be a good exit: at 35 today, holding would have cost 12.5% instead of
        // 7.5%.
        QTest::newRow("perda") << operacao(40, 37, kCedo) << Cotacoes{{p, 35}} << -7.5 << -300.0
                               << 35.0 << -12.5 << true << false;
        // Both percentages are 0 here, yet the exit is not good because 6 is above 5: the prices
        // are compared, not the percentages.
        QTest::newRow("entrada 0: percentuais 0") << operacao(0, 5, kNoPlano) << Cotacoes{{p, 6}}
                                                  << 0.0 << 500.0 << 6.0 << 0.0 << false << true;
    }
    void valoresOperacao() {
        QFETCH(OperacaoHistorico, op);
        QFETCH(Cotacoes, cotacoes);
        const ValoresOperacao v = calcularOperacao(op, cotacoes);
        QTEST(v.realizadoPct, "realizadoPct");
        QTEST(v.realizadoValor, "realizadoValor");
        QTEST(v.precoHoje, "hoje");
        QTEST(v.mantidoPct, "mantidoPct");
        QTEST(v.boaSaida, "boaSaida");
        QTEST(v.acerto, "acerto");
        // The history text and the summary need the same notion of a hit, so the standalone check
        // must agree with the card.
        QCOMPARE(ehAcerto(op), v.acerto);
    }

    void resumoHistorico_data() {
        QTest::addColumn<QList<OperacaoHistorico>>("historico");
        QTest::addColumn<QString>("taxa");
        QTest::addColumn<int>("acertos");
        QTest::addColumn<double>("noPlano");
        QTest::addColumn<double>("foraPlano");
        QTest::newRow("uma perda e um ganho: 50%")
            << QList{operacao(40, 44, kNoPlano), operacao(40, 38, kCedo)} << QStringLiteral("50")
            << 1 << 400.0 << -200.0;
        // The trade at its entry price counts as a hit, so the rate is 2 / 3. It adds 0 to the
        // amount outside the plan, which leaves the -100 of the third trade.
        QTest::newRow("dois de três: 67%")
            << QList{operacao(40, 44, kNoPlano), operacao(40, 40, kCedo), operacao(40, 39, kCedo)}
            << QStringLiteral("67") << 2 << 400.0 << -100.0;
        // An older or unknown note counts outside the plan; no trade in plan sums to 0.
        QTest::newRow("nota antiga fora do plano")
            << QList{operacao(10, 12, QStringLiteral("segui o plano")),
                     operacao(10, 11, QStringLiteral("Outra coisa"))}
            << QStringLiteral("100") << 2 << 0.0 << 300.0;
        // The gain of 1, the loss of 1 and the flat trade cancel out in the plan's sum. The trade
        // with entry 0 is a hit even though its percentage is 0.
        QTest::newRow("dois de três com entrada 0")
            << QList{operacao(0, 1, kNoPlano, QStringLiteral("AAPL"), 1),
                     operacao(10, 9, kNoPlano, QStringLiteral("AAPL"), 1),
                     operacao(10, 10, kNoPlano, QStringLiteral("AAPL"), 1)}
            << QStringLiteral("67") << 2 << 0.0 << 0.0;
    }
    void resumoHistorico() {
        QFETCH(QList<OperacaoHistorico>, historico);
        const ResumoHistorico r = resumirHistorico(historico);
        // The rate is compared as displayed text, so two thirds can be written as 67 in the table
        // without a long fraction.
        QTEST(formatarNumero(r.taxaAcerto, 0), "taxa");
        QTEST(r.acertos, "acertos");
        QCOMPARE(r.total, historico.size());
        QTEST(r.noPlano, "noPlano");
        QTEST(r.foraPlano, "foraPlano");
    }
};

// Quotes, positions and trades are all built in memory, so the tests need no GUI, journal file or
// network.
QTEST_GUILESS_MAIN(TesteValoresCarteira)
#include "teste_valores_carteira.moc"
