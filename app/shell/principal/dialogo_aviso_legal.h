#pragma once

#include "ui/dialogo_sobreposto.h"

namespace lumetra {

// The legal disclaimer. It closes only through its buttons: "Depois" closes it, "Concordo e
// Assumo" closes it (accepted) and then emits `aceito`.
class DialogoAvisoLegal : public DialogoSobreposto {
    Q_OBJECT
  public:
    explicit DialogoAvisoLegal(QWidget* janela);

  signals:
    void aceito();
};

}  // namespace lumetra
