// The program lumetra_app: its window driven in-process through the host function, and the real
// program started as a process on the offscreen platform.

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QScreen>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <QWindow>
#include <QtTest>
#include <stdexcept>

#include "argumentos_programa.h"
#include "executar_host.h"
#include "fabrica_aplicacao.h"
#include "janela_host.h"
#include "platform/plataforma.h"
#include "shell/main.h"
#include "shell/my_app.h"
#include "ui/cores.h"

using lumetra::host::JanelaHost;

namespace {

// Visible windows of their own (dialogs opened by the application have a parent).
int janelasPrincipaisVisiveis() {
    // Hidden windows are left out, so a window that was closed but not yet deleted does not count.
    int quantidade = 0;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->isVisible() && w->parentWidget() == nullptr) ++quantidade;
    }
    return quantidade;
}

// Ends a run that never shows its window, so a fault fails the test instead of hanging it.
class LimiteDeTempo {
  public:
    // Must stay in scope for the whole run: the timer goes with the object, so a run that ends in
    // time is never cut off. After 30 seconds the event loop exits with 99, which matches neither
    // of the codes 0 and 1 that the tests expect.
    LimiteDeTempo() {
        _timer.setSingleShot(true);
        QObject::connect(&_timer, &QTimer::timeout, [] { QCoreApplication::exit(99); });
        _timer.start(30000);
    }

  private:
    QTimer _timer;
};

// Notes the window's opacity when any part of it is first painted.
class ObservadorPrimeiraPintura : public QObject {
  public:
    // -1 means that nothing has been painted yet. It also acts as the latch, since only the first
    // matching paint replaces it.
    qreal opacidade = -1;
    // Installed on the application, the filter gets the events of all its objects, so it has to
    // pick out paints of widgets whose top-level window is a JanelaHost.
    bool eventFilter(QObject* objeto, QEvent* evento) override {
        auto* widget = qobject_cast<QWidget*>(objeto);
        if (opacidade < 0 && evento->type() == QEvent::Paint && widget != nullptr &&
            qobject_cast<JanelaHost*>(widget->window()) != nullptr) {
            // The painted widget may be a child deep in the window; the opacity that matters
            // belongs to the top-level one.
            opacidade = widget->window()->windowOpacity();
        }
        // The event always goes on to its receiver, so observing does not change what is painted.
        return false;
    }
};

// Starts from the caller's environment and replaces only what ties a run to a screen or to the
// user's own folders. Each test passes its own temporary folder, so runs share no data.
QProcessEnvironment ambientePrograma(const QString& pasta) {
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.insert("QT_QPA_PLATFORM", "offscreen");
    ambiente.insert("LUMETRA_DADOS_DIR", pasta);
    ambiente.insert("XDG_CONFIG_HOME", pasta);
    ambiente.insert("XDG_DATA_HOME", pasta);
    return ambiente;
}

QStringList linhas(const QByteArray& saida) {
    return QString::fromUtf8(saida).split('\n', Qt::SkipEmptyParts);
}

}  // namespace

class TesteHost : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase();
    void cleanupTestCase();
    void abreAJanelaComAAplicacao();
    void fundoEscuroEVisivelSoAposOPrimeiroQuadro();
    void primeiroQuadroIgualAoGuardado();
    void falhaAoCriarAVista_data();
    void falhaAoCriarAVista();
    void argumentosDoPrograma_data();
    void argumentosDoPrograma();
    void programaRealAbreEFechaComCodigo0();
    void programaRealSemVistaTerminaComCodigo1();
    void roteiroConduzOProgramaReal_data();
    void roteiroConduzOProgramaReal();

  private:
    // Holds the data of the in-process tests. As a member it outlasts cleanupTestCase(), where the
    // services using it are released.
    QTemporaryDir _pasta;
};

void TesteHost::initTestCase() {
    QVERIFY(_pasta.isValid());
    QStandardPaths::setTestModeEnabled(true);
    // Set before the first app::main runs, so the in-process application opens its store in the
    // temporary folder.
    qputenv("LUMETRA_DADOS_DIR", _pasta.path().toUtf8());
}

