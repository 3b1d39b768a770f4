/*
 * Runs a test script against the real window, one step at a time, from a timer. Each pulse hands
 * the current step to executar, which looks its widget up afresh and answers done, wait or failed.
 * A waiting step stays current and is tried again on the next pulse, a done one moves the index
 * and restarts the clock that limits waiting. A failure stops the timer, saves a picture and ends
 * the event loop with its own exit code.
 */
#include "roteiro_teste.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPixmap>
#include <cstdio>
#include <optional>

#include "janela_host.h"

#ifdef Q_OS_WIN
#include <windows.h>
#endif

namespace lumetra::host {

namespace {

constexpr int kPulsoMs = 100;
constexpr int kEsperaPadraoS = 60;

// Hidden windows and hidden widgets are passed over, so a name shared by several pages finds the
// one on show. Null means not visible now, which steps treat as a reason to wait.
QWidget* widgetVisivel(const QString& nome) {
    for (QWidget* janela : QApplication::topLevelWidgets()) {
        if (!janela->isVisible()) continue;
        if (janela->objectName() == nome) return janela;
        for (QWidget* w : janela->findChildren<QWidget*>(nome)) {
            if (w->isVisible()) return w;
        }
    }
    return nullptr;
}

// Other kinds of widget give an empty text, so esperar_texto on one of them waits until its time
// runs out.
QString textoDe(const QWidget* w) {
    if (auto* l = qobject_cast<const QLabel*>(w)) return l->text();
    if (auto* b = qobject_cast<const QAbstractButton*>(w)) return b->text();
    if (auto* c = qobject_cast<const QLineEdit*>(w)) return c->text();
    return {};
}

// Like a user's click: at the widget's centre, delivered to whatever is there in its window (a
// label over a button, a layer over the page), which passes it on as Qt does.
void enviarClique(QWidget* w) {
    QWidget* janela = w->window();
    const QPoint ponto = w->mapTo(janela, w->rect().center());
    // For an 80x20 widget at 100,40 in the window, the centre is 39,9 and the point 139,49. If the
    // topmost child there starts at 110,45, it receives the click at its own 29,4.
    QWidget* destino = janela->childAt(ponto);
    if (destino == nullptr) destino = janela;
    const QPointF local = destino->mapFrom(janela, ponto);
    const QPointF global = janela->mapToGlobal(ponto);
    QMouseEvent pressao(QEvent::MouseButtonPress, local, global, Qt::LeftButton, Qt::LeftButton,
                        Qt::NoModifier);
    QApplication::sendEvent(destino, &pressao);
    // The buttons argument is the state after the event: left is still down in the press, none is
    // down in the release.
    QMouseEvent soltura(QEvent::MouseButtonRelease, local, global, Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(destino, &soltura);
}

void enviarTecla(QWidget* w, int tecla, const QString& texto = {}) {
    QKeyEvent pressao(QEvent::KeyPress, tecla, Qt::NoModifier, texto);
    QApplication::sendEvent(w, &pressao);
    QKeyEvent soltura(QEvent::KeyRelease, tecla, Qt::NoModifier, texto);
    QApplication::sendEvent(w, &soltura);
}

// Names match exactly, case included. Any other name gives nullopt, which makes the tecla step
// fail.
std::optional<int> teclaPorNome(const QString& nome) {
    if (nome == QLatin1String("Enter")) return Qt::Key_Return;
    if (nome == QLatin1String("Escape")) return Qt::Key_Escape;
    if (nome == QLatin1String("F5")) return Qt::Key_F5;
    if (nome == QLatin1String("Baixo")) return Qt::Key_Down;
    return std::nullopt;
}

// The line was split with empty parts dropped, so a run of spaces comes back as one: "escrever
// campo dois   nomes" types "dois nomes".
QString restoDe(const QStringList& partes, int desde) {
    return partes.mid(desde).join(QLatin1Char(' '));
}

}  // namespace

// As a child of the window, the script is deleted with it, so the reference to the window stays
// valid while steps run.
RoteiroTeste::RoteiroTeste(JanelaHost& janela, QStringList passos)
    : QObject(&janela), _janela(janela), _passos(std::move(passos)) {
    _pulso.setInterval(kPulsoMs);
    connect(&_pulso, &QTimer::timeout, this, &RoteiroTeste::avancar);
}

void RoteiroTeste::iniciar() {
    // Started before the pulse, so that the first step already has a valid clock to measure its
    // wait against.
    _desdeInicioDoPasso.start();
    _pulso.start();
}

void RoteiroTeste::avancar() {
    // Goes round again only for blank and comment lines, which therefore cost no pulse; a step
    // that was run always leaves the function.
    while (_atual < _passos.size()) {
        const QString passo = _passos.at(_atual).trimmed();
        const QStringList partes = passo.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (partes.isEmpty() || passo.startsWith(QLatin1Char('#'))) {
            ++_atual;
            continue;
        }
        QString motivo;
        switch (executar(partes, motivo)) {
            case Resultado::Aguardar:
                return;  // tried again on the next pulse
            case Resultado::Falhou:
                falhar(passo, motivo);
                return;
            case Resultado::Feito:
                std::printf("roteiro: %s\n", qUtf8Printable(passo));
                std::fflush(stdout);
                ++_atual;
                // The next step's time limit counts from here, not from the start of the script.
                _desdeInicioDoPasso.start();
                // One step per pulse, so that what a step started (a page, a dialog) is shown
                // before the next one looks for it.
                return;
        }
    }
    // The steps have run out. This stops only the script: the program goes on unless a step ended
    // it.
    _pulso.stop();
}

// The order of the tests matters: steps that take no widget are settled first, then a missing name
// is refused, and only then is a widget looked up. A step sets motivo when it fails; while it
// waits, motivo is left alone.
RoteiroTeste::Resultado RoteiroTeste::executar(const QStringList& partes, QString& motivo) {
    const QString& verbo = partes.first();
    static const QStringList conhecidos = {"esperar", "esperar_texto", "clicar",
                                           "escrever", "tecla", "capturar", "fechar",
                                           "fechar_pelo_sistema", "pausar", "sair"};
    // Refused before any lookup, so a misspelt verb fails at once instead of waiting for a widget.
    if (!conhecidos.contains(verbo)) {
        motivo = QStringLiteral("unknown step");
        return Resultado::Falhou;
    }
    const auto alvo = [&]() -> QWidget* { return partes.size() > 1 ? widgetVisivel(partes[1]) : nullptr; };
    // Decides between waiting and failing for a condition not met yet. With 5 seconds, a try at
    // 4900 ms waits and one at 5000 ms or later fails with the given reason.
    const auto aguardarAte = [&](int segundos, const QString& porque) {
        if (_desdeInicioDoPasso.elapsed() < qint64(segundos) * 1000) return Resultado::Aguardar;
        motivo = porque;
        return Resultado::Falhou;
    };

    if (verbo == QLatin1String("fechar")) {
        _janela.close();
        return Resultado::Feito;
    }
    if (verbo == QLatin1String("fechar_pelo_sistema")) {
#ifdef Q_OS_WIN
        // The message the window's close button sends: Qt takes it as the desktop's request.
        PostMessageW(reinterpret_cast<HWND>(_janela.winId()), WM_CLOSE, 0, 0);
        // Done means that the message was posted; the window handles it later, from the event
        // loop.
        return Resultado::Feito;
#else
        motivo = QStringLiteral("only on Windows");
        return Resultado::Falhou;
#endif
    }
    if (verbo == QLatin1String("pausar") && partes.size() == 2) {
        // Checked once a pulse, so the pause ends on the first pulse at or after its time: "pausar
        // 2" needs at least 2000 ms. A value that is not a number reads as 0 and passes at once.
        const bool feito = _desdeInicioDoPasso.elapsed() >= partes[1].toInt() * 1000;
        return feito ? Resultado::Feito : Resultado::Aguardar;
    }
    if (verbo == QLatin1String("sair")) {
        QCoreApplication::quit();
        return Resultado::Feito;
    }
    if (verbo == QLatin1String("capturar") && partes.size() == 2) {
        if (_janela.grab().save(partes[1], "PNG")) return Resultado::Feito;
        motivo = QStringLiteral("the picture could not be written");
        return Resultado::Falhou;
    }
    if (partes.size() < 2) {
        motivo = QStringLiteral("a widget name is missing");
        return Resultado::Falhou;
    }
    if (verbo == QLatin1String("esperar")) {
        // A limit that is not a number reads as 0, so the step then fails on its first try unless
        // the widget is already visible.
        const int segundos = partes.size() > 2 ? partes[2].toInt() : kEsperaPadraoS;
        return alvo() ? Resultado::Feito : aguardarAte(segundos, QStringLiteral("not shown in time"));
    }
    if (verbo == QLatin1String("esperar_texto") && partes.size() > 2) {
        const QWidget* w = alvo();
        if (w && textoDe(w).contains(restoDe(partes, 2))) return Resultado::Feito;
        // The reason tells a widget that never appeared from one that showed another text, and
        // quotes the text it had at the last try.
        return aguardarAte(kEsperaPadraoS, w ? QStringLiteral("its text is \"%1\"").arg(textoDe(w))
                                             : QStringLiteral("not shown in time"));
    }
    QWidget* w = alvo();
    // The steps below wait for their widget by themselves, so a script needs no esperar before
    // each of them.
    if (!w) return aguardarAte(kEsperaPadraoS, QStringLiteral("not shown in time"));
    if (verbo == QLatin1String("clicar")) {
        enviarClique(w);
        return Resultado::Feito;
    }
    if (verbo == QLatin1String("escrever") && partes.size() > 2) {
        // Typing goes where the focus lands (a field's inner line edit, for instance).
        w->setFocus(Qt::OtherFocusReason);
        QWidget* foco = QApplication::focusWidget();
        // The focused widget is used only when it is the named one or lies inside it; focus left
        // elsewhere must not receive the text.
        QWidget* destino = foco && (foco == w || w->isAncestorOf(foco)) ? foco : w;
        // Sent with key code 0: text fields insert the event's text, so characters need no key of
        // their own.
        for (const QChar c : restoDe(partes, 2)) enviarTecla(destino, 0, QString(c));
        return Resultado::Feito;
    }
    if (verbo == QLatin1String("tecla") && partes.size() == 3) {
        if (const std::optional<int> tecla = teclaPorNome(partes[2])) {
            enviarTecla(w, *tecla);
            return Resultado::Feito;
        }
    }
    // Reached with the widget found but the arguments not fitting the verb, such as escrever
    // without a text or tecla with an unknown key.
    motivo = QStringLiteral("its arguments are wrong");
    return Resultado::Falhou;
}

void RoteiroTeste::falhar(const QString& passo, const QString& motivo) {
    // Stopped first, so that the failed step is not run again before the event loop ends.
    _pulso.stop();
    // What the window showed then, beside the script, for whoever reads the failure.
    const QString imagem = qEnvironmentVariable("LUMETRA_HOST_TESTE_ROTEIRO") + ".falha.png";
    _janela.grab().save(imagem, "PNG");
    std::fprintf(stderr, "roteiro falhou: %s: %s (the window: %s)\n", qUtf8Printable(passo),
                 qUtf8Printable(motivo), qUtf8Printable(imagem));
    std::fflush(stderr);
    // The event loop returns this value, and host::executar passes it on as the program's exit
    // code.
    QCoreApplication::exit(3);
}

QStringList passosDoRoteiro() {
    const QString caminho = qEnvironmentVariable("LUMETRA_HOST_TESTE_ROTEIRO");
    if (caminho.isEmpty()) return {};
    QFile arquivo(caminho);
    if (!arquivo.open(QIODevice::ReadOnly | QIODevice::Text)) {
        // The verb is deliberately not among the known ones: executar fails it as an unknown step,
        // and the printed line carries the path.
        return {QStringLiteral("roteiro-ilegivel %1").arg(caminho)};
    }
    // Even an empty file gives one blank entry, so the list is empty only when no script was
    // named. Blank entries, such as the one after a final newline, are skipped later.
    return QString::fromUtf8(arquivo.readAll()).split(QLatin1Char('\n'));
}

}  // namespace lumetra::host
