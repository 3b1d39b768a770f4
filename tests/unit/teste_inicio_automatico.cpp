// The start-at-log-in entry, written and removed in a temporary home: the XDG autostart file
// with the package's command or the program's own path.

#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

#include "platform/inicio_automatico.h"

using namespace lumetra;

namespace {

// Each test hands InicioAutomatico a program path, switches the entry on or off and then looks at
// the disk, so what counts is the file left behind and not only the returned flag. One test walks
// a table of paths through absent, written, removed and removed again; the others cover the
// default folder and a folder that cannot be made. The Exec line is read here as raw bytes,
// because a settings parser would undo the escapes under test. Bracketed marker texts stand for an
// unopened file or a missing line, so a failed comparison shows which it was.
QString linhaExec(const QString& arquivo) {
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly)) return QStringLiteral("<ilegível>");
    for (const QByteArray& linha : f.readAll().split('\n')) {
        if (linha.startsWith("Exec=")) return QString::fromUtf8(linha.mid(5));
    }
    return QStringLiteral("<sem Exec>");
}

}  // namespace

class TesteInicioAutomatico : public QObject {
    Q_OBJECT

  private slots:
    void comando_data() {
        QTest::addColumn<QString>("programa");
        QTest::addColumn<QString>("exec");
        // The installed path is shortened to the bare command name, while the build-tree path
        // below is kept whole.
        QTest::newRow("pacote instalado") << "/usr/bin/lumetra-invest"
                                          << "lumetra-invest --minimizado";
        QTest::newRow("árvore de build") << "/work/build/debug/lumetra_app"
                                         << "/work/build/debug/lumetra_app --minimizado";
        // The space calls for quotes, and the dollar sign ends up behind two backslashes: one from
        // quoting the argument, doubled by the escaping of string values in desktop files.
        QTest::newRow("espaços e reservados")
            << "/home/ana/Meus Programas/$x/lumetra_app"
            << R"("/home/ana/Meus Programas/\\$x/lumetra_app" --minimizado)";
        // A lone percent sign would start a field code in an Exec line, so it is written twice.
        QTest::newRow("por cento") << "/opt/100%/lumetra_app"
                                   << R"("/opt/100%%/lumetra_app" --minimizado)";
    }

    void comando() {
        QFETCH(QString, programa);
        QFETCH(QString, exec);
        QTemporaryDir casa;
        // The .config folder does not exist yet, so writing the entry must also create the folders
        // above it.
        InicioAutomatico inicio(programa, casa.filePath(QStringLiteral(".config")));
        QVERIFY(!inicio.ativo());
        QVERIFY(inicio.definir(true));
        QVERIFY(inicio.ativo());
        QCOMPARE(linhaExec(inicio.arquivoDesktop()), exec);
        QVERIFY(inicio.definir(false));
        QVERIFY(!inicio.ativo());
        QVERIFY(!QFile::exists(inicio.arquivoDesktop()));
        QVERIFY(inicio.definir(false));  // nothing to remove is no failure
    }

    // Without a folder given, the entry goes to $XDG_CONFIG_HOME, or ~/.config without it.
    void pastaDoUsuario() {
        QTemporaryDir casa;
        const QByteArray home = qgetenv("HOME");
        const QByteArray xdg = qgetenv("XDG_CONFIG_HOME");
        qputenv("HOME", QFile::encodeName(casa.path()));
        qunsetenv("XDG_CONFIG_HOME");
        InicioAutomatico padrao(QStringLiteral("/usr/bin/lumetra-invest"));
        // Results are kept in locals until the environment is restored: a failing QVERIFY returns
        // at once and would leave later tests with the temporary HOME.
        const bool escrito = padrao.definir(true);
        const QString esperado = casa.filePath(
            QStringLiteral(".config/autostart/br.com.lumetrainvest.LumetraInvest.desktop"));
        const bool existe = QFile::exists(esperado);
        qputenv("HOME", home);
        // A null value means the variable was unset before, and it then stays unset.
        if (!xdg.isNull()) qputenv("XDG_CONFIG_HOME", xdg);
        QVERIFY(escrito);
        QVERIFY(existe);
        QSettings entrada(esperado, QSettings::IniFormat);
        QCOMPARE(entrada.value(QStringLiteral("Desktop Entry/Type")).toString(),
                 QStringLiteral("Application"));
        QCOMPARE(entrada.value(QStringLiteral("Desktop Entry/Name")).toString(),
                 QStringLiteral("Lumetra Invest"));
    }

    void pastaSemPermissaoFalha() {
        QTemporaryDir casa;
        QFile arquivo(casa.filePath(QStringLiteral("config")));
        QVERIFY(arquivo.open(QIODevice::WriteOnly));  // a file where the folder should be
        arquivo.close();
        // No folder can be created beneath a regular file, so this fails even for a user whom
        // permissions would not stop.
        InicioAutomatico inicio(QStringLiteral("/x/lumetra_app"), arquivo.fileName());
        QVERIFY(!inicio.definir(true));
        QVERIFY(!inicio.ativo());
    }
};

QTEST_GUILESS_MAIN(TesteInicioAutomatico)
#include "teste_inicio_automatico.moc"
