// lumetra_semear_carteira run as a program: it gives an empty store a journal in the stored form
// and never replaces a journal that is there.

#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include "platform/armazenamento.h"
#include "portfolio/carteira_storage.h"

using lumetra::ArmazenamentoChaveValor;
using lumetra::CarteiraStorage;

namespace {

// Runs the seeding program as a child process against a temporary folder, then opens the store it
// should have written and checks its contents. The tests write a journal file, pass the data
// folder and that file as the two arguments, and judge the run by exit code, error text and stored
// keys. Exit code 0 covers both a filled store and one left as it was, 1 a rejected file and 2 a
// wrong argument count. The child has to end before the store is read, so semear waits for it.
struct Execucao {
    // Stays -1 when there was no normal exit, so it cannot be mistaken for one of the program's
    // own codes.
    int codigo = -1;
    QByteArray erro;
};

Execucao semear(const QString& pasta, const QString& arquivo) {
    QProcess processo;
    processo.start(QStringLiteral(LUMETRA_SEMEAR_CARTEIRA_BIN), {pasta, arquivo});
    Execucao e;
    // waitForFinished is also false when the program could not start, so a missing binary, a run
    // over 60 s and a crash all return codigo -1 with an empty erro.
    if (!processo.waitForFinished(60000) || processo.exitStatus() != QProcess::NormalExit) return e;
    e.codigo = processo.exitCode();
    e.erro = processo.readAllStandardError();
    return e;
}

QString escrever(const QTemporaryDir& dir, const QString& nome, const QByteArray& conteudo) {
    const QString caminho = dir.filePath(nome);
    QFile f(caminho);
    // The bytes may still sit in the buffer here; the QFile destructor flushes and closes on
    // return, before the caller starts the program that reads the file.
    if (!f.open(QIODevice::WriteOnly) || f.write(conteudo) != conteudo.size()) return {};
    return caminho;
}

QString arquivoDoBanco(const QTemporaryDir& dir) {
    return dir.filePath(QStringLiteral("dados/lumetra.sqlite"));
}

// Loose spacing and whole numbers are there on purpose: the stored form must differ from this
// text. The delimiter j is needed because the text contains a parenthesis followed by a quote,
// which would end a plain raw string.
const QByteArray kDiario = R"j({
  "lumetra_carteira_v1": [
    {"ticker": "PETR4.SA", "precoEntrada": 40, "quantidade": 100, "stopLoss": 38, "alvo": 44}],
  "lumetra_historico_v1": [
    {"ticker": "WEGE3.SA", "precoEntrada": 39.8, "precoSaida": 44.1, "quantidade": 200,
     "motivo": "ALVO", "disciplina": "Saí cedo (ansiedade)",
                 "dataEncerramento" : "28/11/2026"
}]
})j";

}  // namespace

class TesteSemearCarteira : public QObject {
    Q_OBJECT

  private slots:
    // The folder "dados" does not exist yet, so the program has to create it as well as the
    // database.
    void pastaVaziaRecebeODiario() {
        QTemporaryDir dir;
        const Execucao e =
            semear(dir.filePath(QStringLiteral("dados")), escrever(dir, "d.json", kDiario));
        QVERIFY2(e.codigo == 0, e.erro.constData());

        const ArmazenamentoChaveValor banco(arquivoDoBanco(dir));
        // The stored form is compact, keeps the key order of the file and writes numbers as reals:
        // 40 becomes 40.0.
        QCOMPARE(banco.lerTexto(CarteiraStorage::chaveCarteira).value_or("ausente"),
                 QStringLiteral(R"([{"ticker":"PETR4.SA","precoEntrada":40.0,"quantidade":100.0,)"
                                R"("stopLoss":38.0,"alvo":44.0}])"));
        QCOMPARE(banco.lerTexto(CarteiraStorage::chaveHistorico).value_or("ausente"),
                 QString::fromUtf8(R"([{"ticker":"WEGE3.SA","precoEntrada":39.8,"precoSaida":44.1,)"
                                   R"("quantidade":200.0,"motivo":"ALVO",)"
                                   R"j("disciplina":"Saí cedo (ansiedade)",)j"
                                   R"("dataEncerramento":"28/11/2026"}])"));
        // A list that the file does not have stays absent; it is not stored as an empty one.
        QVERIFY(!banco.contem(CarteiraStorage::chaveFavoritos));
    }

    void diarioExistenteFicaComoEsta_data() {
        QTest::addColumn<QString>("chave");
        QTest::newRow("carteira") << CarteiraStorage::chaveCarteira;
        // An empty list already counts as a journal, so "[]" must survive too.
        QTest::newRow("histórico vazio") << CarteiraStorage::chaveHistorico;
    }
    void diarioExistenteFicaComoEsta() {
        QFETCH(QString, chave);
        QTemporaryDir dir;
        const QString existente = chave == CarteiraStorage::chaveCarteira
                                      ? QStringLiteral(R"([{"ticker":"VALE3.SA"}])")
                                      : QStringLiteral("[]");
        {
            // The inner scope destroys this store before the program opens the same database.
            ArmazenamentoChaveValor banco(arquivoDoBanco(dir));
            QVERIFY(banco.gravarTexto(chave, existente));
        }
        const Execucao e =
            semear(dir.filePath(QStringLiteral("dados")), escrever(dir, "d.json", kDiario));
        QVERIFY2(e.codigo == 0, e.erro.constData());

        const ArmazenamentoChaveValor banco(arquivoDoBanco(dir));
        // kDiario holds both lists, yet only the key planted above may exist: one existing list
        // also stops the other from being added.
        QCOMPARE(banco.chavesComPrefixo(QStringLiteral("lumetra_")), QStringList{chave});
        QCOMPARE(banco.lerTexto(chave), std::optional<QString>(existente));
    }

    void arquivoInvalidoNaoGravaNada_data() {
        QTest::addColumn<QByteArray>("conteudo");
        QTest::newRow("não é JSON") << QByteArray("{\"lumetra_carteira_v1\": [");
        QTest::newRow("lista no topo") << QByteArray("[]");
        QTest::newRow("lista que não é lista") << QByteArray(R"({"lumetra_carteira_v1": {}})");
        QTest::newRow("preço em texto")
            << QByteArray(R"({"lumetra_carteira_v1": [{"ticker": "A", "precoEntrada": "10"}]})");
        // A bad history must not leave the portfolio written alone.
        QTest::newRow("histórico inválido")
            << QByteArray(R"({"lumetra_carteira_v1": [{"ticker": "A"}],
                              "lumetra_historico_v1": [1]})");
    }
    void arquivoInvalidoNaoGravaNada() {
        QFETCH(QByteArray, conteudo);
        QTemporaryDir dir;
        const Execucao e =
            semear(dir.filePath(QStringLiteral("dados")), escrever(dir, "d.json", conteudo));
        // The message must name the file, and the database must not even be created, so the whole
        // file has to be checked before anything is written.
        QCOMPARE(e.codigo, 1);
        QVERIFY(e.erro.contains("d.json"));
        QVERIFY(!QFile::exists(arquivoDoBanco(dir)));
    }

    void argumentosErrados() {
        QProcess processo;
        // One argument instead of two gives 2, which sets a wrong call apart from a bad file.
        processo.start(QStringLiteral(LUMETRA_SEMEAR_CARTEIRA_BIN), {QStringLiteral("so-um")});
        QVERIFY(processo.waitForFinished(60000));
        QCOMPARE(processo.exitCode(), 2);
    }
};

QTEST_GUILESS_MAIN(TesteSemearCarteira)
#include "teste_semear_carteira.moc"
