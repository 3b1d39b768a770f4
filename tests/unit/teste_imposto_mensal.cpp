// The monthly tax on B3 sales on small ledgers, each worked out by hand beside its row.

#include <QtTest>

#include "portfolio/ajustes_imposto.h"
#include "tax/calendario_bancario.h"
#include "tax/classe_ticker.h"
#include "tax/imposto_mensal.h"

using namespace lumetra;
using namespace lumetra::imposto;

namespace {

// A ledger in one line per fill, ';' between lines, ledger order:
//   "C PETR4 2026-03-02 100 10 5"          buy: ticker (B3 code or a full symbol), date or '?',
//                                          quantity, price, costs ('-' when unknown)
//   "V PETR4 2026-03-10 50 13 2.5 @XP r=0" sell, at broker XP, with 0.00 of tax withheld recorded
QList<Lancamento> razao(const QString& texto) {
    QList<Lancamento> linhas;
    qint64 id = 0;
    for (const QString& linha : texto.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QStringList c = linha.simplified().split(QLatin1Char(' '));
        Lancamento l;
        l.id = ++id;
        l.posicao = 1;
        l.ticker = c.at(1).contains(QLatin1Char('.')) || c.at(1) == QLatin1String("AAPL")
                       ? c.at(1)
                       : c.at(1) + QStringLiteral(".SA");
        l.tipo = c.at(0) == QLatin1String("C") ? TipoLancamento::Compra : TipoLancamento::Venda;
        if (c.at(2) != QLatin1String("?")) l.data = QDate::fromString(c.at(2), Qt::ISODate);
        l.quantidade = Decimal::ler(c.at(3));
        l.preco = Decimal::ler(c.at(4));
        if (c.at(5) != QLatin1String("-")) l.custos = Decimal::ler(c.at(5));
        for (qsizetype k = 6; k < c.size(); ++k) {
            if (c.at(k).startsWith(QLatin1Char('@'))) l.corretora = c.at(k).mid(1);
            if (c.at(k).startsWith(QLatin1String("r="))) l.impostoRetido = Decimal::ler(c.at(k).mid(2));
        }
        linhas.append(l);
    }
    return linhas;
}

// "pc=500 pd=0 pf=0 KNRI11=FII": opening losses and classes.
AjustesImposto ajustes(const QString& texto) {
    AjustesImposto a;
    for (const QString& par : texto.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QString chave = par.section(QLatin1Char('='), 0, 0);
        const QString valor = par.section(QLatin1Char('='), 1);
        if (chave == QLatin1String("pc"))
            a.prejuizoComum = *Decimal::ler(valor);
        else if (chave == QLatin1String("pd"))
            a.prejuizoDayTrade = *Decimal::ler(valor);
        else if (chave == QLatin1String("pf"))
            a.prejuizoFii = *Decimal::ler(valor);
        else
            a.classes.insert(chave + QStringLiteral(".SA"), *classeDeNome(valor));
    }
    return a;
}

// A month's field by its JSON name, exact ("-" for no DARF; "valor@vencimento" for one).
QString campo(const MesImposto& m, const QString& nome) {
    const QHash<QString, Montante> valores{
        {QStringLiteral("vendasAcoes"), m.vendasAcoes},
        {QStringLiteral("isento"), m.isento},
        {QStringLiteral("resultadoComum"), m.resultadoComum},
        {QStringLiteral("resultadoDayTrade"), m.resultadoDayTrade},
        {QStringLiteral("resultadoFii"), m.resultadoFii},
        {QStringLiteral("prejuizoComum"), m.prejuizoComum},
        {QStringLiteral("prejuizoDayTrade"), m.prejuizoDayTrade},
        {QStringLiteral("prejuizoFii"), m.prejuizoFii},
        {QStringLiteral("impostoComum"), m.impostoComum},
        {QStringLiteral("impostoDayTrade"), m.impostoDayTrade},
        {QStringLiteral("impostoFii"), m.impostoFii},
        {QStringLiteral("irrf"), m.irrf},
        {QStringLiteral("irrfCompensar"), m.irrfCompensar},
        {QStringLiteral("devido"), m.devido},
        {QStringLiteral("acumulado"), m.acumulado},
    };
    if (nome == QLatin1String("darf"))
        return m.darf ? m.darf->valor.texto() + QLatin1Char('@') +
                            m.darf->vencimento.toString(Qt::ISODate)
                      : QStringLiteral("-");
    if (!valores.contains(nome)) return QStringLiteral("campo desconhecido ") + nome;
    return valores.value(nome).texto();
}

}  // namespace

