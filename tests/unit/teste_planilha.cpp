// The spreadsheet reader of the imports: workbooks written by a library (the fixtures of
// tests/fixtures/planilhas/, made by tools/planilhas/gerar_planilha.py), CSV text, files.
#include <QTemporaryDir>
#include <QtTest>

#include "importacao/planilha.h"

using namespace lumetra::planilha;

namespace {

QString u(const char* utf8) {
    return QString::fromUtf8(utf8);
}

QByteArray fixture(const char* nome) {
    QFile f(QStringLiteral(LUMETRA_FIXTURES_DIR "/planilhas/") + QLatin1String(nome));
    if (!f.open(QIODevice::ReadOnly)) qFatal("fixture ausente: %s", nome);
    return f.readAll();
}

QString nomeColuna(qsizetype coluna) {
    QString r;
    for (int c = int(coluna) + 1; c > 0; c = (c - 1) / 26) r.prepend(QChar(u'A' + (c - 1) % 26));
    return r;
}

// "5: B=45366 C=«PETR4»": a row's number and its cells by column, numbers bare and texts in
// guillemets; empty cells left out.
QStringList comoTexto(const Tabela& tabela) {
    QStringList r;
    for (const Linha& linha : tabela.linhas) {
        QString s = QString::number(linha.numero) + QLatin1Char(':');
        for (qsizetype i = 0; i < linha.celulas.size(); ++i) {
            const Celula& c = linha.celulas.at(i);
            if (c.vazia()) continue;
            s += QLatin1Char(' ') + nomeColuna(i) + QLatin1Char('=') +
                 (c.tipo == Celula::Tipo::Numero ? c.texto : u("«") + c.texto + u("»"));
        }
        r << s;
    }
    return r;
}

// The cells of both workbook fixtures of an extract: header on row 3 from column B, rows with
// gaps, a cell left out, numbers as the file wrote them, formulas' cached values.
const QStringList kExtrato{
    u("3: B=«Data do Negócio» C=«Código de Negociação» D=«Quantidade» E=«Preço» F=«Valor»"),
    u("5: B=45366 C=«PETR4» D=100 E=36.92 F=3692"),
    u("6: B=45367.5 C=«VALE3F» E=1.5E-3 F=«VALE3F!»"),
    u("9: B=«  espaços  » C=«Linha 1\nLinha 2» D=12345678901234567890 E=0.30000000000000004 "
      "F=-7"),
    u("10: F=«VERDADEIRO»"),
};

}  // namespace

class TestePlanilha : public QObject {
    Q_OBJECT

  private slots:
    void pastaDeTrabalho_data() {
        QTest::addColumn<QByteArray>("arquivo");
        QTest::addColumn<QString>("folha");
        QTest::addColumn<bool>("datas1904");
        QTest::addColumn<QStringList>("esperado");
        // Shared strings (rich-text runs joined, the phonetic run left out); the first sheet by
        // the workbook's order lives in the last part, named by a relative target.
        QTest::newRow("textos compartilhados")
            << fixture("compartilhados.xlsx") << u("Negociação") << false << kExtrato;
        // Inline strings, absolute targets, the 1904 date system.
        QTest::newRow("textos embutidos")
            << fixture("embutidos.xlsx") << u("Negociação") << true << kExtrato;
        // Cells without a reference follow the previous one.
        QTest::newRow("células sem referência")
            << fixture("sem_referencias.xlsx") << u("Movimentação") << false
            << QStringList{u("2: A=«Entrada/Saída» B=«Data»"),
                           u("3: A=«Credito» B=45366 C=«PETR4»")};
        // 2 MB of blanks in the sheet: within the bound, read.
        QTest::newRow("folha longa") << fixture("bomba.xlsx") << u("Negociação") << false
                                     << QStringList{u("1: A=«Data do Negócio»"), u("2: A=45366")};
    }

    void pastaDeTrabalho() {
        QFETCH(QByteArray, arquivo);
        const Leitura lida = lerXlsx(arquivo);
        QVERIFY2(lida.tabela, qPrintable(lida.erro));
        QVERIFY(lida.erro.isEmpty());
        QTEST(lida.tabela->nomeFolha, "folha");
        QTEST(lida.tabela->datas1904, "datas1904");
        QTEST(comoTexto(*lida.tabela), "esperado");
    }