// The services that the application made end while Qt still runs, as the program does it.
void TesteHost::cleanupTestCase() {
    lumetra::trocarPlataforma({});
}

void TesteHost::abreAJanelaComAAplicacao() {
    // Non-ASCII text, an empty string and something that looks like an option must all arrive
    // unchanged and in order.
    const QStringList argumentos{QString::fromUtf8("A\xC3\xA7\xC3\xA3o"), QString(), "--x"};
    QStringList recebidos;
    QWidget* raiz = nullptr;
    QString titulo;
    QRect moldura;
    QRect cliente;
    bool raizPreencheACliente = false;
    bool visivel = false;
    qreal opacidade = -1;
    int janelas = 0;
    // The filter has to be installed before the run, as the first paint happens before the
    // callback with the window is called.
    ObservadorPrimeiraPintura observador;
    qApp->installEventFilter(&observador);

    LimiteDeTempo limite;
    // The call returns once the window is closed, so the locals captured by reference outlive both
    // callbacks. The window is not available afterwards, which is why its state is copied out.
    // Checks stay outside the callback: a failed QVERIFY in there would leave only the lambda,
    // skip close() and let the run last until the time limit.
    const int codigo = lumetra::host::executar(
        argumentos,
        [&](const QStringList& a) {
            recebidos = a;
            auto app = lumetra::app::main(a);
            // The address is noted before ownership moves to the host, and serves only for
            // comparison inside the callback.
            raiz = app.get();
            return std::unique_ptr<QWidget>(std::move(app));
        },
        [&](JanelaHost& janela) {
            titulo = janela.windowTitle();
            moldura = janela.frameGeometry();
            cliente = janela.geometry();
            // The root must be the very object made by the factory, a direct child of the window,
            // and cover its client area exactly.
            raizPreencheACliente = janela.conteudo() == raiz && raiz->parentWidget() == &janela &&
                                   raiz->geometry() == janela.rect() &&
                                   qobject_cast<lumetra::MyApp*>(raiz) != nullptr;
            visivel = janela.isVisible() && janela.visivelAoUsuario();
            opacidade = janela.windowOpacity();
            janelas = janelasPrincipaisVisiveis();
            // Closing the window is what ends the run, here with code 0.
            janela.close();
        });
    qApp->removeEventFilter(&observador);

    QCOMPARE(codigo, 0);
    QCOMPARE(recebidos, argumentos);
    QCOMPARE(titulo, QString("Lumetra Invest"));
    // The position is that of the frame and the size that of the client area, so window
    // decorations do not count towards 1280x720.
    QCOMPARE(moldura.topLeft(), QPoint(10, 10));
    QCOMPARE(cliente.size(), QSize(1280, 720));
    QVERIFY(raizPreencheACliente);
    QVERIFY(visivel);
    QCOMPARE(janelas, 1);
    // Drawn while still transparent, then opaque.
    QCOMPARE(observador.opacidade, 0.0);
    QCOMPARE(opacidade, 1.0);
    // Inside the callback exactly one main window was visible; after the run none may be left.
    QCOMPARE(janelasPrincipaisVisiveis(), 0);
}

void TesteHost::fundoEscuroEVisivelSoAposOPrimeiroQuadro() {
    // A view that paints nothing shows what the window itself shows before the application draws.
    QImage imagem;
    LimiteDeTempo limite;
    const int codigo = lumetra::host::executar(
        {}, [](const QStringList&) { return std::make_unique<QWidget>(); },
        [&](JanelaHost& janela) {
            // The factory returned a bare QWidget, so the colour in this picture comes from the
            // window itself.
            imagem = janela.grab().toImage();
            janela.close();
        });
    QCOMPARE(codigo, 0);
    QCOMPARE(imagem.size(), QSize(1280, 720));
    // One sample in the middle and one near the lower left corner, at row 718 of 0 to 719, so that
    // a background covering only part of the window is noticed.
    QCOMPARE(imagem.pixel(640, 360), lumetra::cores::kFundoJanela);
    QCOMPARE(imagem.pixel(1, 718), lumetra::cores::kFundoJanela);
}

