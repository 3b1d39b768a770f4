// The ledger's CSV file: what the export writes reads back as the same lines; a hand-edited or
// foreign file is read with its spreadsheet's habits; every bad row is named.
#include <QtTest>

#include "portfolio/csv_lancamentos.h"

using namespace lumetra;
namespace csv = lumetra::csv;

namespace {

// Turns a UTF-8 literal into a QString, so accented names, messages and broker texts compare by
// character and not by byte.
QString u(const char* utf8) {
    return QString::fromUtf8(utf8);
}

// Texts here use a decimal point, while the CSV writes a comma: dec("36.92") is the cell 36,92.
// The optional comes back as Decimal::ler gives it, so it can go straight into a field where
// nullopt means "not known".
std::optional<Decimal> dec(const char* texto) {
    return Decimal::ler(QString::fromLatin1(texto));
}

// Fills only the fields that most kinds of line share; broker, withheld tax, note and ratio keep
// their defaults until a test sets them. Passing nullopt for costs is not the same as dec("0"):
// the first becomes an empty cell, the second a written 0.
Lancamento linha(TipoLancamento tipo, const char* ticker, std::optional<QDate> data,
                 std::optional<Decimal> quantidade, std::optional<Decimal> preco,
                 std::optional<Decimal> custos) {
    Lancamento l;
    l.tipo = tipo;
    l.ticker = u(ticker);
    l.data = data;
    l.quantidade = quantidade;
    l.preco = preco;
    l.custos = custos;
    return l;
}

// The ratio is new shares to old ones: 2 and 1 become the cell 2:1, 1 and 10 become 1:10.
// Quantity, price and costs stay unset, since the reader refuses a quantity or a price on such a
// line.
Lancamento split(TipoLancamento tipo, const char* ticker, QDate data, qint64 novas,
                 qint64 antigas) {
    Lancamento l = linha(tipo, ticker, data, std::nullopt, std::nullopt, std::nullopt);
    l.fatorNovas = novas;
    l.fatorAntigas = antigas;
    return l;
}

// A fixed "today" handed to every read, so the future-date check does not depend on the clock:
// 01/07/2026 is the first day refused.
const QDate kHoje(2026, 6, 30);
// The byte order mark stands in a literal of its own because a hex escape takes every hex digit
// after it: joined to "data", \xBF would swallow the d and the a as well.
const QByteArray kCabecalho =
    "\xEF\xBB\xBF"
    "data;ticker;tipo;quantidade;preco;custos;imposto_retido;corretora;fator;observacao\r\n";

}  // namespace

// Qt Test runs each slot ending in _data first and then calls its partner once per row. The column
// names given to addColumn must match the variables in QFETCH, type included.
class TesteCsvLancamentos : public QObject {
    Q_OBJECT

