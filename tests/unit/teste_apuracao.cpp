// The ledger's rules on small ledgers worked out by hand, and the exact numbers under them.

#include <QtTest>

#include "portfolio/apuracao.h"
#include "portfolio/decimal.h"

using namespace lumetra;

namespace {

Decimal d(const char* t) {
    return *Decimal::ler(QString::fromLatin1(t));
}

// A ledger in one line per fill, ';' between lines, ledger order:
//   "C 2026-03-02 100 10 5"  buy (date or '?', quantity, price, costs[, broker])
//   "V 2026-03-10 50 13 2.5" sell
//   "D 2026-02-01 2:1"       split (or reverse split, G), new:old
//   "B 2026-02-01 10 5"      bonus (shares received, attributed cost)
QList<Lancamento> razao(const QString& texto) {
    QList<Lancamento> linhas;
    qint64 id = 0;
    for (const QString& linha : texto.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QStringList c = linha.simplified().split(QLatin1Char(' '));
        Lancamento l;
        l.id = ++id;
        l.posicao = 1;
        l.ticker = QStringLiteral("PETR4.SA");
        const QChar tipo = c.at(0).at(0);
        if (c.at(1) != QLatin1String("?")) l.data = QDate::fromString(c.at(1), Qt::ISODate);
        if (tipo == u'C' || tipo == u'V') {
            l.tipo = tipo == u'C' ? TipoLancamento::Compra : TipoLancamento::Venda;
            l.quantidade = Decimal::ler(c.at(2));
            l.preco = Decimal::ler(c.at(3));
            l.custos = Decimal::ler(c.at(4));
            if (c.size() > 5) l.corretora = c.at(5);
        } else if (tipo == u'D' || tipo == u'G') {
            l.tipo = tipo == u'D' ? TipoLancamento::Desdobramento : TipoLancamento::Grupamento;
            const QStringList fator = c.at(2).split(QLatin1Char(':'));
            l.fatorNovas = fator.at(0).toLongLong();
            l.fatorAntigas = fator.at(1).toLongLong();
        } else {
            l.tipo = TipoLancamento::Bonificacao;
            l.quantidade = Decimal::ler(c.at(2));
            l.preco = Decimal::ler(c.at(3));
        }
        linhas.append(l);
    }
    return linhas;
}

}  // namespace

class TesteApuracao : public QObject {
    Q_OBJECT

  private slots:
    void numerosExatos_data() {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<bool>("valido");
        QTest::addColumn<QString>("canonico");
        QTest::newRow("inteiro") << "100" << true << "100";
        QTest::newRow("virgula") << " 36,92 " << true << "36.92";
        QTest::newRow("oito casas") << "0.12345678" << true << "0.12345678";
        QTest::newRow("nove casas") << "0.123456789" << false << "";
        QTest::newRow("negativo") << "-0.5" << true << "-0.5";
        QTest::newRow("agrupado") << "1.234,56" << false << "";
        QTest::newRow("expoente") << "1e3" << false << "";
        QTest::newRow("vazio") << "" << false << "";
        QTest::newRow("fora do alcance") << "99999999999999999999" << false << "";
    }
    void numerosExatos() {
        QFETCH(QString, texto);
        QFETCH(bool, valido);
        QFETCH(QString, canonico);
        const auto lido = Decimal::ler(texto);
        QCOMPARE(lido.has_value(), valido);
        if (valido) QCOMPARE(lido->texto(), canonico);
    }

