#pragma once

#include <qcoro/qcorotask.h>

#include "ui/dialogo_sobreposto.h"

class QLabel;
class QLineEdit;

namespace lumetra {

class CaixaArredondada;
class RolagemAjustada;

// Records a new open position: code, entry, quantity, the buy's date (today) and costs (zero),
// stop and target, with the SmartRisk
// position-size calculator in a section that opens and closes. Stop and target follow every
// edit of the entry price. "Salvar na Carteira" (or Enter) stores the position at the front of
// the portfolio and closes the dialog as accepted; "Cancelar", Esc and a click outside close it
// as rejected. Invalid input leaves it open with an orange message.
class DialogoAdicionarCarteira : public DialogoSobreposto {
    Q_OBJECT
  public:
    // `contexto` is any widget of the window the dialog covers. A price that is not above zero
    // leaves entry, stop and target empty.
    DialogoAdicionarCarteira(QWidget* contexto, const QString& tickerInicial, double precoInicial);

    bool calculadoraAberta() const { return _calculadoraAberta; }
    QString mensagemCalculadora() const { return _mensagemCalculadora; }
    bool posicaoAdicionada() const { return _posicaoAdicionada; }

    // The actions of the dialog's buttons.
    void alternarCalculadora();
    void calcularPosicao();
    QCoro::Task<> salvar();

  protected:
    QRect geometriaPainel(const QRect& area) const override;

  private:
    void _entradaEditada(const QString& texto);
    void _mostrarMensagemCalculadora();

    RolagemAjustada* _rolagem;
    QLineEdit* _codigo;
    QLineEdit* _entrada;
    QLineEdit* _quantidade;
    QLineEdit* _data;
    QLineEdit* _custos;
    QLineEdit* _stop;
    QLineEdit* _alvo;
    QLineEdit* _capital;
    QLineEdit* _risco;
    QLabel* _setaCalculadora;
    QWidget* _secaoCalculadora;
    QLabel* _rotuloMensagemCalculadora;

    bool _calculadoraAberta = false;
    QString _mensagemCalculadora;
    bool _posicaoAdicionada = false;
    bool _salvando = false;
};

// Opens the add-position dialog over the window of `contexto` and completes once it has closed:
// true when a position was stored, false when the dialog was closed any other way. The dialog
// neither reloads the caller's lists nor confirms the save; the caller does what it needs.
QCoro::Task<bool> abrirDialogAdicionarCarteira(QWidget* contexto, QString tickerInicial = {},
                                               double precoInicial = 0);

}  // namespace lumetra