  private slots:
    // Every kind of line and what tends to break a round trip: unknown date and costs against a
    // known zero, fractional US shares, events, texts a spreadsheet would quote or run.
    void idaEVolta() {
        using T = TipoLancamento;
        // The order matters: later statements change entries by index, and entry i is row i + 1 of
        // the table and line i + 2 of the file, as the header takes the first place.
        QList<Lancamento> linhas{
            linha(T::Compra, "PETR4.SA", std::nullopt, dec("100"), dec("36.92"), dec("0")),
            linha(T::Compra, "PETR4.SA", QDate(2026, 1, 5), dec("200"), dec("35.1"), std::nullopt),
            split(T::Desdobramento, "PETR4.SA", QDate(2026, 2, 2), 2, 1),
            split(T::Grupamento, "MGLU3.SA", QDate(2026, 2, 3), 1, 10),
            linha(T::Bonificacao, "ITSA4.SA", QDate(2026, 2, 4), dec("3"), dec("12.34567891"),
                  std::nullopt),
            linha(T::Bonificacao, "ITSA4.SA", QDate(2026, 2, 5), dec("1"), std::nullopt,
                  std::nullopt),
            linha(T::Compra, "AAPL", QDate(2026, 3, 1), dec("0.12345678"), dec("190.5"),
                  dec("0.99")),
            linha(T::Venda, "PETR4.SA", QDate(2026, 3, 2), dec("50"), dec("40"), dec("4.5")),
        };
        // Holds both the separator and the quote character, so the cell must be quoted and its
        // inner quotes doubled to come back whole.
        linhas[6].corretora = u("Corretora \"Ágil\"; EUA");
        // A withheld tax known to be zero has to be written as 0, apart from the empty cell of the
        // lines where it was never set.
        linhas[6].impostoRetido = dec("0");
        linhas[7].impostoRetido = dec("0.01");
        // Needs two protections at once: an apostrophe because it starts with =, and quotes
        // because it holds a line break.
        linhas[7].observacao = u("=SOMA(A1)\nsegunda linha");
        linhas[1].observacao = u(" espaços ");
        // A leading minus can also start a formula, so this broker is exported as '-XP and must
        // lose the apostrophe when read.
        linhas[0].corretora = u("-XP");

        const QString tabela = csv::tabelaLancamentos(linhas);
        // Splitting on CRLF keeps the last record in one piece, because the break inside its note
        // is a bare LF.
        const QStringList texto = tabela.split(u("\r\n"));
        QCOMPARE(texto.at(0), csv::kColunasLancamentos.join(u(";")));
        // The unknown date leaves the first cell empty, while the known zero cost is written as 0;
        // the withheld tax after it was never set and stays empty.
        QCOMPARE(texto.at(1), u(";PETR4.SA;COMPRA;100;36,92;0;;'-XP;;"));
        QCOMPARE(texto.at(2), u("05/01/2026;PETR4.SA;COMPRA;200;35,1;;;;;\" espaços \""));
        QCOMPARE(texto.at(3), u("02/02/2026;PETR4.SA;DESDOBRAMENTO;;;;;;2:1;"));
        QCOMPARE(texto.at(4), u("03/02/2026;MGLU3.SA;GRUPAMENTO;;;;;;1:10;"));
        QCOMPARE(texto.at(5), u("04/02/2026;ITSA4.SA;BONIFICACAO;3;12,34567891;;;;;"));
        QCOMPARE(texto.at(7), u("01/03/2026;AAPL;COMPRA;0,12345678;190,5;0,99;0;"
                                "\"Corretora \"\"Ágil\"\"; EUA\";;"));
        // The apostrophe goes inside the quotes, next to the text it guards; the record still ends
        // in CRLF, so rows can be appended or counted by it.
        QVERIFY(tabela.endsWith(u(";\"'=SOMA(A1)\nsegunda linha\"\r\n")));

        // The table is text without a byte order mark, as its first cell shows, so the mark is put
        // in front here to read the bytes of a marked file.
        const csv::LeituraLancamentos lida =
            csv::lerLancamentos(QByteArray("\xEF\xBB\xBF") + tabela.toUtf8(), kHoje);
        QVERIFY2(lida.ok(), qPrintable(lida.mensagens().join(u("\n"))));
        QCOMPARE(lida.lancamentos, linhas);
        // The quoted line break: the sale starts on line 9 and the file has 10 lines.
        QCOMPARE(lida.linhas, (QList<int>{2, 3, 4, 5, 6, 7, 8, 9}));
    }

