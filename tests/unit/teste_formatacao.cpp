// The number formatter, the typed-number parser and URI component encoding.

#include <QtTest>
#include <cmath>
#include <limits>
#include <optional>

#include "platform/formatacao.h"

using lumetra::codificarComponenteUri;
using lumetra::formatarMoeda;
using lumetra::formatarNumero;
using lumetra::lerNumeroDigitado;

// Checks pure functions through tables of rows: each _data method fills the columns that the test
// of the same name fetches, one row per run. Formatting and parsing are not inverses, since the
// formatter writes only a dot while the parser takes either a comma or a dot. For input that is no
// usable number, the parser returns an empty optional, whereas the formatter spells out NaN and
// the infinities.
class TesteFormatacao : public QObject {
    Q_OBJECT

  private slots:
    void numero_data();
    void numero();
    void moeda();
    void numeroDigitado_data();
    void numeroDigitado();
    void componenteUri_data();
    void componenteUri();
};

void TesteFormatacao::numero_data() {
    QTest::addColumn<double>("valor");
    QTest::addColumn<int>("casas");
    QTest::addColumn<QString>("esperado");

    const double inf = std::numeric_limits<double>::infinity();
    // Halves are judged on the stored binary value.
    QTest::newRow("1.015 guardado abaixo") << 1.015 << 2 << "1.01";
    // 1.025 is stored as 1.02499999999999991, below the half, so it goes down; 2.345 in the next
    // row is stored slightly above and goes up.
    QTest::newRow("1.025 guardado abaixo") << 1.025 << 2 << "1.02";
    QTest::newRow("2.345 guardado acima") << 2.345 << 2 << "2.35";
    // 0.125 is exact in binary, a true tie. Ties go away from zero, hence 0.13 and not the 0.12 of
    // rounding half to even; 2.5 and 0.5 below tell the two rules apart as well.
    QTest::newRow("0.125 exato") << 0.125 << 2 << "0.13";
    QTest::newRow("2.5 sem casas") << 2.5 << 0 << "3";
    QTest::newRow("3.5 sem casas") << 3.5 << 0 << "4";
    QTest::newRow("0.5 sem casas") << 0.5 << 0 << "1";
    QTest::newRow("36.574999999999996") << 36.574999999999996 << 2 << "36.57";
    // Doubles near 1e15 are 0.125 apart, so the added 0.5 is held exactly and the next row is a
    // true tie.
    QTest::newRow("1e15 + 0.5, duas casas") << 1e15 + 0.5 << 2 << "1000000000000000.50";
    QTest::newRow("1e15 + 0.5, sem casas") << 1e15 + 0.5 << 0 << "1000000000000001";
    // 9.995 is stored just below the half, so nothing carries and it stays 9.99; 99.996 in the
    // next row does carry through to 100.00.
    QTest::newRow("vai-um até a parte inteira") << 9.995 << 2 << "9.99";
    QTest::newRow("vai-um 99.996") << 99.996 << 2 << "100.00";
    QTest::newRow("inteiro completa casas") << 40.0 << 2 << "40.00";
    QTest::newRow("sem agrupamento") << 1234567.891 << 2 << "1234567.89";
    // Large and small values are written out in full, never with an exponent.
    QTest::newRow("grande") << 1e20 << 1 << "100000000000000000000.0";
    QTest::newRow("pequeno") << 1e-7 << 4 << "0.0000";
    // Negative ties also go away from zero: -2.5 gives -3, where rounding upwards would give -2.
    QTest::newRow("negativo -2.5") << -2.5 << 0 << "-3";
    QTest::newRow("negativo -1.005 guardado abaixo") << -1.005 << 2 << "-1.00";
    QTest::newRow("negativo -0.125") << -0.125 << 2 << "-0.13";
    QTest::newRow("negativo -12.3456") << -12.3456 << 2 << "-12.35";
    QTest::newRow("zero") << 0.0 << 2 << "0.00";
    QTest::newRow("zero negativo") << -0.0 << 2 << "0.00";
    // The sign is dropped when every digit left is zero, so "-0.00" is not shown; -1.005 above
    // keeps its sign.
    QTest::newRow("negativo que arredonda a zero") << -0.001 << 2 << "0.00";
    QTest::newRow("quatro casas") << 0.00005 << 4 << "0.0001";
    QTest::newRow("NaN") << std::nan("") << 2 << "NaN";
    QTest::newRow("infinito") << inf << 2 << "Infinity";
    QTest::newRow("menos infinito") << -inf << 2 << "-Infinity";
}

void TesteFormatacao::numero() {
    QFETCH(double, valor);
    QFETCH(int, casas);
    QFETCH(QString, esperado);
    QCOMPARE(formatarNumero(valor, casas), esperado);
}

// The currency text, a space and two decimals, rounded as in numero. The minus sign stands after
// the currency, next to the digits.
void TesteFormatacao::moeda() {
    QCOMPARE(formatarMoeda("R$", 12.345), QString("R$ 12.35"));
    QCOMPARE(formatarMoeda("U$", -3.0), QString("U$ -3.00"));
    QCOMPARE(formatarMoeda("R$", 1.015), QString("R$ 1.01"));
}

