#pragma once

#include "shell/segundo_plano/notificador.h"

class QMenu;
class QSystemTrayIcon;

namespace lumetra {

// The program's icon in the desktop's tray (the logo), with its menu "Abrir Lumetra Invest",
// "Atualizar cotações", "Sair"; its balloons are the desktop notifications. Activating the icon
// itself opens the window too.
class BandejaSistema : public Notificador {
    Q_OBJECT
  public:
    explicit BandejaSistema(QObject* parent = nullptr);
    ~BandejaSistema() override;

    // Whether the desktop has a tray at all.
    static bool disponivel();

    void definirDica(const QString& dica);
    void notificar(const QString& titulo, const QString& texto) override;

    QMenu* menu() const { return _menu; }

  signals:
    void abrirSolicitado();
    void atualizarSolicitado();
    void sairSolicitado();

  private:
    QMenu* _menu;
    QSystemTrayIcon* _icone;
};

}  // namespace lumetra
