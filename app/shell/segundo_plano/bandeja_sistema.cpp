/*
 * Puts the program's icon and menu in the tray and delivers notifications from there. Menu choices
 * and clicks on the icon only leave as signals, so what they do to the window or the prices is up
 * to the owner that connects them. A clicked message comes back as ativada, with a flag telling an
 * alert from a plain notice.
 */
#include "shell/segundo_plano/bandeja_sistema.h"

#include <QIcon>
#include <QMenu>
#include <QSystemTrayIcon>

#include "platform/produto.h"
#include "shell/segundo_plano/balao_notificacao.h"
#include "ui/logo.h"

namespace lumetra {

namespace {
// Shared by the whole process: a simulated answer stays in force until simularDisponivel is called
// with nullopt.
std::optional<bool> g_disponivelSimulado;
}  // namespace

BandejaSistema::BandejaSistema(QObject* parent)
    : Notificador(parent), _menu(new QMenu()), _icone(new QSystemTrayIcon(this)) {
    _menu->setObjectName("menuBandeja");
    auto* abrir = _menu->addAction(QStringLiteral("Abrir Lumetra Invest"));
    abrir->setObjectName("acaoAbrir");
    auto* atualizar = _menu->addAction(QStringLiteral("Atualizar cotações"));
    atualizar->setObjectName("acaoAtualizarCotacoes");
    _menu->addSeparator();
    auto* sair = _menu->addAction(QStringLiteral("Sair"));
    sair->setObjectName("acaoSair");
    connect(abrir, &QAction::triggered, this, &BandejaSistema::abrirSolicitado);
    connect(atualizar, &QAction::triggered, this, &BandejaSistema::atualizarSolicitado);
    connect(sair, &QAction::triggered, this, &BandejaSistema::sairSolicitado);

    _icone->setIcon(QIcon(logo::pixmap()));
    _icone->setToolTip(QString::fromUtf8(kNomeProduto));
    _icone->setContextMenu(_menu);
    // messageClicked does not say which message was clicked, so the flag of the latest one sent is
    // reported.
    connect(_icone, &QSystemTrayIcon::messageClicked, this,
            [this] { emit ativada(_ultimaFoiAlerta); });
    connect(_icone, &QSystemTrayIcon::activated, this,
            [this](QSystemTrayIcon::ActivationReason motivo) {
                // Other reasons are ignored, among them the right click, which belongs to the
                // context menu.
                if (motivo == QSystemTrayIcon::Trigger || motivo == QSystemTrayIcon::DoubleClick)
                    emit abrirSolicitado();
            });
    _icone->show();
}

// The menu and the balloon have no parent widget (the tray owns no widget): they go with the icon.
BandejaSistema::~BandejaSistema() {
    delete _menu;
    // A balloon that closed by itself has already reset this QPointer, and deleting null does
    // nothing.
    delete _balao;
}

bool BandejaSistema::disponivel() {
    return g_disponivelSimulado.value_or(QSystemTrayIcon::isSystemTrayAvailable());
}

void BandejaSistema::simularDisponivel(std::optional<bool> disponivel) {
    g_disponivelSimulado = disponivel;
}

void BandejaSistema::definirDica(const QString& dica) {
    _icone->setToolTip(dica);
}

void BandejaSistema::notificar(const QString& titulo, const QString& texto, bool alerta) {
    _ultimaFoiAlerta = alerta;
#ifdef Q_OS_WIN
    _icone->showMessage(titulo, texto, QIcon(logo::pixmap()), BalaoNotificacao::kDuracaoMs);
#else
    // Qt's own balloon here takes the application's light text onto its pale yellow; ours keeps
    // the program's colours and does not stay open over the icon.
    delete _balao;
    auto* balao = new BalaoNotificacao(titulo, texto);
    // The flag is captured by value, so a click reports the kind of this balloon without depending
    // on _ultimaFoiAlerta.
    connect(balao, &BalaoNotificacao::clicado, this, [this, alerta] { emit ativada(alerta); });
    _balao = balao;
    balao->mostrarJuntoA(_icone->geometry());
#endif
}

}  // namespace lumetra