class TesteImpostoMensal : public QObject {
    Q_OBJECT

  private slots:
    void classes_data() {
        QTest::addColumn<QString>("ticker");
        QTest::addColumn<QString>("classe");
        QTest::addColumn<bool>("adivinhada");
        QTest::newRow("ação ON") << "VALE3.SA" << "ACAO" << false;
        QTest::newRow("ação PNB") << "USIM6.SA" << "ACAO" << false;
        QTest::newRow("fracionário é a ação") << "PETR4F.SA" << "ACAO" << false;
        QTest::newRow("unit: pode ser FII") << "TAEE11.SA" << "UNIT_ETF" << true;
        QTest::newRow("BDR") << "AAPL34.SA" << "BDR" << false;
        QTest::newRow("BDR 39") << "BIVB39.SA" << "BDR" << false;
        QTest::newRow("final sem regra: sem isenção") << "ABCD9.SA" << "UNIT_ETF" << true;
        QTest::newRow("marcado FII") << "KNRI11.SA" << "FII" << false;
    }
    void classes() {
        QFETCH(QString, ticker);
        QFETCH(QString, classe);
        QFETCH(bool, adivinhada);
        const ClasseDefinida c = classeDoTicker(ticker, ajustes(QStringLiteral("KNRI11=FII")));
        QCOMPARE(nomeClasse(c.classe), classe);
        QCOMPARE(c.adivinhada, adivinhada);
    }

    void vencimentos_data() {
        QTest::addColumn<QDate>("periodo");
        QTest::addColumn<QDate>("vencimento");
        // 30 Apr 2026 is a Thursday.
        QTest::newRow("mês comum") << QDate(2026, 3, 1) << QDate(2026, 4, 30);
        // Easter 2017 was 16 Apr; Carnival Tuesday is 47 days before, 28 Feb, Monday 27 Feb;
        // 26 and 25 are a weekend: Friday 24 Feb.
        QTest::newRow("carnaval") << QDate(2017, 1, 1) << QDate(2017, 2, 24);
        // Easter 2018 was 1 Apr: Good Friday 30 Mar; 31 Mar a Saturday: Thursday 29 Mar.
        QTest::newRow("sexta-feira santa") << QDate(2018, 2, 1) << QDate(2018, 3, 29);
        // Corpus Christi 2018, 60 days after 1 Apr: Thursday 31 May: Wednesday 30 May.
        QTest::newRow("corpus christi") << QDate(2018, 4, 1) << QDate(2018, 5, 30);
        // 31 Dec 2026 is a Thursday, banks closed: Wednesday 30 Dec.
        QTest::newRow("31 de dezembro") << QDate(2026, 11, 1) << QDate(2026, 12, 30);
        // 31 Jan 2026 is a Saturday: Friday 30 Jan; 31 May 2026 a Sunday: Friday 29 May.
        QTest::newRow("fim de semana em janeiro") << QDate(2025, 12, 1) << QDate(2026, 1, 30);
        QTest::newRow("fim de semana em maio") << QDate(2026, 4, 1) << QDate(2026, 5, 29);
    }
    void vencimentos() {
        QFETCH(QDate, periodo);
        QFETCH(QDate, vencimento);
        QCOMPARE(calendario::vencimentoDarf(periodo.year(), periodo.month()), vencimento);
    }