// The first frame a user sees on a first start (an empty journal), as the window flushed it, pixel
// for pixel against the picture kept beside the tests: start-up may do its work in another order
// or later, never show something else. LUMETRA_GRAVAR_QUADRO=1 writes the picture anew.
void TesteHost::primeiroQuadroIgualAoGuardado() {
    const QString guardado =
        QStringLiteral(LUMETRA_FIXTURES_DIR "/telas/primeiro_quadro_principal.png");
    QImage quadro;
    LimiteDeTempo limite;
    // The program's own factory is used, so the frame comes from the same start-up path as in
    // lumetra_app.
    const int codigo =
        lumetra::host::executar({}, lumetra::host::fabricaDaAplicacao(), [&](JanelaHost& janela) {
            // Taken from the screen, not with janela.grab(), which would paint the widgets anew
            // and could hide what was really on show.
            quadro = janela.windowHandle()->screen()->grabWindow(janela.winId()).toImage();
            janela.close();
        });
    QCOMPARE(codigo, 0);
    // Both pictures are brought to one pixel format, so the comparison does not depend on how the
    // screen or the PNG stores colours.
    quadro = quadro.convertToFormat(QImage::Format_ARGB32);
    // After writing, the test goes on and compares the frame with the file just saved, so a
    // recording run also checks that the picture can be read back.
    if (qEnvironmentVariableIntValue("LUMETRA_GRAVAR_QUADRO") == 1) QVERIFY(quadro.save(guardado));

    const QImage esperado = QImage(guardado).convertToFormat(QImage::Format_ARGB32);
    // Checked before the sizes, so that a missing or unreadable picture is reported by its path.
    QVERIFY2(!esperado.isNull(), qPrintable(guardado));
    // Equal sizes are a precondition of the loops below, which use the same coordinates in both
    // pictures.
    QCOMPARE(quadro.size(), esperado.size());
    int diferentes = 0;
    for (int y = 0; y < quadro.height(); ++y) {
        for (int x = 0; x < quadro.width(); ++x)
            diferentes += quadro.pixel(x, y) != esperado.pixel(x, y);
    }
    // The differing frame is kept in the working directory, to be viewed beside the stored one. No
    // tolerance is applied: one pixel is enough to fail.
    if (diferentes > 0) {
        const QString obtido =
            QDir::current().filePath(QStringLiteral("primeiro_quadro_obtido.png"));
        quadro.save(obtido);
        QFAIL(qPrintable(
            QStringLiteral("%1 pixels differ; the frame is in %2").arg(diferentes).arg(obtido)));
    }
}

void TesteHost::falhaAoCriarAVista_data() {
    QTest::addColumn<bool>("lancaExcecao");
    // A factory can fail by returning null or by throwing; both rows must lead to the same result.
    QTest::newRow("fábrica sem vista") << false;
    QTest::newRow("fábrica que lança exceção") << true;
}

void TesteHost::falhaAoCriarAVista() {
    QFETCH(bool, lancaExcecao);
    bool chamada = false;
    bool mostrada = false;
    LimiteDeTempo limite;
    const int codigo = lumetra::host::executar(
        {},
        [&](const QStringList&) -> std::unique_ptr<QWidget> {
            // Shows that the code 1 comes from the failed factory and not from an earlier stop.
            chamada = true;
            if (lancaExcecao) throw std::runtime_error("sem vista");
            return nullptr;
        },
        [&](JanelaHost& janela) {
            // If the window were shown after all, it closes at once, so the test ends quickly and
            // fails on the code.
            mostrada = true;
            janela.close();
        });
    QCOMPARE(codigo, 1);
    QVERIFY(chamada);
    QVERIFY(!mostrada);
    QCOMPARE(janelasPrincipaisVisiveis(), 0);
}