    void montanteArredondaSoOndeDeve() {
        // A third of 10.00 at 10^-16, halves away from zero; the cent, halves away too.
        const Montante dez = Montante::de(d("10"));
        QCOMPARE(dez.proporcao(d("1"), d("3")).texto(), QStringLiteral("3.3333333333333333"));
        QCOMPARE(dez.proporcao(d("2"), d("3")).texto(), QStringLiteral("6.6666666666666667"));
        QCOMPARE(Montante::de(d("2.345")).textoFixo(2), QStringLiteral("2.35"));
        QCOMPARE(Montante::de(d("-2.345")).textoFixo(2), QStringLiteral("-2.35"));
        QCOMPARE(Montante::de(d("-0.004")).textoFixo(2), QStringLiteral("0.00"));
        QCOMPARE(Montante::de(d("1.015")).centavos(), 102);  // exact: no binary 1.0149999
        // A product the 128-bit value holds exactly, and a proportion whose intermediate does not
        // fit 128 bits.
        const Montante grande = Montante::produto(d("90000000000"), d("90000000000"));
        QCOMPARE(grande.texto(), QStringLiteral("8100000000000000000000"));
        QCOMPARE(grande.proporcao(d("90000000000"), d("90000000000")), grande);
        // 8.1e21 × 9 ÷ 7 = 10414285714285714285714.28571428571428571…: the 17th decimal (1)
        // rounds down; the same negated rounds away from zero alike.
        QCOMPARE(grande.proporcao(d("90000000000"), d("70000000000")).texto(),
                 QStringLiteral("10414285714285714285714.2857142857142857"));
        QCOMPARE((-grande).proporcao(d("90000000000"), d("70000000000")).texto(),
                 QStringLiteral("-10414285714285714285714.2857142857142857"));
        // 8.1e21 × 90000000001 ÷ 90000000000 = 8.1e21 + 9e10, exactly.
        QCOMPARE(grande.proporcao(d("90000000001"), d("90000000000")).texto(),
                 QStringLiteral("8100000000090000000000"));
        QCOMPARE(Montante::ler(grande.texto()), std::optional<Montante>(grande));
        // Older records' reals at their shortest decimal form.
        QCOMPARE(Decimal::deReal(45.678)->texto(), QStringLiteral("45.678"));
        QCOMPARE(Decimal::deReal(40.0)->texto(), QStringLiteral("40"));
        QCOMPARE(Decimal::deReal(0.1 + 0.2)->texto(), QStringLiteral("0.3"));
    }

    // Each row: a ledger, then what is held, its total cost (exact), and each sale's result in
    // the order they applied (exact, '|' between), and how many lines were refused.
    void razoes_data() {
        QTest::addColumn<QString>("linhas");
        QTest::addColumn<QString>("quantidade");
        QTest::addColumn<QString>("custoTotal");
        QTest::addColumn<QString>("resultados");
        QTest::addColumn<int>("erros");

        // 100 × 10 + 5 = 1005; + 100 × 12 + 5 = 2210 for 200 (average 11.05). Selling 50 at 13
        // with 2.50 of costs removes 2210 × 50 ÷ 200 = 552.50: result 650 − 2.50 − 552.50 = 95;
        // 150 left costing 1657.50, still 11.05 each.
        QTest::newRow("duas compras e venda parcial")
            << "C 2026-03-02 100 10 5; C 2026-03-05 100 12 5; V 2026-03-10 50 13 2.5"
            << "150"
            << "1657.5"
            << "95" << 0;
        // 3 × 10 + 1 = 31. Selling 1 removes 31 ÷ 3 = 10.3333333333333333 (result 11 − that);
        // selling the last 2 removes all that is left, 20.6666666666666667: nothing remains, and
        // the two results add up to exactly 35 − 31 = 4.
        QTest::newRow("vender tudo zera o custo")
            << "C 2026-03-02 3 10 1; V 2026-03-03 1 11 0; V 2026-03-04 2 12 0"
            << "0"
            << "0"
            << "0.6666666666666667|3.3333333333333333" << 0;
        // 100 at 30 = 3000; 2:1 gives 200 at the same 3000 (15 each).
        QTest::newRow("desdobramento 2:1") << "C 2026-01-10 100 30 0; D 2026-02-01 2:1"
                                           << "200"
                                           << "3000"
                                           << "" << 0;
        // 15 at 2 = 30; 1:10 gives 1.5 shares costing 30. The half share is sold at 25: removes
        // 30 × 0.5 ÷ 1.5 = 10, result 12.50 − 10 = 2.50; one share left costing 20.
        QTest::newRow("grupamento 1:10 com fração")
            << "C 2026-01-10 15 2 0; G 2026-02-01 1:10; V 2026-02-05 0.5 25 0"
            << "1"
            << "20"
            << "2.5" << 0;
        // 100 at 20 = 2000; 10 shares received at an attributed 5.00: 110 costing 2050.
        QTest::newRow("bonificação com custo atribuído")
            << "C 2026-01-10 100 20 0; B 2026-03-01 10 5"
            << "110"
            << "2050"
            << "" << 0;
        // 150 sold of 100 held: refused, nothing moves.
        QTest::newRow("venda maior que a posição") << "C 2026-01-10 100 20 0; V 2026-01-12 150 21 0"
                                                   << "100"
                                                   << "2000"
                                                   << "" << 1;
        // The split on the sale's date applies first, whatever the ledger's order: 200 held,
        // 150 sold at 16 remove 3000 × 150 ÷ 200 = 2250, result 2400 − 2250 = 150.
        QTest::newRow("venda no dia do desdobramento")
            << "C 2026-01-10 100 30 0; V 2026-02-01 150 16 0; D 2026-02-01 2:1"
            << "50"
            << "750"
            << "150" << 0;
        // 50 held at 9 (450). On one day at one broker: buy 100 at 10 (costs 2), sell 100 at 11
        // (costs 2): a day trade, 100 × (11 − 10) − 2 − 2 = 96; the average is not touched.
        QTest::newRow("day trade não toca o médio")
            << "C 2026-01-10 50 9 0; C 2026-02-01 100 10 2; V 2026-02-01 100 11 2"
            << "50"
            << "450"
            << "96" << 0;
        // The sale comes first in the day, with nothing held: still paired, 100 × (12 − 10) = 200.
        QTest::newRow("day trade começando pela venda")
            << "V 2026-02-01 100 12 0; C 2026-02-01 100 10 0"
            << "0"
            << "0"
            << "200" << 0;
        // Buy 300 at 10 (costs 3), sell 100 at 12 (costs 1): 100 paired, 100 × 2 − 1 (the buy's
        // costs × 100 ÷ 300) − 1 = 198; the other 200 enter at 2000 + 2 of costs.
        QTest::newRow("pareamento parcial") << "C 2026-02-01 300 10 3; V 2026-02-01 100 12 1"
                                            << "200"
                                            << "2002"
                                            << "198" << 0;
        // Other brokers are other days' trades: the sale at XP is an ordinary sale against the
        // average of the buy at BTG. 100 × 12 − 100 × 10 = 200, and nothing is left.
        QTest::newRow("corretoras diferentes não pareiam")
            << "C 2026-02-01 100 10 0 BTG; V 2026-02-01 100 12 0 XP"
            << "0"
            << "0"
            << "200" << 0;
        // Unknown dates apply before everything else: the buy of unknown date, entered last,
        // is what the dated sale sells.
        QTest::newRow("data desconhecida antes de tudo") << "V 2026-02-01 10 12 0; C ? 10 10 0"
                                                         << "0"
                                                         << "0"
                                                         << "20" << 0;
    }
    void razoes() {
        QFETCH(QString, linhas);
        QFETCH(QString, quantidade);
        QFETCH(QString, custoTotal);
        QFETCH(QString, resultados);
        QFETCH(int, erros);
        const Apuracao a = apurar(razao(linhas));
        QCOMPARE(a.quantidade.texto(), quantidade);
        QCOMPARE(a.custoTotal.texto(), custoTotal);
        QStringList r;
        for (const ResultadoVenda& v : a.vendas) r << v.resultado().texto();
        QCOMPARE(r.join(QLatin1Char('|')), resultados);
        QCOMPARE(a.erros.size(), erros);
    }

