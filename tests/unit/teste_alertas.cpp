// Position alert rule: a known price at or beyond the target, or else at or below the stop.

#include <QtTest>

#include "portfolio/alertas.h"

using namespace lumetra;

// Checks the alert rule for one position and the count over a portfolio, calling both with
// hand-made positions and price maps keyed by ticker. Qt Test runs emAlerta once for each row of
// emAlerta_data, pairing the two by name, while totalContaCadaPosicao keeps its cases inline.
class TesteAlertas : public QObject {
    Q_OBJECT

  private slots:
    void emAlerta_data() {
        QTest::addColumn<bool>("temPreco");
        QTest::addColumn<double>("preco");
        QTest::addColumn<bool>("esperado");
        // Position: stop 38, target 44.
        QTest::newRow("sem cotação") << false << 0.0 << false;
        QTest::newRow("entre stop e alvo") << true << 40.0 << false;
        QTest::newRow("no alvo") << true << 44.0 << true;
        QTest::newRow("acima do alvo") << true << 50.0 << true;
        QTest::newRow("no stop") << true << 38.0 << true;
        QTest::newRow("abaixo do stop") << true << 30.0 << true;
        QTest::newRow("logo acima do stop") << true << 38.01 << false;
    }

    void emAlerta() {
        QFETCH(bool, temPreco);
        QFETCH(double, preco);
        QFETCH(bool, esperado);
        const AtivoCarteira ativo(QStringLiteral("PETR4.SA"), 40, 100, 38, 44);
        // Another ticker is always quoted, so the row without a price tests a failed lookup in a
        // filled map, not an empty map.
        QHash<QString, double> cotacoes{{QStringLiteral("VALE3.SA"), 1.0}};
        if (temPreco) cotacoes.insert(QStringLiteral("PETR4.SA"), preco);
        // The qualifier is needed: inside the class, plain emAlerta names this test slot.
        QCOMPARE(lumetra::emAlerta(ativo, cotacoes), esperado);
    }

    void totalContaCadaPosicao() {
        const QList<AtivoCarteira> carteira{
            AtivoCarteira(QStringLiteral("PETR4.SA"), 40, 100, 38, 44),
            AtivoCarteira(QStringLiteral("PETR4.SA"), 30, 10, 25, 41),
            AtivoCarteira(QStringLiteral("AAPL"), 200, 5, 190, 230),
        };
        // The same ticker in two positions: judged position by position.
        QCOMPARE(totalAlertas(carteira, {{QStringLiteral("PETR4.SA"), 42.0}}), 1);
        // 45 passes both PETR4.SA targets, 44 and 41, and 180 is under the AAPL stop of 190: 2 + 1
        // = 3.
        QCOMPARE(totalAlertas(carteira, {{QStringLiteral("PETR4.SA"), 45.0},
                                         {QStringLiteral("AAPL"), 180.0}}),
                 3);
        QCOMPARE(totalAlertas(carteira, {}), 0);
    }
};

QTEST_MAIN(TesteAlertas)
#include "teste_alertas.moc"
