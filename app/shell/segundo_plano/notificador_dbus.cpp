#include "shell/segundo_plano/notificador_dbus.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusReply>

#include "platform/inicio_automatico.h"
#include "platform/produto.h"

namespace lumetra {

namespace {
constexpr char kInterface[] = "org.freedesktop.Notifications";
// The action a click on the notification's body invokes.
constexpr char kAcaoPadrao[] = "default";
// Time-out: the desktop's own choice.
constexpr int kExpiracaoDoDesktop = -1;
}  // namespace

NotificadorDBus::NotificadorDBus(QObject* parent) : Notificador(parent) {
    QDBusConnection barramento = QDBusConnection::sessionBus();
    barramento.connect(QString::fromLatin1(kServico), QString::fromLatin1(kCaminho),
                       QString::fromLatin1(kInterface), QStringLiteral("ActionInvoked"), this,
                       SLOT(aoInvocarAcao(uint, QString)));
    barramento.connect(QString::fromLatin1(kServico), QString::fromLatin1(kCaminho),
                       QString::fromLatin1(kInterface), QStringLiteral("NotificationClosed"), this,
                       SLOT(aoFechar(uint, uint)));
}

bool NotificadorDBus::disponivel() {
    QDBusConnection barramento = QDBusConnection::sessionBus();
    if (!barramento.isConnected()) return false;
    QDBusConnectionInterface* daemon = barramento.interface();
    const QString servico = QString::fromLatin1(kServico);
    if (daemon->isServiceRegistered(servico)) return true;
    // A service that the bus starts on the first call (a notification daemon outside a full
    // desktop) is not running yet but is there all the same.
    const QDBusReply<QStringList> ativaveis = daemon->call(QStringLiteral("ListActivatableNames"));
    return ativaveis.isValid() && ativaveis.value().contains(servico);
}

void NotificadorDBus::notificar(const QString& titulo, const QString& texto, bool alerta) {
    QDBusMessage chamada =
        QDBusMessage::createMethodCall(QString::fromLatin1(kServico), QString::fromLatin1(kCaminho),
                                       QString::fromLatin1(kInterface), QStringLiteral("Notify"));
    const QString acao = alerta ? QStringLiteral("Abrir carteira")
                                : QStringLiteral("Abrir %1").arg(QString::fromUtf8(kNomeProduto));
    const QString idDesktop = QString::fromLatin1(InicioAutomatico::kIdDesktop);
    // The icon by its theme name: the one the package installs with the desktop entry.
    chamada << QString::fromUtf8(kNomeProduto) << uint(0) << idDesktop << titulo << texto
            << QStringList{QString::fromLatin1(kAcaoPadrao), acao}
            << QVariantMap{{QStringLiteral("desktop-entry"), idDesktop}} << kExpiracaoDoDesktop;
    auto* espera =
        new QDBusPendingCallWatcher(QDBusConnection::sessionBus().asyncCall(chamada), this);
    connect(espera, &QDBusPendingCallWatcher::finished, this,
            [this, alerta](QDBusPendingCallWatcher* w) {
                w->deleteLater();
                const QDBusPendingReply<uint> resposta = *w;
                if (resposta.isError()) {
                    qWarning("Notificação não enviada: %s", qPrintable(resposta.error().message()));
                    return;
                }
                _abertas.insert(resposta.value(), alerta);
            });
}

void NotificadorDBus::aoInvocarAcao(uint id, const QString& acao) {
    // The service tells every client about every notification: only ours count.
    const auto nossa = _abertas.constFind(id);
    if (nossa == _abertas.cend() || acao != QLatin1String(kAcaoPadrao)) return;
    emit ativada(*nossa);
}

void NotificadorDBus::aoFechar(uint id, uint) {
    _abertas.remove(id);
}

}  // namespace lumetra