void TesteHost::argumentosDoPrograma_data() {
    QTest::addColumn<QByteArrayList>("argv");
    QTest::addColumn<QStringList>("esperados");
    // The program's name is not an argument, so a lone argv[0] gives an empty list.
    QTest::newRow("só o programa") << QByteArrayList{"lumetra_app"} << QStringList{};
    QTest::newRow("não ASCII e vazio")
        << QByteArrayList{"lumetra_app", "A\xC3\xA7\xC3\xA3o", "", "\xE2\x82\xAC 10"}
        << QStringList{QString::fromUtf8("A\xC3\xA7\xC3\xA3o"), QString(),
                       QString::fromUtf8("\xE2\x82\xAC 10")};
    // "\xC3(" starts a two-byte character without its second byte, 0xFF never occurs in UTF-8, and
    // ED A0 80 encodes a surrogate. The whole argument becomes empty, even the last one with its
    // valid "a", and still keeps its place in the list.
    QTest::newRow("UTF-8 inválido vira texto vazio")
        << QByteArrayList{"lumetra_app", "ok", "\xC3(", "\xFF", "a\xED\xA0\x80"}
        << QStringList{"ok", QString(), QString(), QString()};
    // QApplication would take these out of argv; the application still receives them.
    QTest::newRow("opções do Qt") << QByteArrayList{"lumetra_app", "-style", "fusion"}
                                  << QStringList{"-style", "fusion"};
}

void TesteHost::argumentosDoPrograma() {
    QFETCH(QByteArrayList, argv);
    QFETCH(QStringList, esperados);
    // Builds the array that a C main receives, closed by a null pointer. The pointers borrow from
    // `argv`, which must stay unchanged until the call is done.
    std::vector<const char*> vetor;
    for (const QByteArray& a : argv) vetor.push_back(a.constData());
    vetor.push_back(nullptr);
    // The count is taken from `argv`, not from `vetor`, because the closing null is not an
    // argument.
    QCOMPARE(lumetra::host::argumentosDoPrograma(static_cast<int>(argv.size()), vetor.data()),
             esperados);
}

void TesteHost::programaRealAbreEFechaComCodigo0() {
    QTemporaryDir pasta;
    QProcessEnvironment ambiente = ambientePrograma(pasta.path());
    // Makes the program close its window by itself, since nobody operates it here.
    ambiente.insert("LUMETRA_HOST_TESTE_FECHAR", "1");
    QProcess programa;
    programa.setProcessEnvironment(ambiente);
    programa.start(LUMETRA_APP_PROGRAMA, {QString::fromUtf8("A\xC3\xA7\xC3\xA3o"), ""});
    // False if the program did not start or is still running after 60 seconds.
    QVERIFY(programa.waitForFinished(60000));
    // Comes first because the exit code means something only after a normal exit, not after a
    // crash.
    QCOMPARE(programa.exitStatus(), QProcess::NormalExit);
    const QStringList saida = linhas(programa.readAllStandardOutput());
    const QByteArray erros = programa.readAllStandardError();
    // Standard error is read as well, so that a failure here shows everything the program wrote.
    QVERIFY2(saida.contains("window: Lumetra Invest at 10,10 client 1280x720"),
             qPrintable(saida.join('\n') + '\n' + QString::fromUtf8(erros)));
    QCOMPARE(programa.exitCode(), 0);
}

void TesteHost::programaRealSemVistaTerminaComCodigo1() {
    QTemporaryDir pasta;
    QProcessEnvironment ambiente = ambientePrograma(pasta.path());
    // Makes the real program fail to create its view. The close hook is set too, so a window that
    // opened all the same would not keep the program running until the timeout.
    ambiente.insert("LUMETRA_HOST_TESTE_FALHAR_VISTA", "1");
    ambiente.insert("LUMETRA_HOST_TESTE_FECHAR", "1");
    QProcess programa;
    programa.setProcessEnvironment(ambiente);
    programa.start(LUMETRA_APP_PROGRAMA, QStringList{});
    QVERIFY(programa.waitForFinished(60000));
    QCOMPARE(programa.exitStatus(), QProcess::NormalExit);
    QCOMPARE(programa.exitCode(), 1);
    QVERIFY(linhas(programa.readAllStandardError()).contains("Failed to create view controller."));
    // The window was never shown.
    QVERIFY(!programa.readAllStandardOutput().contains("window:"));
}