void TesteFormatacao::numeroDigitado_data() {
    QTest::addColumn<QString>("texto");
    // QtTest checks the type of each value against its column, so the rows pass O(42.0) and not a
    // bare 42.0. O() means the text is refused.
    QTest::addColumn<std::optional<double>>("esperado");

    using O = std::optional<double>;
    QTest::newRow("inteiro") << "42" << O(42.0);
    QTest::newRow("vírgula") << "12,5" << O(12.5);
    QTest::newRow("ponto") << "12.5" << O(12.5);
    QTest::newRow("espaços em volta") << "  7,25 \t" << O(7.25);
    QTest::newRow("sinal negativo") << "-3,5" << O(-3.5);
    QTest::newRow("sinal positivo") << "+3" << O(3.0);
    // Digits on one side of the separator are enough; a separator alone is refused further down.
    QTest::newRow("sem parte inteira") << ",5" << O(0.5);
    QTest::newRow("sem parte fracionária") << "5," << O(5.0);
    QTest::newRow("expoente") << "1e3" << O(1000.0);
    QTest::newRow("expoente negativo") << "2,5E-2" << O(0.025);
    QTest::newRow("vazio") << "" << O();
    QTest::newRow("só espaços") << "   " << O();
    QTest::newRow("duas vírgulas") << "1,234,5" << O();
    // There is no thousands grouping: a second separator refuses the text, whether it is the same
    // character or the other one.
    QTest::newRow("milhar e decimal") << "1.234,5" << O();
    QTest::newRow("1.2.3") << "1.2.3" << O();
    QTest::newRow("espaço no meio") << "1 000" << O();
    QTest::newRow("letras") << "12a" << O();
    QTest::newRow("só sinal") << "-" << O();
    QTest::newRow("só vírgula") << "," << O();
    // Hexadecimal, inf and nan are forms the C library's strtod accepts, so a parser built on it
    // must exclude them itself.
    QTest::newRow("hexadecimal") << "0x10" << O();
    QTest::newRow("inf") << "inf" << O();
    QTest::newRow("Infinity") << "Infinity" << O();
    QTest::newRow("nan") << "nan" << O();
    // Underflow and overflow differ: a value too small for a double is accepted as 0, one too
    // large is refused so that no infinity gets through.
    QTest::newRow("abaixo do menor real vira zero") << "1e-400" << O(0.0);
    QTest::newRow("estoura para infinito") << "1e400" << O();
    // Arabic-Indic digits one and two: Unicode counts them as digits, but only ASCII digits are
    // read.
    QTest::newRow("dígitos não ASCII") << QString::fromUtf8("\u0661\u0662") << O();
}

void TesteFormatacao::numeroDigitado() {
    QFETCH(QString, texto);
    QFETCH(std::optional<double>, esperado);
    // Optionals are compared with their own ==, so the parsed value must match exactly, without
    // QCOMPARE's tolerance for plain doubles.
    QCOMPARE(lerNumeroDigitado(texto), esperado);
}

void TesteFormatacao::componenteUri_data() {
    QTest::addColumn<QString>("texto");
    QTest::addColumn<QString>("esperado");

    // These characters stay as they are, the same set as in JavaScript's encodeURIComponent.
    QTest::newRow("não reservados") << "AZaz09-_.!~*'()"
                                    << "AZaz09-_.!~*'()";
    // A space becomes %20, not the + of form encoding; a literal + is itself encoded as %2B in the
    // next row.
    QTest::newRow("espaço") << "banco do brasil"
                            << "banco%20do%20brasil";
    QTest::newRow("reservados") << "a&b=c?d/e#f+g,h;i:j@k$"
                                << "a%26b%3Dc%3Fd%2Fe%23f%2Bg%2Ch%3Bi%3Aj%40k%24";
    QTest::newRow("percentual e circunflexo") << "%^"
                                              << "%25%5E";
    // Each UTF-8 byte is escaped on its own: ç is C3 A7 and ã is C3 A3.
    QTest::newRow("acentos em UTF-8") << QString::fromUtf8("Ação") << "A%C3%A7%C3%A3o";
    // QString holds this character as two surrogates; they must be joined into one code point to
    // give these four bytes.
    QTest::newRow("fora do plano básico") << QString::fromUtf8("\U0001F4C8") << "%F0%9F%93%88";
    QTest::newRow("símbolo com circunflexo") << "^BVSP"
                                             << "%5EBVSP";
    QTest::newRow("vazio") << ""
                           << "";
}

void TesteFormatacao::componenteUri() {
    QFETCH(QString, texto);
    QFETCH(QString, esperado);
    QCOMPARE(codificarComponenteUri(texto), esperado);
}

// No test here needs an event loop or an application object.
QTEST_APPLESS_MAIN(TesteFormatacao)
#include "teste_formatacao.moc"
