#pragma once

#include <qcoro/qcorotask.h>

#include "portfolio/ativo_carteira.h"
#include "ui/dialogo_sobreposto.h"

class QLineEdit;

namespace lumetra {

class EstadoCarteira;

// A dividend of a US position: payment date (today proposed), gross amount and the tax withheld
// in the US, both in dollars. "Registrar Dividendo" (or Enter) records it for the ticker: it
// changes no quantity and no average, only the annual tax. Input that cannot be read, or that
// the ledger refuses, leaves the dialog open with an orange message.
class DialogoDividendo : public DialogoSobreposto {
    Q_OBJECT
  public:
    DialogoDividendo(QWidget* contexto, const AtivoCarteira& ativo);

    bool registrado() const { return _registrado; }
    QCoro::Task<> registrar();

  protected:
    QRect geometriaPainel(const QRect& area) const override;

  private:
    AtivoCarteira _ativo;
    QLineEdit* _data;
    QLineEdit* _bruto;
    QLineEdit* _imposto;
    bool _gravando = false;
    bool _registrado = false;
};

// Opens it for the position at `indice`; after a dividend the journal is read again. True when
// one was recorded.
QCoro::Task<bool> abrirDialogDividendo(QWidget* contexto, EstadoCarteira* estado, int indice);

}  // namespace lumetra
