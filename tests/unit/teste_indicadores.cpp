// The numeric routines of the technical signal, against tables worked by hand.

#include <QtTest>
#include <cmath>
#include <vector>

#include "analysis/indicadores.h"

using lumetra::Tendencia;
using Serie = std::vector<double>;

Q_DECLARE_METATYPE(Serie)
Q_DECLARE_METATYPE(std::vector<qint64>)
Q_DECLARE_METATYPE(lumetra::Tendencia)

namespace {

qint64 utc(int ano, int mes, int dia, int h, int min, int s) {
    return QDateTime(QDate(ano, mes, dia), QTime(h, min, s), Qt::UTC).toSecsSinceEpoch();
}

Serie gerar(int n, double (*f)(int)) {
    Serie s;
    for (int i = 0; i < n; ++i) s.push_back(f(i));
    return s;
}

}  // namespace

class TesteIndicadores : public QObject {
    Q_OBJECT

  private slots:
    void mediaExponencial_data();
    void mediaExponencial();
    void estocasticoLento_data();
    void estocasticoLento();
    void semanas_data();
    void semanas();
    void tendencia_data();
    void tendencia();
};

void TesteIndicadores::mediaExponencial_data() {
    QTest::addColumn<Serie>("x");
    QTest::addColumn<int>("periodo");
    QTest::addColumn<Serie>("esperado");

    QTest::newRow("vazia") << Serie{} << 12 << Serie{};
    QTest::newRow("um elemento") << Serie{42.5} << 26 << Serie{42.5};
    // k = 1: the average is the input itself.
    QTest::newRow("p = 1") << Serie{3, -1, 7.25} << 1 << Serie{3, -1, 7.25};
    // k = 0.5, seeded with the first value: 2, (4-2)/2+2, (8-3)/2+3.
    QTest::newRow("p = 3") << Serie{2, 4, 8} << 3 << Serie{2, 3, 5.5};
    // k = 0.25: 8, (4-8)/4+8 = 7, (12-7)/4+7 = 8.25, (0-8.25)/4+8.25 = 6.1875.
    QTest::newRow("p = 7") << Serie{8, 4, 12, 0} << 7 << Serie{8, 7, 8.25, 6.1875};
}

void TesteIndicadores::mediaExponencial() {
    QFETCH(Serie, x);
    QFETCH(int, periodo);
    QFETCH(Serie, esperado);
    QCOMPARE(lumetra::_calcularEmaLista(x, periodo), esperado);
}

void TesteIndicadores::estocasticoLento_data() {
    QTest::addColumn<Serie>("maximas");
    QTest::addColumn<Serie>("minimas");
    QTest::addColumn<Serie>("fechamentos");
    QTest::addColumn<Serie>("esperado");

    QTest::newRow("cinco fechamentos")
        << Serie{5, 5, 5, 5, 5} << Serie{1, 1, 1, 1, 1} << Serie{2, 2, 2, 2, 2} << Serie{};
    QTest::newRow("listas desiguais")
        << Serie{5, 5, 5, 5, 5, 5} << Serie{1, 1, 1, 1, 1} << Serie{2, 2, 2, 2, 2, 2} << Serie{};
    // Raw %K: i=2 (10-8)/(12-8) = 50, i=3 (12-9)/(13-9) = 75, i=4 (11-9)/(13-9) = 50,
    // i=5 (13-10)/(14-10) = 75. Slow: i=4 (50+75+50)/3, i=5 (75+50+75)/3; before that 50.
    QTest::newRow("à mão") << Serie{10, 12, 11, 13, 12, 14} << Serie{8, 9, 9, 10, 10, 11}
                           << Serie{9, 11, 10, 12, 11, 13}
                           << Serie{50, 50, 50, 50, 175.0 / 3, 200.0 / 3};
    // Bars 3 to 5 have no range at all: raw %K at 5 is 50, not a division by zero.
    // Raw: i=2 (4-0)/(8-0) = 50, i=3 (10-2)/(10-2) = 100, i=4 (10-2)/(10-2) = 100, i=5 = 50.
    QTest::newRow("faixa plana") << Serie{8, 6, 4, 10, 10, 10} << Serie{0, 2, 2, 10, 10, 10}
                                 << Serie{2, 3, 4, 10, 10, 10}
                                 << Serie{50, 50, 50, 50, 250.0 / 3, 250.0 / 3};
}