    // What a spreadsheet or a hand does to the file, read as meant.
    void leituraTolerante_data() {
        QTest::addColumn<QByteArray>("linhas");  // after the header
        // When true, the header loses its mark and its CRLF; the row bytes are used as they stand,
        // so each case must bring its own line ending.
        QTest::addColumn<bool>("semBomECrlf");
        QTest::addColumn<Lancamento>("esperado");
        // The expected line for several cases. Its empty cost cell must be read as unknown, not as
        // zero.
        const Lancamento compra = linha(TipoLancamento::Compra, "PETR4.SA", QDate(2026, 3, 5),
                                        dec("100"), dec("36.5"), std::nullopt);
        QTest::newRow("LF and no BOM")
            << QByteArray("05/03/2026;PETR4.SA;COMPRA;100;36,5;;;;;\n") << true << compra;
        // The reader drops the odd-lot f, raises the case and adds the suffix: petr4f becomes
        // PETR4.SA.
        QTest::newRow("odd-lot code and lower case")
            << QByteArray("05/03/2026;petr4f;compra;100;36,5;;;;;\r\n") << false << compra;
        QTest::newRow("day and month without zeros, blanks around numbers")
            << QByteArray("5/3/2026;PETR4;COMPRA; 100 ; 36,50;;;;;\r\n") << false << compra;
        QTest::newRow("blank lines and separator rows after the data")
            << QByteArray("05/03/2026;PETR4.SA;COMPRA;100;36,5;;;;;\r\n\r\n;;;;;;;;;\r\n") << false
            << compra;
        // The byte C1 is Á in Latin-1 and can't occur in valid UTF-8. The header keeps its UTF-8
        // mark in this case, so the mark alone must not settle how the rest is decoded.
        Lancamento latin = compra;
        latin.corretora = u("Ágora");
        QTest::newRow("saved in Latin-1")
            << QByteArray("05/03/2026;PETR4.SA;COMPRA;100;36,5;;;\xC1gora;;\r\n") << false << latin;
        // The apostrophe is removed only before a character that could start a formula: '+10%
        // loses it, 'XP keeps it as part of the name.
        Lancamento formula = compra;
        formula.observacao = u("+10% no alvo");
        formula.corretora = u("'XP");
        QTest::newRow("apostrophe against formulas dropped, any other kept")
            << QByteArray("05/03/2026;PETR4.SA;COMPRA;100;36,5;;;'XP;;'+10% no alvo\r\n") << false
            << formula;
        Lancamento bonus = linha(TipoLancamento::Bonificacao, "ITSA4.SA", QDate(2026, 3, 5),
                                 dec("10"), std::nullopt, std::nullopt);
        QTest::newRow("bonus with the accent")
            << QByteArray("05/03/2026;ITSA4;BONIFICAÇÃO;10;;;;;;\r\n") << false << bonus;
        // A US dividend: gross 12.5 dollars, 3.75 withheld there, no quantity.
        Lancamento dividendo = linha(TipoLancamento::Dividendo, "AAPL", QDate(2026, 3, 5),
                                     std::nullopt, dec("12.5"), std::nullopt);
        dividendo.impostoRetido = dec("3.75");
        QTest::newRow("dividend")
            << QByteArray("05/03/2026;AAPL;DIVIDENDO;;12,5;;3,75;;;\r\n") << false << dividendo;
    }
    void leituraTolerante() {
        QFETCH(QByteArray, linhas);
        QFETCH(bool, semBomECrlf);
        QFETCH(Lancamento, esperado);
        QByteArray cabecalho = kCabecalho;
        // The mark is three bytes long, hence mid(3). The replacement works on the header only,
        // before the rows are joined to it.
        if (semBomECrlf) cabecalho = cabecalho.mid(3).replace("\r\n", "\n");
        const csv::LeituraLancamentos lida = csv::lerLancamentos(cabecalho + linhas, kHoje);
        // Checked before the lines, so a refused file shows the reader's own messages instead of a
        // bare list mismatch.
        QVERIFY2(lida.ok(), qPrintable(lida.mensagens().join(u("\n"))));
        QCOMPARE(lida.lancamentos, QList<Lancamento>{esperado});
    }