// The script hook that the installer's test under Wine uses, here on the real program: steps done
// in order with real input events, and a step that cannot be done ends the program with code 3,
// its reason and a picture of the window.
void TesteHost::roteiroConduzOProgramaReal_data() {
    // The last line is compared as a prefix, so a row may leave out what follows it.
    QTest::addColumn<QStringList>("passos");
    QTest::addColumn<int>("codigo");
    QTest::addColumn<QString>("ultimaLinha");

    // Common opening of most rows: the main screen can be used only after the disclaimer is
    // accepted. The line starting with # shows that a script may hold remarks.
    const QStringList inicio = {"# the disclaimer first", "esperar botaoConcordo 30",
                                "clicar botaoConcordo"};
    // The empty entry covers blank lines in a script. In the picture's path, @ stands for the
    // temporary folder, which is not known when the rows are built.
    QTest::newRow("aviso aceito, busca digitada, janela fotografada")
        << inicio + QStringList{"", "escrever buscaController PETR4 Ação",
                                "esperar_texto buscaController PETR4 Ação",
                                "capturar @/janela.png", "fechar"}
        << 0 << "roteiro: fechar";
    QTest::newRow("passo desconhecido")
        << inicio + QStringList{"pular botaoConcordo"} << 3
        << "roteiro falhou: pular botaoConcordo: unknown step";
    // The text after the colon is the reason, following the step exactly as written, so changing
    // the wording of either breaks the row.
    QTest::newRow("widget que nunca aparece")
        << inicio + QStringList{"esperar botaoQueNaoExiste 1"} << 3
        << "roteiro falhou: esperar botaoQueNaoExiste 1: not shown in time";
    QTest::newRow("texto que nunca chega")
        << QStringList{"esperar_texto textoTitulo Outro Nome"} << 3
        << "roteiro falhou: esperar_texto textoTitulo Outro Nome: its text is \"Lumetra Invest\"";
}

void TesteHost::roteiroConduzOProgramaReal() {
    QFETCH(QStringList, passos);
    QFETCH(int, codigo);
    QFETCH(QString, ultimaLinha);
    QTemporaryDir pasta;
    const QString roteiro = pasta.filePath("roteiro.txt");
    {
        // The inner block closes the file, and with it writes out its buffer, before the program
        // is started and reads it.
        QFile arquivo(roteiro);
        QVERIFY(arquivo.open(QIODevice::WriteOnly));
        // Every @ in the script is replaced, so no step can contain one for itself.
        arquivo.write(passos.join('\n').replace('@', pasta.path()).toUtf8());
    }
    QProcessEnvironment ambiente = ambientePrograma(pasta.path());
    ambiente.insert("LUMETRA_HOST_TESTE_ROTEIRO", roteiro);
    QProcess programa;
    programa.setProcessEnvironment(ambiente);
    programa.start(LUMETRA_APP_PROGRAMA, QStringList{});
    // Twice the limit of the plain runs, because the steps of a script may wait themselves.
    QVERIFY(programa.waitForFinished(120000));
    const QString saida = QString::fromUtf8(programa.readAllStandardOutput());
    const QString erros = QString::fromUtf8(programa.readAllStandardError());
    // QVERIFY2 instead of QCOMPARE, so that a wrong code is reported with all the output of the
    // program.
    QVERIFY2(programa.exitCode() == codigo, qPrintable(saida + erros));
    // The steps done go to standard output; a failure is the last line of standard error.
    const QString& onde = codigo == 0 ? saida : erros;
    // trimmed() removes the final line break; without it the last piece of the split would be
    // empty.
    QVERIFY2(onde.trimmed().split('\n').last().startsWith(ultimaLinha), qPrintable(saida + erros));
    if (codigo == 0) {
        // The closing line alone would not show that earlier steps were carried out, so one of
        // them is looked for by name.
        QVERIFY2(saida.contains("roteiro: clicar botaoConcordo\n"), qPrintable(saida));
        QCOMPARE(QImage(pasta.filePath("janela.png")).size(), QSize(1280, 720));
    } else {
        // The picture of a failure is named after the script, here roteiro.txt.falha.png, and so
        // lies in the temporary folder and vanishes with it.
        QVERIFY(!QImage(roteiro + ".falha.png").isNull());
    }
}

QTEST_MAIN(TesteHost)
#include "teste_host.moc"
