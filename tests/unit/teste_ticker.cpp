// Typed codes: the B3 code rule, the symbol a typed text becomes, whether it opens at once, and
// the market of a symbol.

#include <QtTest>

#include "platform/ticker.h"

using namespace lumetra;

// Runs the ticker functions over tables of typed or stored codes and compares every result with a
// fixed value. One table follows typed text through the B3 rule, the normalisation and the
// decision to open directly; a second covers codes as traded, with the odd-lot F; a third derives
// currency, market tag and bare code from a finished symbol. The functions differ in how they
// treat case and blanks, and many rows exist to fix those differences.
class TesteTicker : public QObject {
    Q_OBJECT

  private slots:
    void codigos_data() {
        QTest::addColumn<QString>("digitado");
        QTest::addColumn<bool>("codigoB3");  // ehCodigoB3 on the text as typed
        QTest::addColumn<QString>("simbolo");
        QTest::addColumn<bool>("direto");

        // The rule is four letters and one or two digits. A match gains the .SA suffix and may
        // open at once.
        QTest::newRow("B3 code") << "PETR4" << true << "PETR4.SA" << true;
        QTest::newRow("unit") << "TAEE11" << true << "TAEE11.SA" << true;
        // The B3 rule is strict about case and blanks, so the raw text fails it. Normalising trims
        // and upper-cases first, so the same text still gets its suffix.
        QTest::newRow("lower case and blanks") << "  petr4 " << false << "PETR4.SA" << true;
        QTest::newRow("three letters") << "abc3" << false << "ABC3" << false;
        QTest::newRow("five letters") << "abcde3" << false << "ABCDE3" << false;
        QTest::newRow("three digits") << "PETR123" << false << "PETR123" << false;
        // Text that does not fit the rule is still trimmed and upper-cased, but gets no suffix and
        // does not open directly.
        QTest::newRow("no digit") << "PETR" << false << "PETR" << false;
        QTest::newRow("US code") << "aapl" << false << "AAPL" << false;
        QTest::newRow("empty") << "" << false << "" << false;
        QTest::newRow("blanks only") << "   " << false << "" << false;
        // The suffix is not added twice. The B3 rule rejects the text because of it, yet the code
        // opens directly, as does any row here with a point in it.
        QTest::newRow("symbol already with suffix") << "petr4.sa" << false << "PETR4.SA" << true;
        QTest::newRow("code with a point") << "brk.b" << false << "BRK.B" << true;
        // Four letters and a digit by shape, but only A to Z count, so no suffix is added.
        QTest::newRow("non-ASCII letters") << "ÇÃOX3" << false << "ÇÃOX3" << false;
    }

    void codigos() {
        QFETCH(QString, digitado);
        QFETCH(bool, codigoB3);
        QFETCH(QString, simbolo);
        QFETCH(bool, direto);
        QCOMPARE(ehCodigoB3(digitado), codigoB3);
        QCOMPARE(normalizarTickerGlobal(digitado), simbolo);
        // This function gets the text already trimmed, while the two above receive it as typed.
        QCOMPARE(ehCodigoDireto(digitado.trimmed()), direto);
    }

    // Ledger files and brokers' notes: an odd-lot code is the share itself.
    void negociado_data() {
        QTest::addColumn<QString>("escrito");
        QTest::addColumn<QString>("simbolo");
        // The F is dropped before the suffix is added, because PETR4F and PETR4 are the same
        // share.
        QTest::newRow("odd lot") << "PETR4F" << "PETR4.SA";
        QTest::newRow("odd lot of a unit, lower case") << " taee11f " << "TAEE11.SA";
        QTest::newRow("odd lot with suffix") << "PETR4F.SA" << "PETR4.SA";
        QTest::newRow("whole lot") << "PETR4" << "PETR4.SA";
        QTest::newRow("symbol") << "VALE3.SA" << "VALE3.SA";
        // The F goes only when a full B3 code stands before it. Dropping it blindly would turn
        // this symbol into an empty text.
        QTest::newRow("US code ending in F") << "F" << "F";
        // Three letters do not make a B3 code, so the F belongs to the symbol and stays.
        QTest::newRow("US code with digit and F") << "ABC3F" << "ABC3F";
        QTest::newRow("F without a B3 code before it") << "PETRF" << "PETRF";
        QTest::newRow("empty") << "" << "";
    }

    void negociado() {
        QFETCH(QString, escrito);
        QFETCH(QString, simbolo);
        QCOMPARE(normalizarTickerNegociado(escrito), simbolo);
    }

    // The market follows from the .SA ending alone; every other symbol here is treated as
    // American, with U$ and the EUA tag.
    void mercado_data() {
        QTest::addColumn<QString>("simbolo");
        QTest::addColumn<bool>("b3");
        QTest::addColumn<QString>("moeda");
        QTest::addColumn<QString>("tag");
        QTest::addColumn<QString>("codigo");

        QTest::newRow("B3") << "PETR4.SA" << true << "R$"
                            << "B3"
                            << "PETR4";
        QTest::newRow("US") << "AAPL" << false << "U$"
                            << "EUA"
                            << "AAPL";
        // The check is case-sensitive, so symbols must be normalised before they are stored or
        // looked up. The unmatched suffix also stays in the bare code.
        QTest::newRow("suffix in lower case is not B3") << "PETR4.sa" << false << "U$"
                                                        << "EUA"
                                                        << "PETR4.sa";
        QTest::newRow("other exchange") << "AAPL.BA" << false << "U$"
                                        << "EUA"
                                        << "AAPL.BA";
        // Nothing is required before the suffix, so the bare code can be empty.
        QTest::newRow("suffix alone") << ".SA" << true << "R$"
                                      << "B3"
                                      << "";
    }

    void mercado() {
        QFETCH(QString, simbolo);
        QFETCH(bool, b3);
        QFETCH(QString, moeda);
        QFETCH(QString, tag);
        QFETCH(QString, codigo);
        QCOMPARE(_isB3(simbolo), b3);
        QCOMPARE(_moeda(simbolo), moeda);
        QCOMPARE(tagMercado(simbolo), tag);
        QCOMPARE(codigoSemSufixo(simbolo), codigo);
    }
};

// The functions work on strings alone, so a run without a GUI is enough.
QTEST_GUILESS_MAIN(TesteTicker)
#include "teste_ticker.moc"
