#include "shell/segundo_plano/bandeja_sistema.h"

#include <QIcon>
#include <QMenu>
#include <QSystemTrayIcon>

#include "platform/produto.h"

namespace lumetra {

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

    _icone->setIcon(QIcon(QStringLiteral(":/logo_icone.png")));
    _icone->setToolTip(QString::fromUtf8(kNomeProduto));
    _icone->setContextMenu(_menu);
    connect(_icone, &QSystemTrayIcon::messageClicked, this, &Notificador::ativada);
    connect(_icone, &QSystemTrayIcon::activated, this,
            [this](QSystemTrayIcon::ActivationReason motivo) {
                if (motivo == QSystemTrayIcon::Trigger || motivo == QSystemTrayIcon::DoubleClick)
                    emit abrirSolicitado();
            });
    _icone->show();
}

// The menu has no parent widget (the tray owns no widget): it goes with the icon.
BandejaSistema::~BandejaSistema() {
    delete _menu;
}

bool BandejaSistema::disponivel() {
    return QSystemTrayIcon::isSystemTrayAvailable();
}

void BandejaSistema::definirDica(const QString& dica) {
    _icone->setToolTip(dica);
}

void BandejaSistema::notificar(const QString& titulo, const QString& texto) {
    _icone->showMessage(titulo, texto, QIcon(QStringLiteral(":/logo_icone.png")), 10000);
}

}  // namespace lumetra
