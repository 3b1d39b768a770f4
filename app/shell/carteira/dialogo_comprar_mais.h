#pragma once

#include <qcoro/qcorotask.h>

#include <QList>

#include "portfolio/ativo_carteira.h"
#include "portfolio/lancamento.h"
#include "ui/dialogo_sobreposto.h"

class QLabel;
class QLineEdit;

namespace lumetra {

class EstadoCarteira;

// A further buy of an open position: price (the current one proposed), quantity, date (today)
// and costs (zero), with the holding before and after as the fields change. "Registrar Compra"
// (or Enter) records the buy under the position: its quantity and average cost change, its stop
// and target stay. Input that cannot be read, or that the ledger refuses, leaves the dialog open
// with an orange message; "Cancelar", Esc and a click outside record nothing.
class DialogoComprarMais : public DialogoSobreposto {
    Q_OBJECT
  public:
    DialogoComprarMais(QWidget* contexto, const AtivoCarteira& ativo, double atual,
                       QList<Lancamento> lancamentos);

    bool compraRegistrada() const { return _registrada; }
    QCoro::Task<> registrar();

  protected:
    QRect geometriaPainel(const QRect& area) const override;

  private:
    void atualizarPrevia();

    AtivoCarteira _ativo;
    QList<Lancamento> _lancamentos;
    QString _prefixo;
    QLineEdit* _preco;
    QLineEdit* _quantidade;
    QLineEdit* _data;
    QLineEdit* _custos;
    QLabel* _previa;
    bool _gravando = false;
    bool _registrada = false;
};

// Opens it for the position at `indice` of the journal; after a buy the journal is read again
// and a green bar says where the position stands. True when a buy was recorded.
QCoro::Task<bool> abrirDialogComprarMais(QWidget* contexto, EstadoCarteira* estado, int indice);

}  // namespace lumetra