    // Each row: a ledger, the settings, and for one or more months ("yyyy-MM", '|' between) the
    // fields expected, exact. A recorded "r=0" keeps the withholding out of rows about other rules.
    void meses_data() {
        QTest::addColumn<QString>("linhas");
        QTest::addColumn<QString>("ajustes");
        QTest::addColumn<QString>("esperado");

        // Sales 1000 × 15 = 15000 ≤ 20000; gain 15000 − 10000 = 5000, exempt; no tax, and
        // 15000 at one broker is under the R$ 1.00 withholding (0.75).
        QTest::newRow("mês isento com ganho")
            << "C PETR4 2026-03-02 1000 10 0; V PETR4 2026-03-20 1000 15 0"
            << ""
            << "2026-03 vendasAcoes=15000 isento=5000 resultadoComum=0 impostoComum=0 irrf=0 "
               "darf=-";
        // Feb: 1000 × 28 = 28000 > 20000, loss 2000 carried. Mar: 2000 × 13 = 26000 > 20000,
        // gain 26000 − 20000 = 6000, base 6000 − 2000 = 4000, 15 % = 600.00; the DARF is due
        // on 30 Apr.
        QTest::newRow("acima do limite com prejuízo anterior")
            << "C VALE3 2026-02-02 1000 30 0; V VALE3 2026-02-10 1000 28 0 r=0;"
               "C PETR4 2026-03-02 2000 10 0; V PETR4 2026-03-20 2000 13 0 r=0"
            << ""
            << "2026-02 resultadoComum=-2000 prejuizoComum=2000 darf=- |"
               "2026-03 vendasAcoes=26000 isento=0 resultadoComum=6000 prejuizoComum=0 "
               "impostoComum=600 devido=600 darf=600@2026-04-30";
        // 1000 × 9 = 9000 ≤ 20000, loss 1000: not exempt income, carried on top of the 500
        // opened in the settings: 1500.
        QTest::newRow("prejuízo em mês isento é levado")
            << "C PETR4 2026-03-02 1000 10 0; V PETR4 2026-03-20 1000 9 0"
            << "pc=500"
            << "2026-03 isento=0 resultadoComum=-1000 prejuizoComum=1500 impostoComum=0";
        // One day, one broker: buys 100 × 10 (costs 2), 100 × 11 (costs 2); sale 150 × 12
        // (costs 3). In order: 100 of the first buy: 100 × 2 − 2 − 3 × 100/150 = 196; then 50
        // of the second: 50 × 1 − 2 × 50/100 − 3 × 50/150 = 48. 244 at 20 % = 48.80; no share
        // sales counted. (The dearer buy first would give 96 + 98 = 194.)
        QTest::newRow("day trade pareado em ordem")
            << "C PETR4 2026-03-05 100 10 2; C PETR4 2026-03-05 100 11 2;"
               "V PETR4 2026-03-05 150 12 3 r=0"
            << ""
            << "2026-03 vendasAcoes=0 resultadoDayTrade=244 impostoDayTrade=48.8 "
               "darf=48.8@2026-04-30";
        // The sale first in the day, nothing held: 100 × (12 − 10) = 200 day trade, 40.00.
        QTest::newRow("venda antes da compra no dia")
            << "V PETR4 2026-03-05 100 12 0 r=0; C PETR4 2026-03-05 100 10 0"
            << ""
            << "2026-03 vendasAcoes=0 resultadoDayTrade=200 impostoDayTrade=40 devido=40";
        // Buy 300 × 10 (costs 3), sell 100 × 12 (costs 1) the same day: 100 × 2 − 1 − 1 = 198
        // day trade; the other 200 enter at 2000 + 2 = 2002. On the 9th, 200 × 11 = 2200 sold
        // against that: 198 ordinary, exempt (2200 ≤ 20000).
        QTest::newRow("pareamento parcial deixa o resto no médio")
            << "C PETR4 2026-03-05 300 10 3 r=0; V PETR4 2026-03-05 100 12 1;"
               "V PETR4 2026-03-09 200 11 0"
            << ""
            << "2026-03 resultadoDayTrade=198 vendasAcoes=2200 isento=198 impostoDayTrade=39.6";
        // Unit 100 × (35 − 30) = 500 and BDR 100 × (52 − 50) = 200, far under 20000 of sales,
        // still taxed: 700 at 15 % = 105.00; no share sales.
        QTest::newRow("unit e BDR nunca isentos")
            << "C TAEE11 2026-03-02 100 30 0; V TAEE11 2026-03-10 100 35 0 r=0;"
               "C AAPL34 2026-03-02 100 50 0; V AAPL34 2026-03-10 100 52 0 r=0"
            << ""
            << "2026-03 vendasAcoes=0 isento=0 resultadoComum=700 impostoComum=105 devido=105";
        // Shares 1000 × (25 − 30) = −5000 with 25000 of sales; the fund 100 × (160 − 150) =
        // 1000 in its own pool: 20 % = 200.00, untouched by the shares' loss.
        QTest::newRow("FII em conta própria")
            << "C PETR4 2026-03-02 1000 30 0; V PETR4 2026-03-10 1000 25 0 r=0;"
               "C KNRI11 2026-03-02 100 150 0; V KNRI11 2026-03-10 100 160 0 r=0"
            << "KNRI11=FII"
            << "2026-03 resultadoComum=-5000 prejuizoComum=5000 resultadoFii=1000 impostoFii=200 "
               "impostoComum=0 devido=200";
        // XP: 2000 × 15 = 30000 sold, gain 10000, 15 % = 1500.00; withholding estimated
        // 30000 × 0.005 % = 1.50. BTG: a day trade 100 × (62.345 − 60) = 234.50, 20 % = 46.90;
        // 1 % = 2.345, 2.35 (half up). IRRF 3.85; due 1500 + 46.90 − 3.85 = 1543.05.
        QTest::newRow("IRRF estimado")
            << "C PETR4 2026-03-02 2000 10 0 @XP; V PETR4 2026-03-10 2000 15 0 @XP;"
               "C VALE3 2026-03-12 100 60 0 @BTG; V VALE3 2026-03-12 100 62.345 0 @BTG"
            << ""
            << "2026-03 vendasAcoes=30000 impostoComum=1500 impostoDayTrade=46.9 irrf=3.85 "
               "devido=1543.05 darf=1543.05@2026-04-30";
        // As above at XP, the note records 0.50: it replaces the estimate of 1.50 for that
        // broker. 1500 − 0.50 = 1499.50.
        QTest::newRow("IRRF registrado")
            << "C PETR4 2026-03-02 2000 10 0 @XP; V PETR4 2026-03-10 2000 15 0 @XP r=0.5"
            << ""
            << "2026-03 irrf=0.5 devido=1499.5";
        // BDR 400 × 50 = 20000 sold: 0.005 % is exactly 1.00, not above it, so nothing is
        // withheld. Gain 2000, 15 % = 300.00, all due.
        QTest::newRow("IRRF de exatamente R$ 1,00 não retém")
            << "C AAPL34 2026-03-02 400 45 0; V AAPL34 2026-03-10 400 50 0"
            << ""
            << "2026-03 irrf=0 impostoComum=300 devido=300";
        // 400 × 50.0005 = 20000.20: 0.005 % = 1.00001 > 1.00, withheld 1.00. Gain 2000.20,
        // 15 % = 300.03; 299.03 due.
        QTest::newRow("IRRF acima de R$ 1,00 retém")
            << "C AAPL34 2026-03-02 400 45 0; V AAPL34 2026-03-10 400 50.0005 0"
            << ""
            << "2026-03 irrf=1 impostoComum=300.03 devido=299.03";
        // Nov 2025: 5.00 recorded on an exempt sale, no tax: 5 carried. Dec: BDR gain
        // 100 × 0.2 = 20, 15 % = 3.00, paid from the 5: nothing due, 2 left for the annual
        // return. Jan 2026 starts at zero: BDR gain 100, 15.00, all due (by Fri 27 Feb 2026:
        // the 28th is a Saturday).
        QTest::newRow("IRRF que sobra: levado e zerado em janeiro")
            << "C PETR4 2025-11-03 100 10 0; V PETR4 2025-11-10 100 11 0 r=5;"
               "C AAPL34 2025-12-01 100 50 0; V AAPL34 2025-12-05 100 50.2 0 r=0;"
               "C AAPL34 2026-01-05 100 50 0; V AAPL34 2026-01-12 100 51 0 r=0"
            << ""
            << "2025-11 irrf=5 irrfCompensar=5 isento=100 |"
               "2025-12 impostoComum=3 devido=0 irrfCompensar=2 darf=- |"
               "2026-01 irrfCompensar=0 devido=15 darf=15@2026-02-27";
        // Dec 2025: BDR gain 40, 6.00 < 10: accumulates. Jan 2026: gain 30, 4.50;
        // 6 + 4.50 = 10.50 ≥ 10: one DARF of 10.50 in February, nothing left waiting.
        QTest::newRow("menos de R$ 10 acumula entre anos")
            << "C AAPL34 2025-12-01 100 50 0; V AAPL34 2025-12-05 100 50.4 0 r=0;"
               "C AAPL34 2026-01-05 100 50 0; V AAPL34 2026-01-12 100 50.3 0 r=0"
            << ""
            << "2025-12 devido=6 acumulado=6 darf=- |"
               "2026-01 devido=4.5 acumulado=0 darf=10.5@2026-02-27";
        // A loss of 2025 (1000 × −3 with 27000 sold, not exempt) meets a gain of 2026 over the
        // limit: 21000 − 15000 = 6000 − 3000 = 3000, 450.00. Taken from the year before.
        QTest::newRow("prejuízo atravessa o ano")
            << "C VALE3 2025-06-02 1000 30 0; V VALE3 2025-06-10 1000 27 0 r=0;"
               "C PETR4 2026-03-02 1000 15 0; V PETR4 2026-03-20 1000 21 0 r=0"
            << ""
            << "2026-01 prejuizoComum=3000 |"
               "2026-03 resultadoComum=6000 prejuizoComum=0 impostoComum=450";
    }
    void meses() {
        QFETCH(QString, linhas);
        QFETCH(QString, ajustes);
        QFETCH(QString, esperado);
        const QList<Lancamento> razaoTeste = razao(linhas);
        const AjustesImposto a = ::ajustes(ajustes);
        for (const QString& bloco : esperado.split(QLatin1Char('|'))) {
            const QStringList partes = bloco.simplified().split(QLatin1Char(' '));
            const QDate mes = QDate::fromString(partes.at(0) + QStringLiteral("-01"), Qt::ISODate);
            QVERIFY(mes.isValid());
            const ApuracaoAnual ano = apurarAno(razaoTeste, mes.year(), a);
            QCOMPARE(ano.meses.size(), 12);
            const MesImposto& m = ano.meses.at(mes.month() - 1);
            QCOMPARE(m.mes, mes.month());
            for (qsizetype k = 1; k < partes.size(); ++k) {
                const QString nome = partes.at(k).section(QLatin1Char('='), 0, 0);
                const QString valor = partes.at(k).section(QLatin1Char('='), 1);
                QVERIFY2(campo(m, nome) == valor,
                         qPrintable(QStringLiteral("%1 %2: %3, esperado %4")
                                        .arg(partes.at(0), nome, campo(m, nome), valor)));
            }
        }
    }