    // Each bad row is named by its line and column, one message per problem, and a file with any
    // is given no line at all.
    void linhasRuins_data() {
        QTest::addColumn<QByteArray>("linhas");  // after the header and a good line 2
        QTest::addColumn<QStringList>("problemas");
        QTest::newRow("not a number")
            << QByteArray("05/03/2026;PETR4.SA;COMPRA;100;12,3,4;;;;;")
            << QStringList{u("linha 3, coluna preco: \"12,3,4\" não é um número")};
        // A point is never taken for a decimal sign or dropped as a separator: 1.000 could mean
        // one or a thousand, so it is refused with a longer hint.
        QTest::newRow("thousands point")
            << QByteArray("05/03/2026;PETR4.SA;COMPRA;1.000;12;;;;;")
            << QStringList{u("linha 3, coluna quantidade: \"1.000\" não é um número: os decimais "
                             "vêm depois da vírgula, sem separador de milhar")};
        // Eight decimals is the limit: 0,12345678 is read in idaEVolta, and one digit more is
        // refused rather than rounded.
        QTest::newRow("nine decimals")
            << QByteArray("05/03/2026;AAPL;COMPRA;0,123456789;12;;;;;")
            << QStringList{u("linha 3, coluna quantidade: \"0,123456789\" tem mais de 8 casas "
                             "decimais")};
        // The shape is right but February has no day 31, so the calendar is checked as well as the
        // format.
        QTest::newRow("date")
            << QByteArray("31/02/2026;PETR4.SA;COMPRA;100;12;;;;;")
            << QStringList{u("linha 3, coluna data: \"31/02/2026\" não é uma data dd/mm/aaaa")};
        QTest::newRow("iso date") << QByteArray("2026-03-05;PETR4.SA;COMPRA;100;12;;;;;")
                                  << QStringList{u("linha 3, coluna data: \"2026-03-05\" não é "
                                                   "uma data dd/mm/aaaa")};
        QTest::newRow("future date")
            << QByteArray("01/07/2026;PETR4.SA;COMPRA;100;12;;;;;")
            << QStringList{u("linha 3, coluna data: a data não pode ser futura")};
        QTest::newRow("negative cost")
            << QByteArray("05/03/2026;PETR4.SA;COMPRA;100;12;-1;;;;")
            << QStringList{u("linha 3, coluna custos: os custos não podem ser negativos")};
        // The apostrophe is dropped before the number is read, so the complaint is about the value
        // -100 and not about an unreadable cell.
        QTest::newRow("negative quantity, as a spreadsheet guards it")
            << QByteArray("05/03/2026;PETR4.SA;VENDA;'-100;12;;;;;")
            << QStringList{u("linha 3, coluna quantidade: informe uma quantidade maior que zero")};
        // Whole shares are asked of the B3 ticker only; the AAPL buy of 0,12345678 in idaEVolta is
        // accepted.
        QTest::newRow("fractional B3 buy")
            << QByteArray("05/03/2026;PETR4.SA;COMPRA;1,5;12;;;;;")
            << QStringList{u("linha 3, coluna quantidade: na B3 a compra é de um número inteiro "
                             "de ações")};
        QTest::newRow("buy without price")
            << QByteArray("05/03/2026;PETR4.SA;COMPRA;100;;;;;;")
            << QStringList{u("linha 3, coluna preco: informe o preço")};
        QTest::newRow("unknown type")
            << QByteArray("05/03/2026;PETR4.SA;COMPRAR;100;12;;;;;")
            << QStringList{u("linha 3, coluna tipo: \"COMPRAR\" não é COMPRA, VENDA, "
                             "DESDOBRAMENTO, GRUPAMENTO, BONIFICACAO nem DIVIDENDO")};
        QTest::newRow("dividend with a quantity")
            << QByteArray("05/03/2026;AAPL;DIVIDENDO;10;12;;;;;")
            << QStringList{u("linha 3, coluna quantidade: um dividendo não tem quantidade")};
        // The 1 stands in the withheld tax column. Tax alone does not make a dividend: the gross
        // amount, kept in the price column, is still required.
        QTest::newRow("dividend without its amount")
            << QByteArray("05/03/2026;AAPL;DIVIDENDO;;;;1;;;")
            << QStringList{u("linha 3, coluna preco: informe o valor bruto do dividendo")};
        // A cell with just a blank counts as empty, and the missing ticker is the row's single
        // complaint.
        QTest::newRow("no ticker") << QByteArray("05/03/2026; ;COMPRA;100;12;;;;;")
                                   << QStringList{u("linha 3, coluna ticker: falta o ticker")};
        QTest::newRow("split without ratio")
            << QByteArray("05/03/2026;PETR4.SA;DESDOBRAMENTO;;;;;;;")
            << QStringList{u("linha 3, coluna fator: falta a proporção novas:antigas (por "
                             "exemplo 2:1)")};
        QTest::newRow("split ratio that changes nothing")
            << QByteArray("05/03/2026;PETR4.SA;DESDOBRAMENTO;;;;;;3:3;")
            << QStringList{u("linha 3, coluna fator: a proporção não muda a quantidade")};
        // Checking goes on after the first problem, and the messages follow the order of the
        // columns: quantity, price, ratio.
        QTest::newRow("split with a quantity and a bad ratio: three problems")
            << QByteArray("05/03/2026;PETR4.SA;GRUPAMENTO;10;2;;;;1/10;")
            << QStringList{u("linha 3, coluna quantidade: fica vazia num desdobramento ou "
                             "grupamento (a proporção diz a nova quantidade)"),
                           u("linha 3, coluna preco: fica vazio num desdobramento ou grupamento"),
                           u("linha 3, coluna fator: \"1/10\" não é uma proporção novas:antigas "
                             "(por exemplo 2:1)")};
        QTest::newRow("ratio on a buy")
            << QByteArray("05/03/2026;PETR4.SA;COMPRA;100;12;;;;2:1;")
            << QStringList{u("linha 3, coluna fator: só desdobramentos e grupamentos têm "
                             "proporção")};
        // A buy may have an unknown date, as in idaEVolta, but an event may not.
        QTest::newRow("event without date")
            << QByteArray(";PETR4.SA;BONIFICACAO;10;;;;;;")
            << QStringList{u("linha 3, coluna data: informe a data do evento")};
        // Eight separators make nine cells. The message names no column, because the row is
        // refused as a whole for its width.
        QTest::newRow("column missing")
            << QByteArray("05/03/2026;PETR4.SA;COMPRA;100;12;;;;")
            << QStringList{u("linha 3: tem 9 colunas, e o cabeçalho tem 10")};
        QTest::newRow("a quoted line break moves the next rows' lines")
            << QByteArray(
                   "05/03/2026;PETR4.SA;COMPRA;100;12;;;;;\"a\r\nb\"\r\n"
                   "05/03/2026;PETR4.SA;COMPRA;100;x;;;;;")
            << QStringList{u("linha 5, coluna preco: \"x\" não é um número")};
        // The line named is the one where the quote opens, not the end of the file where the
        // reader runs out of text.
        QTest::newRow("quote never closed")
            << QByteArray("05/03/2026;PETR4.SA;COMPRA;100;12;;;;;\"sem fim\r\n\r\n")
            << QStringList{u("linha 3: aspas abertas e não fechadas até o fim do arquivo")};
        QTest::newRow("text after a closing quote")
            << QByteArray("05/03/2026;\"PETR4\"x;COMPRA;100;12;;;;;")
            << QStringList{u("linha 3: texto depois das aspas que fecham um campo")};
        QTest::newRow("every bad row, in order")
            << QByteArray(
                   "05/03/2026;PETR4.SA;COMPRA;100;abc;;;;;\r\n"
                   "05/03/2026;PETR4.SA;COMPRA;100;12;;;;;\r\n"
                   "99/99/2026;PETR4.SA;VENDA;100;12;x;;;;")
            << QStringList{u("linha 3, coluna preco: \"abc\" não é um número"),
                           u("linha 5, coluna data: \"99/99/2026\" não é uma data dd/mm/aaaa"),
                           u("linha 5, coluna custos: \"x\" não é um número")};
    }
    void linhasRuins() {
        QFETCH(QByteArray, linhas);
        QFETCH(QStringList, problemas);
        const QByteArray arquivo =
            kCabecalho + "05/03/2026;PETR4.SA;COMPRA;100;12;;;;;\r\n" + linhas;
        const csv::LeituraLancamentos lida = csv::lerLancamentos(arquivo, kHoje);
        QVERIFY(!lida.ok());
        // Compares the whole list, so an extra, missing or reordered message fails as much as a
        // wrong text.
        QCOMPARE(lida.mensagens(), problemas);
        QVERIFY(lida.lancamentos.isEmpty());
    }

