#pragma once

#include <QTimer>
#include <QWidget>

namespace lumetra {

// The balloon of a notification where the desktop has a tray but no notification service (a
// Linux desktop whose tray is the old embedded kind): the logo, the title and the text in the
// program's dark style, beside the tray icon without covering it. It closes after its time even
// under the pointer; a click on it is `clicado` and closes it.
class BalaoNotificacao : public QWidget {
    Q_OBJECT
  public:
    static constexpr int kDuracaoMs = 10000;

    BalaoNotificacao(const QString& titulo, const QString& texto);

    // Shows it next to `icone` (the tray icon's place on the screen), above it when the icon is
    // in the lower half of its screen, below it otherwise, inside the screen. Without that place
    // (an empty rectangle) it goes to the bottom right corner of the primary screen.
    void mostrarJuntoA(const QRect& icone);

  signals:
    void clicado();

  protected:
    void mousePressEvent(QMouseEvent* evento) override;

  private:
    QTimer _prazo;
};

}  // namespace lumetra