    // The warnings, the holdings on 31 December and the year's exempt income.
    void avisosEBens() {
        // PETR4: 100 × 10 of unknown date, 200 × 12 in Feb (costs 4), 50 of unknown date sold
        // at 15 (against the unknown-date buy: 750 − 500 = 250, no month), 100 sold in Mar at
        // 14 (costs unknown). Held before Mar: 50 at 500 and 200 at 2404 = 250 costing 2904;
        // the sale removes 2904 × 100/250 = 1161.60: 1400 − 1161.60 = 238.40 exempt. Left 150
        // costing 1742.40. TAEE11: 10 × 100 bought, class guessed. AAPL (not B3): ignored.
        const QList<Lancamento> linhas =
            razao(QStringLiteral("C PETR4 ? 100 10 0; C PETR4 2026-02-02 200 12 4;"
                                 "V PETR4 ? 50 15 0; V PETR4 2026-03-10 100 14 -;"
                                 "C TAEE11 2026-04-01 10 100 0; C AAPL 2026-04-01 10 100 0"));
        const ApuracaoAnual ano = apurarAno(linhas, 2026, {});
        QCOMPARE(ano.avisos.size(), 4);
        QVERIFY(ano.avisos.at(0).startsWith(QStringLiteral("PETR4: 2 lançamento(s) de data desc")));
        QVERIFY(ano.avisos.at(1).contains(QStringLiteral("resultado de R$ 250.00")));
        QVERIFY(ano.avisos.at(2).startsWith(QStringLiteral("TAEE11: classe Unit/ETF")));
        QVERIFY(ano.avisos.at(3).startsWith(QStringLiteral("PETR4: 1 lançamento(s) de 2026 sem")));
        QCOMPARE(ano.meses.at(2).isento.texto(), QStringLiteral("238.4"));
        QCOMPARE(ano.rendimentoIsento.texto(), QStringLiteral("238.4"));
        QCOMPARE(ano.bens.size(), 2);
        QCOMPARE(ano.bens.at(0).ticker, QStringLiteral("PETR4.SA"));
        QCOMPARE(ano.bens.at(0).quantidade.texto(), QStringLiteral("150"));
        QCOMPARE(ano.bens.at(0).custoTotal.texto(), QStringLiteral("1742.4"));
        QCOMPARE(ano.bens.at(1).ticker, QStringLiteral("TAEE11.SA"));
        // Marked a unit by the person: no longer a guess.
        const ApuracaoAnual marcado =
            apurarAno(linhas, 2026, ajustes(QStringLiteral("TAEE11=UNIT_ETF")));
        QCOMPARE(marcado.avisos.size(), 3);
        // A bonus whose cost is still to be given (as B3's extract brings it) says so.
        QList<Lancamento> comBonus = linhas;
        Lancamento bonus;
        bonus.id = 99;
        bonus.ticker = QStringLiteral("TAEE11.SA");
        bonus.tipo = TipoLancamento::Bonificacao;
        bonus.data = QDate(2026, 5, 2);
        bonus.quantidade = Decimal::inteiro(1);
        comBonus << bonus;
        const QStringList avisos =
            apurarAno(comBonus, 2026, ajustes(QStringLiteral("TAEE11=UNIT_ETF"))).avisos;
        QCOMPARE(avisos.size(), 4);
        QVERIFY(avisos.contains(QStringLiteral(
            "TAEE11: bonificação de 02/05/2026 com custo a informar (considerado zero); "
            "informe-o nos lançamentos da posição.")));
    }

