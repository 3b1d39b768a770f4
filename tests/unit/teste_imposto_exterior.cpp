// The annual tax on US shares on small ledgers, one row per rule, each worked out by hand beside
// its row.

#include <QtTest>

#include "tax/imposto_exterior.h"

using namespace lumetra;
using namespace lumetra::imposto;

namespace {

// A ledger of AAPL in one line per entry, ';' between lines, ledger order:
//   "C 2024-03-01 10 100 2"   buy: date, quantity, price, costs (dollars)
//   "V 2024-09-02 10 95 1"    sell
//   "S 2024-05-01 4:1"        split, new:old
//   "D 2024-06-03 300 90"     dividend: gross, US tax withheld
QList<Lancamento> razao(const QString& texto) {
    QList<Lancamento> linhas;
    qint64 id = 0;
    for (const QString& linha : texto.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QStringList c = linha.simplified().split(QLatin1Char(' '));
        Lancamento l;
        l.id = ++id;
        l.posicao = 1;
        l.ticker = QStringLiteral("AAPL");
        l.data = QDate::fromString(c.at(1), Qt::ISODate);
        const QString t = c.at(0);
        if (t == QLatin1String("S")) {
            l.tipo = TipoLancamento::Desdobramento;
            l.fatorNovas = c.at(2).section(QLatin1Char(':'), 0, 0).toLongLong();
            l.fatorAntigas = c.at(2).section(QLatin1Char(':'), 1).toLongLong();
        } else if (t == QLatin1String("D")) {
            l.tipo = TipoLancamento::Dividendo;
            l.preco = Decimal::ler(c.at(2));
            l.impostoRetido = Decimal::ler(c.at(3));
        } else {
            l.tipo = t == QLatin1String("C") ? TipoLancamento::Compra : TipoLancamento::Venda;
            l.quantidade = Decimal::ler(c.at(2));
            l.preco = Decimal::ler(c.at(3));
            l.custos = Decimal::ler(c.at(4));
        }
        linhas.append(l);
    }
    return linhas;
}

// "2024-03-01=4.99/5.00": buy and sell rates of a day.
TabelaPtax cotacoes(const QString& texto) {
    TabelaPtax t;
    for (const QString& par : texto.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QStringList taxas = par.section(QLatin1Char('='), 1).split(QLatin1Char('/'));
        t.definir(QDate::fromString(par.section(QLatin1Char('='), 0, 0), Qt::ISODate),
                  {*Decimal::ler(taxas.at(0)), *Decimal::ler(taxas.at(1))});
    }
    return t;
}

QString figuras(const ApuracaoExterior& r) {
    QStringList s;
    const std::pair<const char*, Montante> campos[] = {
        {"ganhos", r.ganhos},       {"dividendos", r.dividendos},
        {"pago", r.impostoPagoExterior}, {"base", r.base},
        {"imposto", r.imposto},     {"credito", r.credito},
        {"devido", r.devido},       {"prejuizo", r.prejuizoCompensar}};
    for (const auto& [nome, valor] : campos)
        s << QStringLiteral("%1=%2").arg(QLatin1String(nome), valor.texto());
    for (const AtivoExterior& a : r.ativos)
        s << QStringLiteral("%1:US$%2").arg(a.ticker, a.resultadoDolares.texto());
    for (const BemExterior& b : r.bens)
        s << QStringLiteral("bem %1 %2 R$%3 US$%4")
                 .arg(b.ticker, b.quantidade.texto(), b.custoReais.texto(), b.custoDolares.texto());
    return s.join(QLatin1Char(' '));
}

const QString kTaxas =
    QStringLiteral("2024-03-01=4.99/5.00 2024-06-03=4.99/5.00 2024-09-02=5.49/5.50");

}  // namespace

class TesteImpostoExterior : public QObject {
    Q_OBJECT

  private slots:
    void regras_data();
    void regras();
    void semCotacao();
};

