/*
 * Checks the CSV export from the inside out: the text of one field, the text of one number, whole
 * tables, and finally the files on disk. The first two are table-driven, with a _data function
 * supplying the rows that its partner fetches. The table tests compare complete strings, so a
 * change in column order, separator, rounding or line ending shows up there. The disk tests use a
 * fresh temporary folder and read the bytes back, since encoding and file names exist only at that
 * stage.
 */
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include "portfolio/exportacao_csv.h"

using lumetra::AtivoCarteira;
using lumetra::Diario;
using lumetra::OperacaoHistorico;
namespace csv = lumetra::csv;

namespace {

// Decodes a literal as UTF-8 explicitly, so that accented expectations compare as characters and
// not as bytes.
QString u(const char* utf8) {
    return QString::fromUtf8(utf8);
}

}  // namespace

class TesteExportacaoCsv : public QObject {
    Q_OBJECT

  private slots:
    // Two independent rules meet here. A semicolon, quote, line break or outer space puts the
    // field in quotes, with inner quotes doubled; a first character that could start a formula
    // gets an apostrophe before it.
    void campo_data() {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("esperado");
        QTest::newRow("simples") << u("PETR4.SA") << u("PETR4.SA");
        QTest::newRow("acento") << u("Saí cedo (ansiedade)") << u("Saí cedo (ansiedade)");
        QTest::newRow("vazio") << QString() << QString();
        QTest::newRow("separador") << u("A;B") << u("\"A;B\"");
        QTest::newRow("aspas") << u("diz \"oi\"") << u("\"diz \"\"oi\"\"\"");
        QTest::newRow("quebra de linha") << u("a\nb") << u("\"a\nb\"");
        QTest::newRow("retorno") << u("a\r\nb") << u("\"a\r\nb\"");
        QTest::newRow("espaço nas pontas") << u(" x ") << u("\" x \"");
        // Spreadsheets may evaluate text that starts with one of these characters; the apostrophe
        // keeps it as text.
        QTest::newRow("igual") << u("=1+1") << u("'=1+1");
        QTest::newRow("mais") << u("+55") << u("'+55");
        QTest::newRow("menos") << u("-2") << u("'-2");
        QTest::newRow("arroba") << u("@SUM(A1)") << u("'@SUM(A1)");
        QTest::newRow("tab") << u("\t=1") << u("'\t=1");
        // The apostrophe goes in before the quoting, so it ends up inside the outer quotes and
        // next to the equals sign.
        QTest::newRow("fórmula com separador")
            << u("=HYPERLINK(\"x\";\"y\")") << u("\"'=HYPERLINK(\"\"x\"\";\"\"y\"\")\"");
        QTest::newRow("igual no meio") << u("a=b") << u("a=b");
        // An apostrophe already standing before a formula is doubled, so '=1 in a file can only
        // have come from =1. With no formula behind it, as in the next row, it stays as it is.
        QTest::newRow("apóstrofo antes de fórmula") << u("'=1") << u("''=1");
        QTest::newRow("apóstrofo sem fórmula") << u("'a") << u("'a");
    }
    void campo() {
        QFETCH(QString, texto);
        QFETCH(QString, esperado);
        QCOMPARE(csv::campo(texto), esperado);
    }

    // Each value is written in two ways: with as many digits as it needs, and with exactly two
    // decimals. Both use a decimal comma, no thousands separator and no exponent.
    void numeros_data() {
        QTest::addColumn<double>("valor");
        QTest::addColumn<QString>("exato");
        QTest::addColumn<QString>("duasCasas");
        QTest::newRow("inteiro") << 40.0 << u("40") << u("40,00");
        QTest::newRow("décimo") << 0.1 << u("0,1") << u("0,10");
        QTest::newRow("negativo") << -5.25 << u("-5,25") << u("-5,25");
        QTest::newRow("2,675 fica abaixo do meio no binário") << 2.675 << u("2,675") << u("2,67");
        QTest::newRow("grande sem expoente")
            << 1e21 << u("1000000000000000000000") << u("1000000000000000000000,00");
        QTest::newRow("pequeno sem expoente") << 1.5e-7 << u("0,00000015") << u("0,00");
        // Infinity has no decimal text, so both forms leave the field empty.
        QTest::newRow("não finito") << qInf() << QString() << QString();
    }
    void numeros() {
        QFETCH(double, valor);
        QFETCH(QString, exato);
        QFETCH(QString, duasCasas);
        QCOMPARE(csv::numeroExato(valor), exato);
        QCOMPARE(csv::numero(valor, 2), duasCasas);
    }

    // The whole table of a small journal, one quote known and one not.
    void tabelaPosicoes() {
        const QList<AtivoCarteira> carteira{
            AtivoCarteira(u("PETR4.SA"), 40, 100, 38, 44),
            AtivoCarteira(u("AAPL"), 150.5, 2.5, 140, 170),
            AtivoCarteira(u("=CMD;X"), 10, 1, 9, 11),
        };
        // PETR4 at 45 against an entry of 40 gives 5 ÷ 40 = 12.50% and 5 × 100 = 500.00, and 45 is
        // past the target of 44. The other two have no quote, so their entry price stands in and
        // the result is zero. Only the .SA ticker is in R$.
        const QHash<QString, double> cotacoes{{u("PETR4.SA"), 45}};
        QCOMPARE(csv::tabelaPosicoes(carteira, cotacoes),
                 u("Ticker;Preço de entrada;Quantidade;Stop loss;Alvo;Moeda;Preço atual;"
                   "Resultado (%);Resultado (valor);Status\r\n"
                   "PETR4.SA;40;100;38;44;R$;45,00;12,50;500,00;ZONA DE ALVO • REALIZAR\r\n"
                   "AAPL;150,5;2,5;140;170;U$;150,50;0,00;0,00;EM ANDAMENTO\r\n"
                   "\"'=CMD;X\";10;1;9;11;U$;10,00;0,00;0,00;EM ANDAMENTO\r\n"));
    }

