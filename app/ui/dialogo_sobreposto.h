#pragma once

#include <qcoro/qcorotask.h>

#include "ui/camada_modal.h"

class QBoxLayout;

namespace lumetra {

class BotaoDourado;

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
    // The bottom row of a dialog that asks to confirm: "Cancelar" (rejects, like Esc) and the gold
    // default button, both on the right. Returns the gold button; its action is the caller's.
    BotaoDourado* adicionarBotoesConfirmacao(QBoxLayout* layout, const QString& dicaCancelar,
                                             const QString& textoConfirmar,
                                             const QString& dicaConfirmar);

  private:
    int _larguraMaxima;
};

// Opens `dialogo` (window-modal) and completes with its result once it has closed; the dialog is
// deleted afterwards. A dialog destroyed with its window gives QDialog::Rejected.
QCoro::Task<int> abrirEEsperar(QDialog* dialogo);

}  // namespace lumetra
