#pragma once

#include <QObject>
#include <QString>

namespace lumetra {

// Desktop notifications: the desktop's notification service on Linux, else the tray's balloons.
class Notificador : public QObject {
    Q_OBJECT
  public:
    using QObject::QObject;

    // `alerta`: a crossing of a target or stop (its activation opens the portfolio tab), not the
    // notice that the program went on running in the tray.
    virtual void notificar(const QString& titulo, const QString& texto, bool alerta) = 0;

  signals:
    // The user activated (clicked) a notification; `alerta` as it was sent.
    void ativada(bool alerta);
};

}  // namespace lumetra
