#pragma once

#include <qcoro/qcorotask.h>

#include "ui/camada_modal.h"

namespace lumetra {

// Modal dialog: a centred panel with a border, at most `larguraMaxima` wide, on the modal layer.
// Subclasses fill `painel()`.
class DialogoSobreposto : public CamadaModal {
    Q_OBJECT
  public:
    explicit DialogoSobreposto(QWidget* janela, int larguraMaxima = 520);

  protected:
    QRect geometriaPainel(const QRect& area) const override;
    // The same, no taller than the window less a margin (the panel's content must scroll then).
    QRect geometriaLimitadaAJanela(const QRect& area) const;

  private:
    int _larguraMaxima;
};

// Opens `dialogo` (window-modal) and completes with its result once it has closed; the dialog is
// deleted afterwards. A dialog destroyed with its window gives QDialog::Rejected.
QCoro::Task<int> abrirEEsperar(QDialog* dialogo);

}  // namespace lumetra