void TesteIndicadores::estocasticoLento() {
    QFETCH(Serie, maximas);
    QFETCH(Serie, minimas);
    QFETCH(Serie, fechamentos);
    QFETCH(Serie, esperado);
    QCOMPARE(lumetra::_calcularEstocasticoLento(maximas, minimas, fechamentos), esperado);
}

void TesteIndicadores::semanas_data() {
    QTest::addColumn<std::vector<qint64>>("tempos");
    QTest::addColumn<Serie>("esperado");  // weekly closes; close i is i + 1

    // 2024-01-05 is a Friday, 2024-01-07 a Sunday, 2024-01-08 a Monday.
    QTest::newRow("domingo 23:59:59 e segunda 00:00:00")
        << std::vector<qint64>{utc(2024, 1, 7, 23, 59, 59), utc(2024, 1, 8, 0, 0, 0)}
        << Serie{1, 2};
    QTest::newRow("sexta e a segunda seguinte")
        << std::vector<qint64>{utc(2024, 1, 5, 20, 0, 0), utc(2024, 1, 8, 13, 0, 0)} << Serie{1, 2};
    QTest::newRow("a semana fica com o último fechamento")
        << std::vector<qint64>{utc(2024, 1, 1, 0, 0, 0), utc(2024, 1, 3, 13, 0, 0),
                               utc(2024, 1, 7, 23, 59, 59), utc(2024, 1, 9, 13, 0, 0),
                               utc(2024, 1, 12, 13, 0, 0)}
        << Serie{3, 5};
    QTest::newRow("semana sem pregão não conta")
        << std::vector<qint64>{utc(2024, 1, 5, 13, 0, 0), utc(2024, 1, 19, 13, 0, 0)}
        << Serie{1, 2};
}

void TesteIndicadores::semanas() {
    QFETCH(std::vector<qint64>, tempos);
    QFETCH(Serie, esperado);
    Serie fechamentos;
    for (size_t i = 0; i < tempos.size(); ++i) fechamentos.push_back(double(i + 1));
    QCOMPARE(lumetra::fechamentosSemanais(fechamentos, tempos), esperado);
}

void TesteIndicadores::tendencia_data() {
    QTest::addColumn<Serie>("semanais");
    QTest::addColumn<Tendencia>("esperada");

    QTest::newRow("alta acelerando")
        << gerar(40, [](int i) { return 100 + 0.1 * i * i; }) << Tendencia::Alta;
    QTest::newRow("queda acelerando")
        << gerar(40, [](int i) { return 200 - 0.1 * i * i; }) << Tendencia::Baixa;
    QTest::newRow("preço constante") << Serie(40, 50.0) << Tendencia::Nenhuma;

    // 40 weeks from 100 up by 2, then 180 to 191, then the one close that leaves the histogram
    // exactly where it was (found by bisection over doubles), while the price is above its EMA13.
    Serie igual;
    for (int i = 0; i < 40; ++i) igual.push_back(100 + 2 * i);
    for (int i = 0; i < 12; ++i) igual.push_back(180 + i);
    igual.push_back(192.32386570193168);
    QTest::newRow("histograma igual, preço acima") << igual << Tendencia::Nenhuma;

    // A fall that stops: the histogram turns up but the price is still under its average.
    Serie parou = gerar(40, [](int i) { return 200 * std::pow(0.97, i); });
    parou.push_back(parou.back());
    QTest::newRow("histograma sobe, preço abaixo") << parou << Tendencia::Nenhuma;
    // A rise that pauses: the histogram turns down with the price still above its average.
    Serie pausa = gerar(40, [](int i) { return 100 * std::pow(1.03, i); });
    pausa.push_back(pausa.back() * 0.999);
    QTest::newRow("histograma cai, preço acima") << pausa << Tendencia::Nenhuma;
}

void TesteIndicadores::tendencia() {
    QFETCH(Serie, semanais);
    QFETCH(Tendencia, esperada);
    QCOMPARE(lumetra::avaliarTendencia(semanais), esperada);
}

QTEST_GUILESS_MAIN(TesteIndicadores)
#include "teste_indicadores.moc"