    // The closing dialog's what-if: 1000 PETR4 at 10, 500 sold at 30 in March (15000 of sales,
    // gain 10000, exempt).
    void simulacao_data() {
        QTest::addColumn<QString>("quantidade");
        QTest::addColumn<QString>("preco");
        QTest::addColumn<QString>("vendasCom");
        QTest::addColumn<QString>("acrescimo");
        QTest::addColumn<bool>("isenta");
        // 100 × 30 = 3000 more: 18000 ≤ 20000, still exempt.
        QTest::newRow("fica isenta") << "100" << "30" << "18000" << "0" << true;
        // 200 × 30 = 6000 more: 21000 > 20000, the whole month is taxed: gains 10000 + 4000,
        // 15 % = 2100.00, all added by this sale.
        QTest::newRow("passa do limite") << "200" << "30" << "21000" << "2100" << false;
        // 200 × 5 = 1000 more, a loss of 200 × (5 − 10) = −1000: 16000 of sales, the month's
        // gain on shares falls to 9000, still exempt; nothing added.
        QTest::newRow("prejuízo dentro do limite") << "200" << "5" << "16000" << "0" << true;
    }
    void simulacao() {
        QFETCH(QString, quantidade);
        QFETCH(QString, preco);
        QFETCH(QString, vendasCom);
        QFETCH(QString, acrescimo);
        QFETCH(bool, isenta);
        const SimuladorVenda s(
            razao(QStringLiteral("C PETR4 2026-03-02 1000 10 0; V PETR4 2026-03-10 500 30 0 r=0")),
            QStringLiteral("PETR4.SA"), {});
        Lancamento v;
        v.data = QDate(2026, 3, 20);
        v.quantidade = Decimal::ler(quantidade);
        v.preco = Decimal::ler(preco);
        const auto r = s.simular(v);
        QVERIFY(r);
        QCOMPARE(r->vendasAcoesSem.texto(), QStringLiteral("15000"));
        QCOMPARE(r->vendasAcoesCom.texto(), vendasCom);
        QCOMPARE(r->acrescimo().texto(), acrescimo);
        QCOMPARE(r->isenta(), isenta);
        // Outside B3 there is no what-if.
        QVERIFY(!SimuladorVenda({}, QStringLiteral("AAPL"), {}).simular(v));
    }
};

QTEST_GUILESS_MAIN(TesteImpostoMensal)
#include "teste_imposto_mensal.moc"