    void arquivoRecusado_data() {
        QTest::addColumn<QByteArray>("bytes");
        // Only a part of the expected message: the test looks for it inside the error, so a case
        // may give just the words that matter.
        QTest::addColumn<QString>("erro");
        QTest::newRow("empty") << QByteArray() << u("O arquivo está vazio");
        // The mark is not content, so a file of these three bytes is as empty as one of none.
        QTest::newRow("BOM only") << QByteArray("\xEF\xBB\xBF") << u("O arquivo está vazio");
        QTest::newRow("the positions' file")
            << QByteArray("\xEF\xBB\xBFTicker;Pre\xC3\xA7o de entrada;Quantidade\r\n")
            << u("O arquivo não é de lançamentos: o cabeçalho é \"Ticker;Preço de "
                 "entrada;Quantidade\", e deveria ser \"data;ticker;tipo;quantidade;preco;"
                 "custos;imposto_retido;corretora;fator;observacao\".");
        QTest::newRow("a column renamed")
            << QByteArray(
                   "data;ticker;tipo;qtd;preco;custos;imposto_retido;corretora;fator;"
                   "observacao\r\n")
            << u("o cabeçalho é \"data;ticker;tipo;qtd;");
        // One byte above the limit is enough to be refused. The content is blanks, yet the error
        // must be about size and not about the header.
        QTest::newRow("too large")
            << QByteArray(csv::kTamanhoMaximoLancamentos + 1, ' ') << u("grande demais");
    }
    void arquivoRecusado() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, erro);
        const csv::LeituraLancamentos lida = csv::lerLancamentos(bytes, kHoje);
        QVERIFY(!lida.ok());
        // A refusal of the whole file gives one message, carried by erro, with no list of row
        // problems beside it.
        QCOMPARE(lida.mensagens().size(), 1);
        QVERIFY2(lida.erro.contains(erro), qPrintable(lida.erro));
    }

    // A header alone is a good file with nothing in it.
    void soCabecalho() {
        const csv::LeituraLancamentos lida = csv::lerLancamentos(kCabecalho, kHoje);
        QVERIFY(lida.ok());
        QVERIFY(lida.lancamentos.isEmpty());
    }
};

// Runs the tests under a QCoreApplication, so no display is needed. The .moc file is included
// below because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TesteCsvLancamentos)
#include "teste_csv_lancamentos.moc"
