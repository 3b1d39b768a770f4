#pragma once

#include <qcoro/qcorotask.h>

#include <QList>
#include <memory>
#include <optional>

#include "portfolio/ativo_carteira.h"
#include "portfolio/carteira_storage.h"
#include "portfolio/decimal.h"
#include "ui/dialogo_sobreposto.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace lumetra {

namespace imposto {
class SimuladorVenda;
}

class ChipOpcao;
class RolagemAjustada;
class EstadoCarteira;

// Sells all or part of one open position. Opens with the exit price proposed from the current
// price (two decimals), the reason fixed from that price, the whole quantity held, today's date
// and no costs; the user picks one discipline note. "Mover para Histórico" records the sale in the
// ledger and its closed trade in the history: the position stays open with the rest, or leaves
// the portfolio when all is sold. Further presses while that runs, or after it, are ignored. A
// refused sale (more than is held, a future date...) or a failed write keeps the dialog open and
// says so. "Cancelar", Esc and a click outside store nothing.
class DialogoEncerrarPosicao : public DialogoSobreposto {
    Q_OBJECT
  public:
    // `atual` is the current price: the known quote, or the entry price without one; `mantida`
    // the exact quantity held.
    DialogoEncerrarPosicao(QWidget* contexto, const AtivoCarteira& ativo, double atual,
                           Decimal mantida);

    const QString& motivo() const { return _motivo; }
    QString disciplina() const;
    // How the store answered, once it has.
    std::optional<ResultadoAlteracao> resultado() const { return _resultado; }

    // B3 positions: a line under the fields follows the typed sale with the month's share sales
    // with and without it against the exemption, and the tax it adds to the month.
    void definirSimulador(std::shared_ptr<const imposto::SimuladorVenda> simulador);
    QString textoImposto() const;

    // The actions of the dialog's controls.
    void escolherDisciplina(int indice);
    QCoro::Task<> moverParaHistorico();

  protected:
    QRect geometriaPainel(const QRect& area) const override;

  private:
    AtivoCarteira _ativo;
    double _atual;
    QString _motivo;
    int _disciplina = 0;
    bool _gravando = false;
    std::optional<ResultadoAlteracao> _resultado;

    QLineEdit* _precoSaida;
    QLineEdit* _quantidade;
    QLineEdit* _data;
    QLineEdit* _custos;
    QList<ChipOpcao*> _chips;
    QPushButton* _mover;
    QLabel* _imposto = nullptr;
    RolagemAjustada* _rolagem = nullptr;
    std::shared_ptr<const imposto::SimuladorVenda> _simulador;

    void atualizarImposto();
    void ajustarAltura();
};

// Opens the close dialog for the position at `indice` of the journal over the window of
// `contexto` and completes once it has closed. No dialog for an index outside the portfolio.
// After a sale, or when the position turned out to be gone from the store (said in an orange
// bar), the journal is read again. True when a sale was recorded.
QCoro::Task<bool> abrirDialogEncerrarPosicao(QWidget* contexto, EstadoCarteira* estado, int indice);

}  // namespace lumetra