    void pastaRecusada_data() {
        QTest::addColumn<QByteArray>("arquivo");
        QTest::addColumn<qint64>("maximoDescompactado");
        QTest::addColumn<QString>("mensagem");
        const qint64 padrao = kTamanhoMaximoDescompactado;
        QByteArray ole("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
        ole.append(504, '\0');
        const QByteArray inteira = fixture("compartilhados.xlsx");

        QTest::newRow("não é zip") << QByteArray("Data;Preço\n") << padrao
                                   << u("O arquivo não é uma planilha do Excel (.xlsx).");
        QTest::newRow("truncada") << inteira.left(inteira.size() / 2) << padrao
                                  << u("O arquivo não é uma planilha do Excel (.xlsx).");
        // The end record is there but not the whole list of parts it points to.
        QTest::newRow("lista de partes cortada")
            << inteira.chopped(10) << padrao
            << u("O arquivo está danificado: a lista das partes da planilha não se lê.");
        QTest::newRow("Excel antigo ou com senha")
            << ole << padrao
            << u("O arquivo é uma planilha do Excel no formato antigo (.xls) ou protegida por "
                 "senha: abra-a no Excel e salve-a como pasta de trabalho do Excel (.xlsx), sem "
                 "senha.");
        QTest::newRow("zip sem pasta de trabalho")
            << fixture("sem_livro.xlsx") << padrao
            << u("O arquivo é compactado (.zip), mas não é uma planilha do Excel (.xlsx).");
        QTest::newRow("LibreOffice") << fixture("libreoffice.xlsx") << padrao
                                     << u("O arquivo é uma planilha do LibreOffice (.ods): abra-a "
                                          "e salve-a como pasta de trabalho do Excel (.xlsx).");
        QTest::newRow("parte cifrada")
            << fixture("cifrada.xlsx") << padrao
            << u("A planilha está protegida por senha: abra-a no Excel, tire a senha e salve-a "
                 "de novo como .xlsx.");
        QTest::newRow("XML danificado")
            << fixture("xml_danificado.xlsx") << padrao
            << u("O arquivo está danificado: o XML da parte xl/worksheets/sheet1.xml tem um erro "
                 "na linha 3, coluna 35.");
        QTest::newRow("texto que não existe")
            << fixture("texto_ausente.xlsx") << padrao
            << u("O arquivo está danificado: a célula C4 traz o texto 7, e a planilha tem 1.");
        QTest::newRow("colunas demais")
            << fixture("colunas_demais.xlsx") << padrao
            << u("A linha 2 da planilha tem células além da coluna AMJ, mais do que um extrato "
                 "tem; o arquivo não foi lido.");
        // The same 2 MB sheet as above against a 1 MB bound; a header that claims 4 GB against the
        // real bound. Both refused before anything is inflated. One that claims 1,000 bytes of
        // that 2 MB sheet gets 1,000 bytes (minizip inflates no more than the claim), whose
        // checksum is wrong.
        QTest::newRow("bomba") << fixture("bomba.xlsx") << qint64(1024 * 1024)
                               << u("A planilha descompactada passaria de 1 MB, mais do que um "
                                    "extrato pode ter; o arquivo não foi lido.");
        QTest::newRow("cabeçalho diz mais")
            << fixture("tamanho_maior.xlsx") << padrao
            << u("A planilha descompactada passaria de 512 MB, mais do que um extrato pode ter; o "
                 "arquivo não foi lido.");
        QTest::newRow("cabeçalho diz menos")
            << fixture("tamanho_menor.xlsx") << padrao
            << u("O arquivo está danificado: a parte xl/worksheets/sheet1.xml da planilha não se "
                 "descompacta.");
        QTest::newRow("grande demais")
            << QByteArray(kTamanhoMaximo + 1, 'x') << padrao
            << u("O arquivo é grande demais para um extrato (mais de 64 MB).");
    }

    void pastaRecusada() {
        QFETCH(QByteArray, arquivo);
        QFETCH(qint64, maximoDescompactado);
        const Leitura lida = lerXlsx(arquivo, maximoDescompactado);
        QVERIFY(!lida.tabela);
        QTEST(lida.erro, "mensagem");
    }

    void csv_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("esperado");
        QTest::newRow("UTF-8 com BOM")
            << QByteArray(
                   "\xEF\xBB\xBF"
                   "Data;Pre\xC3\xA7o\r\n15/03/2024;36,92\r\n")
            << QStringList{u("1: A=«Data» B=«Preço»"), u("2: A=«15/03/2024» B=«36,92»")};
        QTest::newRow("Latin-1") << QByteArray("Pre\xE7o;Institui\xE7\xE3o\n")
                                 << QStringList{u("1: A=«Preço» B=«Instituição»")};
        // A quoted ';' and a quoted line break; rows named by the line they start on; blank
        // lines and rows of separators alone left out; a cell left empty keeps the columns.
        QTest::newRow("aspas e linhas")
            << QByteArray("a;\"b;c\"\n\"linha\nquebrada\";x\n\n;;\n;fim\n")
            << QStringList{u("1: A=«a» B=«b;c»"), u("2: A=«linha\nquebrada» B=«x»"),
                           u("6: B=«fim»")};
    }

