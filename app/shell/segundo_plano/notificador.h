#pragma once

#include <QObject>
#include <QString>

namespace lumetra {

// Desktop notifications. The tray icon is the desktop's own; tests hand in one that records.
class Notificador : public QObject {
    Q_OBJECT
  public:
    using QObject::QObject;

    virtual void notificar(const QString& titulo, const QString& texto) = 0;

  signals:
    // The user activated (clicked) the last notification.
    void ativada();
};

}  // namespace lumetra
