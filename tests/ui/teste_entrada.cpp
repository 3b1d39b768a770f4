// The application's entry: a platform service that cannot be created writes one console line
// naming it and the error, and the application starts regardless.

#include <unistd.h>

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>
#include <cstdio>

#include "platform/plataforma.h"
#include "shell/main.h"
#include "shell/my_app.h"
#include "shell/principal/tela_principal.h"

using namespace lumetra;

namespace {

// Runs `f` with the process's standard error going to a file; gives back what was written.
template <typename F>
QString capturarErroPadrao(F&& f) {
    // The folder and the file in it are deleted when the function returns, so the text has to be
    // read into the result before that.
    QTemporaryDir dir;
    const QByteArray caminho = dir.filePath("stderr.txt").toLocal8Bit();
    // Anything still buffered goes out to the real standard error first; otherwise it would land
    // in the file and count as output of `f`.
    std::fflush(stderr);
    // A second descriptor keeps the original target open, because the first dup2 below closes what
    // the stderr number refers to. Without it nothing could be restored.
    const int copia = dup(fileno(stderr));
    FILE* arquivo = std::fopen(caminho.constData(), "w");
    dup2(fileno(arquivo), fileno(stderr));
    f();
    // Flushed while the descriptor still leads to the file, so late text is captured and does not
    // leak to the console.
    std::fflush(stderr);
    dup2(copia, fileno(stderr));
    close(copia);
    // Standard error has its old target again by now, so closing the stream affects only the file.
    std::fclose(arquivo);
    QFile leitura(QString::fromLocal8Bit(caminho));
    leitura.open(QIODevice::ReadOnly);
    return QString::fromUtf8(leitura.readAll());
}

}  // namespace

class TesteEntrada : public QObject {
    Q_OBJECT

  private slots:
    // Qt Test calls this after each test function. Swapping in an empty Plataforma drops the
    // services that app::main installed, so the next case does not start with them.
    void cleanup() { trocarPlataforma(Plataforma{}); }

    void servicoQueFalhaEscreveUmaLinhaEOAppAbre() {
        QTemporaryDir dir;
        // A store folder below a plain file cannot be created.
        QFile arquivo(dir.filePath("arquivo"));
        QVERIFY(arquivo.open(QIODevice::WriteOnly));
        arquivo.close();
        qputenv("LUMETRA_DADOS_DIR", dir.filePath("arquivo/dados").toLocal8Bit());

        std::unique_ptr<MyApp> raiz;
        // `raiz` is declared outside the lambda so the application outlives the capture and can
        // still be examined.
        const QString saida = capturarErroPadrao([&] { raiz = app::main({}); });
        qunsetenv("LUMETRA_DADOS_DIR");

        QVERIFY(raiz);
        QVERIFY(raiz->telaPrincipal());
        QCOMPARE(raiz->windowTitle(), QStringLiteral("Lumetra Invest"));
        // The storage service is absent, yet the checks above found a root with its main screen
        // and title.
        QVERIFY(!plataforma().armazenamento);
        const QStringList linhas = saida.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        // One bad folder hits two services, file locations and local storage, and each gives one
        // line in that order. The raw text is shown if the count differs.
        QVERIFY2(linhas.size() == 2, qPrintable(saida));
        QVERIFY(linhas[0].contains(QStringLiteral("locais de arquivos")));
        QVERIFY(linhas[0].contains(dir.filePath("arquivo/dados")));
        QVERIFY(linhas[0].contains(QStringLiteral("pode não funcionar como esperado")));
        QVERIFY(linhas[1].contains(QStringLiteral("armazenamento local")));
    }

    void comPastaValidaNadaEEscrito() {
        QTemporaryDir dir;
        qputenv("LUMETRA_DADOS_DIR", dir.path().toLocal8Bit());
        std::unique_ptr<MyApp> raiz;
        const QString saida = capturarErroPadrao([&] { raiz = app::main({}); });
        qunsetenv("LUMETRA_DADOS_DIR");
        QVERIFY(raiz);
        QVERIFY(plataforma().armazenamento);
        // Even a single stray line from start-up fails here, so a new message on the normal path
        // breaks this test.
        QCOMPARE(saida, QString());
        QVERIFY(QFile::exists(dir.filePath("lumetra.sqlite")));
    }
};

QTEST_MAIN(TesteEntrada)
#include "teste_entrada.moc"