    void csv() {
        QFETCH(QByteArray, bytes);
        const Leitura lida = lerCsv(bytes);
        QVERIFY2(lida.tabela, qPrintable(lida.erro));
        QCOMPARE(lida.tabela->nomeFolha, QString());
        QTEST(comoTexto(*lida.tabela), "esperado");
    }

    void csvRecusado_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("aspas sem fim")
            << QByteArray("a;b\n\"c;d\n")
            << u("O CSV não pode ser lido: na linha 2, aspas abertas e não fechadas até o fim do "
                 "arquivo.");
        QTest::newRow("binário") << QByteArray("%PDF-1.4\n\0\0\x01", 12)
                                 << u("O arquivo não é uma planilha do Excel (.xlsx) nem um CSV.");
    }

    void csvRecusado() {
        QFETCH(QByteArray, bytes);
        const Leitura lida = lerCsv(bytes);
        QVERIFY(!lida.tabela);
        QTEST(lida.erro, "mensagem");
    }

    // A file is read by what it holds, whatever its name says.
    void arquivo() {
        QTemporaryDir pasta;
        QVERIFY(pasta.isValid());
        const auto gravar = [&](const QString& nome, const QByteArray& bytes) {
            QFile f(pasta.filePath(nome));
            if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size()) qFatal("gravar");
            return f.fileName();
        };
        Leitura lida = lerArquivo(gravar(u("extrato.csv"), fixture("compartilhados.xlsx")));
        QVERIFY2(lida.tabela, qPrintable(lida.erro));
        QCOMPARE(comoTexto(*lida.tabela), kExtrato);

        lida = lerArquivo(gravar(u("extrato.xlsx"), QByteArray("Data;Valor\n01/02/2024;3\n")));
        QVERIFY2(lida.tabela, qPrintable(lida.erro));
        QCOMPARE(comoTexto(*lida.tabela),
                 (QStringList{u("1: A=«Data» B=«Valor»"), u("2: A=«01/02/2024» B=«3»")}));

        QByteArray ole("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
        ole.append(504, '\0');
        lida = lerArquivo(gravar(u("extrato.xls"), ole));
        QVERIFY(!lida.tabela);
        QVERIFY2(lida.erro.contains(u("formato antigo (.xls)")), qPrintable(lida.erro));

        // Refused by its size before it is read: a sparse file costs no disk.
        QFile grande(gravar(u("grande.csv"), QByteArray()));
        QVERIFY(grande.resize(kTamanhoMaximo + 1));
        lida = lerArquivo(grande.fileName());
        QVERIFY(!lida.tabela);
        QCOMPARE(lida.erro, u("O arquivo é grande demais para um extrato (mais de 64 MB)."));

        lida = lerArquivo(pasta.filePath(u("nao_existe.xlsx")));
        QVERIFY(!lida.tabela);
        QVERIFY2(lida.erro.startsWith(u("Não foi possível abrir ")), qPrintable(lida.erro));
    }
};

QTEST_GUILESS_MAIN(TestePlanilha)
#include "teste_planilha.moc"