    void tabelaOperacoes() {
        const QList<OperacaoHistorico> historico{
            OperacaoHistorico(u("PETR4.SA"), 40, 44, 100, u("ALVO"), u("Segui o plano"),
                              u("07/03/2026")),
            OperacaoHistorico(u("AAPL"), 10, 9, 3, u("STOP"), u("Alterei o stop"), u("01/02/2026")),
        };
        // The sale at 44 made 4 × 100 = 400.00, and holding until 46 would have made 6 × 100 =
        // 600.00. AAPL has no quote, so its last three columns stay empty instead of falling back
        // to a price. Its negative results carry no apostrophe, unlike text that starts with a
        // minus.
        const QHash<QString, double> cotacoes{{u("PETR4.SA"), 46}};
        QCOMPARE(csv::tabelaOperacoes(historico, cotacoes),
                 u("Ticker;Preço de entrada;Preço de saída;Quantidade;Motivo;Disciplina;"
                   "Data de encerramento;Moeda;Realizado (%);Realizado (valor);Preço hoje;"
                   "Se tivesse mantido (%);Se tivesse mantido (valor)\r\n"
                   "PETR4.SA;40;44;100;ALVO;Segui o plano;07/03/2026;R$;10,00;400,00;46,00;"
                   "15,00;600,00\r\n"
                   "AAPL;10;9;3;STOP;Alterei o stop;01/02/2026;U$;-10,00;-3,00;;;\r\n"));
    }

    // The three files land in the folder, each with the byte-order mark; an empty journal gives
    // header rows only.
    void exportarGravaOsTresArquivos() {
        QTemporaryDir pasta;
        QVERIFY(pasta.isValid());
        // The day is passed in, which makes the file names below predictable.
        const QDate dia(2026, 12, 16);
        const auto r = csv::exportarCsv(pasta.path(), Diario{}, {}, dia);
        QVERIFY2(r.ok, qPrintable(r.mensagem));
        QCOMPARE(r.mensagem, u("Exportação concluída: 0 posições e 0 operações (0 lançamentos) em "
                               "três arquivos em %1.")
                                 .arg(QDir::toNativeSeparators(pasta.path())));
        QCOMPARE(r.arquivos.size(), 3);
        QCOMPARE(r.arquivos.at(0), pasta.filePath(u("lumetra_posicoes_2026-12-16.csv")));
        QCOMPARE(r.arquivos.at(1), pasta.filePath(u("lumetra_operacoes_2026-12-16.csv")));
        QCOMPARE(r.arquivos.at(2), pasta.filePath(u("lumetra_lancamentos_2026-12-16.csv")));
        QFile lancamentos(r.arquivos.at(2));
        QVERIFY(lancamentos.open(QIODevice::ReadOnly));
        // The full byte comparison also fixes this file's header style: lower case and without
        // accents, unlike the other two.
        QCOMPARE(lancamentos.readAll(),
                 QByteArray("\xEF\xBB\xBF"
                            "data;ticker;tipo;quantidade;preco;custos;imposto_retido;corretora;"
                            "fator;observacao\r\n"));
        QFile posicoes(r.arquivos.at(0));
        QVERIFY(posicoes.open(QIODevice::ReadOnly));
        const QByteArray bytes = posicoes.readAll();
        QVERIFY(bytes.startsWith("\xEF\xBB\xBFTicker;Pre\xC3\xA7o de entrada;"));
        // A single line ending means the header row and nothing after it.
        QCOMPARE(bytes.count("\r\n"), 1);
        QFile operacoes(r.arquivos.at(1));
        QVERIFY(operacoes.open(QIODevice::ReadOnly));
        QVERIFY(operacoes.readAll().startsWith("\xEF\xBB\xBFTicker;"));
    }

    void pastaInexistenteNaoGravaNada() {
        QTemporaryDir pasta;
        const QString inexistente = pasta.filePath(u("nao_existe"));
        Diario diario;
        // The journal holds a position, so the failure comes from the folder and not from having
        // nothing to export.
        diario.carteira = {AtivoCarteira(u("A"), 1, 1, 0, 2)};
        const auto r = csv::exportarCsv(inexistente, diario, {}, QDate(2026, 1, 1));
        QVERIFY(!r.ok);
        QVERIFY(r.mensagem.contains(u("não existe")));
        QVERIFY(r.arquivos.isEmpty());
        // The export does not create the missing folder either.
        QVERIFY(!QFileInfo::exists(inexistente));
    }
};

QTEST_GUILESS_MAIN(TesteExportacaoCsv)
#include "teste_exportacao_csv.moc"
