/*
 * Holds the application's view and hides the window's start from the user. Showing it is a small
 * sequence: wait for content still being built, show at zero opacity, watch the native window for
 * an expose, then turn opaque and emit mostrada. The content has to be placed before that sequence
 * starts, because its properties decide whether the window waits.
 */
#include "janela_host.h"

#include <QCloseEvent>
#include <QIcon>
#include <QPixmap>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>

#include "platform/rastro_inicio.h"
#include "ui/cores.h"
#include "ui/logo.h"

namespace lumetra::host {

JanelaHost::JanelaHost() {
    setObjectName("JanelaHost");
    setWindowTitle(QString::fromUtf8(kTituloJanela));
    if (const QPixmap px = logo::pixmap(); !px.isNull()) setWindowIcon(QIcon(px));

    QPalette paleta = palette();
    paleta.setColor(QPalette::Window, cores::cor(cores::kFundoJanela));
    setPalette(paleta);
    setAutoFillBackground(true);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    move(kGeometriaInicial.topLeft());
    resize(kGeometriaInicial.size());
}

bool JanelaHost::criarJanelaNativa() {
    create();
    return windowHandle() != nullptr && windowHandle()->handle() != nullptr;
}

// The layout reparents the widget to this window, which then deletes it. Needs a non-null view,
// since it is used at once to take the focus.
void JanelaHost::colocarConteudo(std::unique_ptr<QWidget> conteudo) {
    _conteudo = conteudo.release();
    layout()->addWidget(_conteudo);
    _conteudo->setFocus();
}

void JanelaHost::mostrarAposPrimeiroQuadro() {
    // Started at log-in to wait in the tray: the application shows the window when asked to.
    if (_conteudo && _conteudo->property("iniciarNaBandeja").toBool()) return;
    if (_conteudo && _conteudo->property("emConstrucao").toBool()) {
        // Connected by name because the content is known here only as a QWidget. The slot runs the
        // whole method again, so "emConstrucao" must be false by the time the signal comes, or the
        // window waits once more.
        connect(_conteudo, SIGNAL(construido()), this, SLOT(mostrarConstruido()),
                Qt::SingleShotConnection);
        return;
    }
    setWindowOpacity(0.0);
    // Makes sure windowHandle() exists for the filter below; a native window already created is
    // kept.
    criarJanelaNativa();
    _aguardandoPrimeiroQuadro = true;
    windowHandle()->installEventFilter(this);
    // Polished here rather than inside show(): the same work, told apart in the start-up trace.
    ensurePolished();
    rastro::marcar("widgets polished");
    show();
    rastro::marcar("window shown (layout)");
}

void JanelaHost::mostrarConstruido() {
    mostrarAposPrimeiroQuadro();
}

bool JanelaHost::eventFilter(QObject* objeto, QEvent* evento) {
    // An expose is painted and flushed while it is handled; look right after it.
    if (_aguardandoPrimeiroQuadro && objeto == windowHandle() && evento->type() == QEvent::Expose) {
        // The zero timer runs after the current expose has been handled; a direct call here would
        // come before the painting.
        QTimer::singleShot(0, this, &JanelaHost::revelarSeDesenhada);
    }
    return QWidget::eventFilter(objeto, evento);
}

void JanelaHost::revelarSeDesenhada() {
    // Several exposes can queue several calls: the first to find the window exposed reveals it,
    // and later ones stop here. An expose event also reports a window becoming hidden, so the
    // state is checked again.
    if (!_aguardandoPrimeiroQuadro || !windowHandle()->isExposed()) return;
    _aguardandoPrimeiroQuadro = false;
    windowHandle()->removeEventFilter(this);
    setWindowOpacity(1.0);
    // Set before the signal, so that slots of mostrada already read true.
    _visivelAoUsuario = true;
    rastro::marcar("first frame painted and revealed");
    emit mostrada();
}

void JanelaHost::closeEvent(QCloseEvent* evento) {
    QWidget::closeEvent(evento);
    if (evento->isAccepted()) emit fechada();
}

}  // namespace lumetra::host
