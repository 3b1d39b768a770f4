/*
 * Switches the start at log-in on and off through one entry of the user's: a registry value on
 * Windows, a desktop file elsewhere. The object keeps just the two paths settled at construction
 * and asks the system for the state each time, so a change made from outside shows at the next
 * ativo(). definir() stores the line built by comando().
 */
#include "platform/inicio_automatico.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QSettings>
#include <QStandardPaths>

#include "platform/produto.h"

namespace lumetra {

namespace {

#ifdef Q_OS_WIN
const QString kChaveRun =
    QStringLiteral("HKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\CurrentVersion\\Run");
#else
// A path as one argument of a desktop entry's Exec line: quoted when it has anything but plain
// characters, with the characters the format reserves escaped; '%' is doubled everywhere.
QString argumentoExec(const QString& caminho) {
    // Letters and digits of any script count as plain too, so /opt/ação/app needs no quotes, while
    // a single blank does.
    static const QString simples = QStringLiteral("/._-+");
    bool precisaAspas = false;
    for (const QChar c : caminho) {
        if (!c.isLetterOrNumber() && !simples.contains(c)) precisaAspas = true;
    }
    QString s = caminho;
    s.replace(QLatin1Char('%'), QStringLiteral("%%"));
    if (!precisaAspas) return s;
    QString citado;
    // For /opt/a$b this loop gives /opt/a\$b and the doubling below /opt/a\\$b; a backslash in the
    // path ends as four.
    for (const QChar c : s) {
        if (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('$') ||
            c == QLatin1Char('\\')) {
            citado += QLatin1Char('\\');
        }
        citado += c;
    }
    // The file format itself reads "\\" as one backslash: escape the escapes once more.
    citado.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    return QLatin1Char('"') + citado + QLatin1Char('"');
}
#endif

}  // namespace

// Empty arguments take their defaults here, once; the default program path needs a
// QCoreApplication to exist already.
InicioAutomatico::InicioAutomatico(QString caminhoPrograma, QString pastaConfiguracao)
    : _programa(caminhoPrograma.isEmpty() ? QCoreApplication::applicationFilePath()
                                          : std::move(caminhoPrograma)),
      _pastaConfiguracao(pastaConfiguracao.isEmpty() ? QStandardPaths::writableLocation(
                                                           QStandardPaths::GenericConfigLocation)
                                                     : std::move(pastaConfiguracao)) {}

QString InicioAutomatico::arquivoDesktop() const {
    return QDir(_pastaConfiguracao)
        .filePath(QStringLiteral("autostart/%1.desktop").arg(QLatin1String(kIdDesktop)));
}

QString InicioAutomatico::comando() const {
    const QString argumento = QString::fromLatin1(kArgumentoMinimizado);
#ifdef Q_OS_WIN
    return QLatin1Char('"') + QDir::toNativeSeparators(_programa) + QStringLiteral("\" ") +
           argumento;
#else
    // The package's program is found on the PATH, so the entry survives a move of the binary.
    const QString programa = _programa == QLatin1String(kProgramaInstalado)
                                 ? QStringLiteral("lumetra-invest")
                                 : argumentoExec(_programa);
    return programa + QLatin1Char(' ') + argumento;
#endif
}

// Presence is the whole test: the command stored in the entry is not compared with comando().
bool InicioAutomatico::ativo() const {
#ifdef Q_OS_WIN
    return QSettings(kChaveRun, QSettings::NativeFormat).contains(QString::fromUtf8(kNomeProduto));
#else
    return QFile::exists(arquivoDesktop());
#endif
}

bool InicioAutomatico::definir(bool ligado) {
#ifdef Q_OS_WIN
    QSettings run(kChaveRun, QSettings::NativeFormat);
    if (ligado) {
        run.setValue(QString::fromUtf8(kNomeProduto), comando());
    } else {
        run.remove(QString::fromUtf8(kNomeProduto));
    }
    // setValue() and remove() may stay in memory; sync() writes them out, so that status() covers
    // the write.
    run.sync();
    return run.status() == QSettings::NoError;
#else
    // Switching off an entry that is not there counts as success.
    if (!ligado) return !QFile::exists(arquivoDesktop()) || QFile::remove(arquivoDesktop());
    // QSaveFile does not create folders, and a new account may lack this one.
    if (!QDir().mkpath(QFileInfo(arquivoDesktop()).path())) return false;
    QSaveFile arquivo(arquivoDesktop());
    if (!arquivo.open(QIODevice::WriteOnly | QIODevice::Text)) return false;
    // One arg() call fills the three places in a single pass, so a %1 or %3 within the command is
    // not replaced in turn.
    const QString conteudo =
        QStringLiteral(
            "[Desktop Entry]\n"
            "Type=Application\n"
            "Name=%1\n"
            "Comment=Alertas da carteira em segundo plano\n"
            "Exec=%2\n"
            "Icon=%3\n"
            "Terminal=false\n"
            "X-GNOME-Autostart-enabled=true\n")
            .arg(QString::fromUtf8(kNomeProduto), comando(), QLatin1String(kIdDesktop));
    // After a failed write commit() returns false and leaves the previous file in place, so the
    // result needs no test here.
    arquivo.write(conteudo.toUtf8());
    return arquivo.commit();
#endif
}

}  // namespace lumetra
