#pragma once

#include <QPointer>
#include <optional>

#include "shell/segundo_plano/notificador.h"

class QMenu;
class QSystemTrayIcon;

namespace lumetra {

// The program's icon in the desktop's tray (the logo), with its menu "Abrir Lumetra Invest",
// "Atualizar cotações", "Sair". Activating the icon itself opens the window too. Its messages are
// the notifications where the desktop has no notification service: Windows shows them as its
// own; elsewhere they are the program's balloon (BalaoNotificacao), legible whatever the style.
class BandejaSistema : public Notificador {
    Q_OBJECT
  public:
    explicit BandejaSistema(QObject* parent = nullptr);
    ~BandejaSistema() override;

    // Whether the desktop has a tray at all.
    static bool disponivel();
    // Tests on a platform without a tray say there is one (or none); nullopt asks the desktop.
    static void simularDisponivel(std::optional<bool> disponivel);

    void definirDica(const QString& dica);
    void notificar(const QString& titulo, const QString& texto, bool alerta) override;

    QMenu* menu() const { return _menu; }
    // The balloon on screen, if any (not on Windows).
    QWidget* balao() const { return _balao; }

  signals:
    void abrirSolicitado();
    void atualizarSolicitado();
    void sairSolicitado();

  private:
    QMenu* _menu;
    QSystemTrayIcon* _icone;
    QPointer<QWidget> _balao;
    bool _ultimaFoiAlerta = false;
};

}  // namespace lumetra