void TesteImpostoExterior::regras_data() {
    QTest::addColumn<QString>("ledger");
    QTest::addColumn<QString>("prejuizoAnterior");
    QTest::addColumn<QString>("esperado");

    // Bought 10 × 100 + 2 = 1002 dollars at 5.00 = 5010.00; sold 10 × 95 − 1 = 949 dollars at
    // 5.50 = 5219.50. In dollars a loss of 53, in reais a gain of 209.50 (the real fell).
    // 15 % of 209.50 = 31.425, half up 31.43; no US tax, no credit.
    QTest::newRow("ganho em reais com o real em queda")
        << "C 2024-03-01 10 100 2; V 2024-09-02 10 95 1" << "0"
        << "ganhos=209.5 dividendos=0 pago=0 base=209.5 imposto=31.43 credito=0 devido=31.43 "
           "prejuizo=0 AAPL:US$-53";

    // Sale: 10 × 80 = 800 at 5.50 = 4400 less the cost 1000 × 5.00 = 5000: −600. Dividend 300
    // at 5.00 = 1500, no tax withheld. Total 900, base 900, tax 135.00; the loss took 600 of the
    // dividend's base.
    QTest::newRow("prejuízo compensa dividendo")
        << "C 2024-03-01 10 100 0; D 2024-06-03 300 0; V 2024-09-02 10 80 0" << "0"
        << "ganhos=-600 dividendos=1500 pago=0 base=900 imposto=135 credito=0 devido=135 "
           "prejuizo=0 AAPL:US$-200";

    // Gain: 10 × 110 = 1100 at 5.50 = 6050 less 5000 = 1050. Dividend 100 at 5.00 = 500, US tax
    // 30 at the buy rate 4.99 = 149.70. Total 1550, tax 232.50; on the gains alone 15 % of 1050 =
    // 157.50, so the dividend's part is 75.00: the credit is 75.00, not 149.70; due 157.50.
    QTest::newRow("crédito limitado ao imposto do dividendo")
        << "C 2024-03-01 10 100 0; D 2024-06-03 100 30; V 2024-09-02 10 110 0" << "0"
        << "ganhos=1050 dividendos=500 pago=149.7 base=1550 imposto=232.5 credito=75 "
           "devido=157.5 prejuizo=0 AAPL:US$100";

    // Opening loss 1000. Gain 10 × 100 at 5.50 = 5500 − 5000 = 500; dividend 60 at 5.00 = 300,
    // tax 6 × 4.99 = 29.94. Total 800 < 1000: base 0, tax 0, credit 0 (15 % of max(0, 500 −
    // 1000) = 0, so the cap is 0 − 0 = 0); the loss carried is 1000 − 800 = 200.
    QTest::newRow("prejuízo anterior maior que o ano")
        << "C 2024-03-01 10 100 0; D 2024-06-03 60 6; V 2024-09-02 10 100 0" << "1000"
        << "ganhos=500 dividendos=300 pago=29.94 base=0 imposto=0 credito=0 devido=0 "
           "prejuizo=200 AAPL:US$0";

    // Opening loss 200 and a loss in the year: 10 × 90 at 5.00 − 5000 = −500 (both at 5.00).
    // Total −500 < 0: carried 200 − (−500) = 700.
    QTest::newRow("prejuízo do ano soma ao anterior")
        << "C 2024-03-01 10 100 0; V 2024-06-03 10 90 0" << "200"
        << "ganhos=-500 dividendos=0 pago=0 base=0 imposto=0 credito=0 devido=0 prejuizo=700 "
           "AAPL:US$-100";

    // 10 bought at 100 (1000 dollars, 5000 reais); split 4:1 gives 40. Sold 20 × 30 = 600 at
    // 5.50 = 3300 against half the cost (2500): gain 800 (100 in dollars); tax 120.00. Left on
    // 31 December: 20 shares costing 2500 reais, 500 dollars.
    QTest::newRow("desdobramento antes da venda")
        << "C 2024-03-01 10 100 0; S 2024-05-01 4:1; V 2024-09-02 20 30 0" << "0"
        << "ganhos=800 dividendos=0 pago=0 base=800 imposto=120 credito=0 devido=120 "
           "prejuizo=0 AAPL:US$100 bem AAPL 20 R$2500 US$500";
}

void TesteImpostoExterior::regras() {
    QFETCH(QString, ledger);
    QFETCH(QString, prejuizoAnterior);
    QFETCH(QString, esperado);
    const ApuracaoExterior r =
        apurarExterior(razao(ledger), 2024, cotacoes(kTaxas), *Decimal::ler(prejuizoAnterior));
    QCOMPARE(r.avisos, QStringList());
    QCOMPARE(figuras(r), esperado);
}

// A buy on a day with no rate within ten days is left out and named; so is what it leaves the
// sale short of. A dividend of another year and a B3 line are not this year's business.
void TesteImpostoExterior::semCotacao() {
    QList<Lancamento> l = razao(QStringLiteral(
        "C 2024-01-20 10 100 0; C 2024-03-01 5 100 0; V 2024-09-02 10 110 0; D 2023-06-03 9 0"));
    Lancamento b3 = l.first();
    b3.id = 99;
    b3.ticker = QStringLiteral("PETR4.SA");
    l.append(b3);
    const ApuracaoExterior r = apurarExterior(l, 2024, cotacoes(kTaxas), Decimal());
    QCOMPARE(r.avisos,
             (QStringList{QStringLiteral("AAPL: compra de 10 em 20/01/2024 fica de fora: sem "
                                         "cotação PTAX em 20/01/2024 nem nos 10 dias anteriores."),
                          QStringLiteral("Venda de 10 AAPL em 02/09/2024: só há 5 em carteira.")}));
    QCOMPARE(figuras(r), QStringLiteral("ganhos=0 dividendos=0 pago=0 base=0 imposto=0 credito=0 "
                                        "devido=0 prejuizo=0 bem AAPL 5 R$2500 US$500"));
    QCOMPARE(datasNecessarias(l, 2024),
             (QList<QDate>{QDate(2023, 6, 3), QDate(2024, 1, 20), QDate(2024, 3, 1),
                           QDate(2024, 9, 2)}));
}

QTEST_GUILESS_MAIN(TesteImpostoExterior)
#include "teste_imposto_exterior.moc"
