#include <QtTest>

#include "portfolio/geometria_resultados.h"

using lumetra::GeometriaResultados;
using lumetra::OperacaoHistorico;

namespace {

QString u(const char* utf8) {
    return QString::fromUtf8(utf8);
}

// A trade whose realised amount is `resultado` (one share from 100).
OperacaoHistorico op(double resultado, const char* data) {
    return OperacaoHistorico(u("PETR4.SA"), 100, 100 + resultado, 1, u("MANUAL"),
                             u("Segui o plano"), u(data));
}

// 6 px per character, 10 px high.
QSizeF medir(const QString& t) {
    return QSizeF(6.0 * t.size(), 10);
}

GeometriaResultados geometria(const QList<OperacaoHistorico>& h, QSizeF area = {300, 114}) {
    return lumetra::calcularGeometriaResultados(h, area, medir);
}

}  // namespace

class TesteGeometriaResultados : public QObject {
    Q_OBJECT

  private slots:
    // The series follows the closing dates, whatever the order of the list.
    void ordemPorData_data() {
        QTest::addColumn<QList<OperacaoHistorico>>("historico");  // most recent first
        QTest::addColumn<std::vector<double>>("acumulado");
        QTest::addColumn<QString>("primeira");
        QTest::addColumn<QString>("ultima");
        QTest::newRow("lista em ordem") << QList{op(-5, "10/03/2026"), op(20, "01/03/2026")}
                                        << std::vector<double>{20, 15} << u("01/03/2026")
                                        << u("10/03/2026");
        QTest::newRow("fechada depois com data anterior")
            << QList{op(1, "01/01/2026"), op(2, "05/02/2026"), op(4, "03/02/2025")}
            << std::vector<double>{4, 5, 7} << u("03/02/2025") << u("05/02/2026");
        QTest::newRow("mesma data mantém a ordem de encerramento")
            << QList{op(1, "07/03/2026"), op(2, "07/03/2026")} << std::vector<double>{2, 3}
            << u("07/03/2026") << u("07/03/2026");
        QTest::newRow("data ilegível conta como a mais antiga")
            << QList{op(1, "07/03/2026"), op(2, "")} << std::vector<double>{2, 3} << QString()
            << u("07/03/2026");
    }
    void ordemPorData() {
        QFETCH(QList<OperacaoHistorico>, historico);
        QFETCH(std::vector<double>, acumulado);
        QFETCH(QString, primeira);
        QFETCH(QString, ultima);
        const auto s = lumetra::serieResultados(historico);
        QCOMPARE(s.acumulado, acumulado);
        QCOMPARE(s.primeiraData, primeira);
        QCOMPARE(s.ultimaData, ultima);
    }

    void menosDeDuasOperacoesNaoDesenhaNada() {
        QVERIFY(geometria({}).trechos.empty());
        QVERIFY(geometria({op(10, "01/01/2026")}).trechos.empty());
    }

    // +100 then -300: from zero up to 100, then down through zero to -200. The line is cut where
    // it crosses zero, green before, red after.
    void cruzaOZero() {
        const GeometriaResultados g = geometria({op(-300, "02/01/2026"), op(100, "01/01/2026")});
        // Labels: the final value is 7 characters (42 px) beside a plot of 300 - 42 - 6 = 252;
        // the dates take 10 px and a 4 px gap under a plot of 100.
        QCOMPARE(g.textoFinal, u("-200.00"));
        QVERIFY(!g.valorFinalPositivo);
        QCOMPARE(g.plot, QRectF(0, 0, 252, 100));
        // Scale: from -200 to 100 with 8 % of 300 on each side.
        QCOMPARE(g.topo, 124.0);
        QCOMPARE(g.base, -224.0);
        const double yZero = 100 - 224.0 / 348 * 100;
        QCOMPARE(g.zero, QLineF(0, yZero, 252, yZero));

        QCOMPARE(g.trechos.size(), size_t(2));
        QVERIFY(g.trechos[0].positivo);
        QVERIFY(!g.trechos[1].positivo);
        // Points every 126 px; the crossing a third of the way from 100 to -200.
        const QPointF corte(126 + 126.0 / 3, yZero);
        QCOMPARE(g.trechos[0].pontos,
                 (QList<QPointF>{QPointF(0, yZero), QPointF(126, g.y(100)), corte}));
        QCOMPARE(g.trechos[1].pontos, (QList<QPointF>{corte, QPointF(252, g.y(-200))}));

        QCOMPARE(g.textoPrimeiraData, u("01/01/2026"));
        QCOMPARE(g.rotuloPrimeiraData, QRectF(0, 104, 60, 10));
        QCOMPARE(g.rotuloUltimaData, QRectF(192, 104, 60, 10));
        QCOMPARE(g.rotuloFinal, QRectF(258, g.y(-200) - 5, 42, 10));
    }

    // Touching zero without crossing it starts a new stretch only when the sign changes.
    void tocaOZero_data() {
        QTest::addColumn<QList<OperacaoHistorico>>("historico");
        QTest::addColumn<QList<bool>>("sinais");
        QTest::addColumn<QList<int>>("pontosPorTrecho");
        // Oldest last in each list: 50, 0, -20 and 50, 0, 30.
        QTest::newRow("desce até zero e segue abaixo")
            << QList{op(-20, "03/01/2026"), op(-50, "02/01/2026"), op(50, "01/01/2026")}
            << QList<bool>{true, false} << QList<int>{3, 2};
        QTest::newRow("volta a zero e sobe") << QList{op(30, "03/01/2026"), op(-50, "02/01/2026"),
                                                      op(50, "01/01/2026")}
                                             << QList<bool>{true} << QList<int>{4};
        QTest::newRow("tudo zero") << QList{op(0, "02/01/2026"), op(0, "01/01/2026")}
                                   << QList<bool>{true} << QList<int>{3};
    }
    void tocaOZero() {
        QFETCH(QList<OperacaoHistorico>, historico);
        QFETCH(QList<bool>, sinais);
        QFETCH(QList<int>, pontosPorTrecho);
        const GeometriaResultados g = geometria(historico);
        QList<bool> s;
        QList<int> n;
        for (const auto& t : g.trechos) {
            s << t.positivo;
            n << int(t.pontos.size());
        }
        QCOMPARE(s, sinais);
        QCOMPARE(n, pontosPorTrecho);
    }

    // All at zero: a band of 1 on each side, the line on the middle of the plot.
    void semVariacaoUsaMargemUm() {
        const GeometriaResultados g = geometria({op(0, "02/01/2026"), op(0, "01/01/2026")});
        QCOMPARE(g.topo, 1.0);
        QCOMPARE(g.base, -1.0);
        QCOMPARE(g.zero.y1(), g.plot.height() / 2);
        QCOMPARE(g.textoFinal, u("+0.00"));
    }

    // The final value's label stays inside the plot's height at the very top.
    void rotuloFinalDentroDaArea() {
        const GeometriaResultados g = geometria({op(10, "02/01/2026"), op(10, "01/01/2026")},
                                                QSizeF(200, 40));
        QCOMPARE(g.rotuloFinal.top(), 0.0);
        QVERIFY(g.rotuloFinal.right() <= 200);
    }
};

QTEST_GUILESS_MAIN(TesteGeometriaResultados)
#include "teste_geometria_resultados.moc"
