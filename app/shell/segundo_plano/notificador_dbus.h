#pragma once

#include <QHash>

#include "shell/segundo_plano/notificador.h"

namespace lumetra {

// The desktop's own notifications on Linux: org.freedesktop.Notifications on the session bus.
// The desktop draws them in its style, keeps them in its list and chooses how long they stay.
// Each one carries the program's name and icon and a default action ("Abrir carteira" for an
// alert, "Abrir Lumetra Invest" for the notice), whose invocation is `ativada`.
class NotificadorDBus : public Notificador {
    Q_OBJECT
  public:
    static constexpr char kServico[] = "org.freedesktop.Notifications";
    static constexpr char kCaminho[] = "/org/freedesktop/Notifications";

    explicit NotificadorDBus(QObject* parent = nullptr);

    // Whether the session bus has a notification service now (running or started on demand).
    static bool disponivel();

    void notificar(const QString& titulo, const QString& texto, bool alerta) override;

  private slots:
    void aoInvocarAcao(uint id, const QString& acao);
    void aoFechar(uint id, uint motivo);

  private:
    // The notifications still open, by the id the service gave them: whether each is an alert.
    QHash<uint, bool> _abertas;
};

}  // namespace lumetra