    void medioEhExatoEMostradoAoCentavo() {
        // 2050 ÷ 110 = 18.63636363…: kept to 10^-16 (the 17th decimal, 6, rounds up), shown 18.64.
        const Apuracao a =
            apurar(razao(QStringLiteral("C 2026-01-10 100 20 0; B 2026-03-01 10 5")));
        QCOMPARE(a.precoMedio().texto(), QStringLiteral("18.6363636363636364"));
        QCOMPARE(a.precoMedio().textoFixo(2), QStringLiteral("18.64"));
    }

    void bonificacaoRepartidaEntrePosicoes() {
        // Two positions of one ticker hold 100 and 300; 40 shares received go 10 and 30.
        const QList<Lancamento> linhas = razao(
            QStringLiteral("C 2026-01-10 100 20 0; C 2026-01-11 300 20 0; B 2026-03-01 40 5"));
        const Apuracao ticker = apurar(linhas);
        QCOMPARE(ticker.quantidade.texto(), QStringLiteral("440"));
        const Apuracao primeira =
            apurar({linhas[0], linhas[2]}, std::nullopt, &ticker.quantidadeAntesDaBonificacao);
        const Apuracao segunda =
            apurar({linhas[1], linhas[2]}, std::nullopt, &ticker.quantidadeAntesDaBonificacao);
        QCOMPARE(primeira.quantidade.texto(), QStringLiteral("110"));
        QCOMPARE(segunda.quantidade.texto(), QStringLiteral("330"));
        QCOMPARE(segunda.custoTotal.texto(), QStringLiteral("6150"));
    }

    void ateUmaDataDeixaOResto() {
        const Apuracao a =
            apurar(razao(QStringLiteral("C 2026-01-10 100 20 0; C 2027-01-02 50 20 0")),
                   QDate(2026, 12, 31));
        QCOMPARE(a.quantidade.texto(), QStringLiteral("100"));
    }
};

QTEST_GUILESS_MAIN(TesteApuracao)
#include "teste_apuracao.moc"
