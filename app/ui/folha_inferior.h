#pragma once

#include "ui/camada_modal.h"

namespace lumetra {

// Modal sheet that rises from the bottom of the window on the modal layer. It is as tall as its
// content within `kFracaoMaxima` of the window height; the content scrolls beyond that. Clicking
// outside or pressing Esc closes it; it deletes itself once closed.
class FolhaInferior : public CamadaModal {
    Q_OBJECT
  public:
    static constexpr double kFracaoMaxima = 0.7;

    // Opens a sheet over the window of `origem` showing `conteudo` (the sheet takes it).
    static FolhaInferior* abrir(QWidget* origem, QWidget* conteudo);

    QWidget* conteudo() const { return _conteudo; }

  public slots:
    void fechar();

  signals:
    void fechada();

  protected:
    QRect geometriaPainel(const QRect& area) const override;
    void showEvent(QShowEvent* e) override;

  private:
    FolhaInferior(QWidget* janela, QWidget* conteudo);

    QWidget* _conteudo;
};

}  // namespace lumetra
