#pragma once

#include <qcoro/qcorotask.h>

#include <QList>
#include <optional>

#include "portfolio/ativo_carteira.h"
#include "portfolio/carteira_storage.h"
#include "ui/dialogo_sobreposto.h"

class QLineEdit;
class QPushButton;

namespace lumetra {

class ChipOpcao;
class EstadoCarteira;

// Moves one open position to the history. Opens with the exit price proposed from the current
// price (two decimals) and the reason fixed from that price; the user picks one discipline note.
// "Mover para Histórico" stores the closed trade, checking that the stored position at the index
// is still the one shown; further presses while that runs, or after it, are ignored. A failed
// write keeps the dialog open and says so. "Cancelar", Esc and a click outside store nothing.
class DialogoEncerrarPosicao : public DialogoSobreposto {
    Q_OBJECT
  public:
    // `atual` is the current price: the known quote, or the entry price without one.
    DialogoEncerrarPosicao(QWidget* contexto, int indice, const AtivoCarteira& ativo, double atual);

    const QString& motivo() const { return _motivo; }
    QString disciplina() const;
    // How the store answered, once it has.
    std::optional<ResultadoAlteracao> resultado() const { return _resultado; }

    // The actions of the dialog's controls.
    void escolherDisciplina(int indice);
    QCoro::Task<> moverParaHistorico();

  protected:
    QRect geometriaPainel(const QRect& area) const override;

  private:
    int _indice;
    AtivoCarteira _ativo;
    double _atual;
    QString _motivo;
    int _disciplina = 0;
    bool _gravando = false;
    std::optional<ResultadoAlteracao> _resultado;

    QLineEdit* _precoSaida;
    QList<ChipOpcao*> _chips;
    QPushButton* _mover;
};

// Opens the close dialog for the position at `indice` of the journal over the window of
// `contexto` and completes once it has closed. No dialog for an index outside the portfolio.
// After a close, or when the stored list turned out to have changed (said in an orange bar),
// the journal is read again. True when the position was closed.
QCoro::Task<bool> abrirDialogEncerrarPosicao(QWidget* contexto, EstadoCarteira* estado, int indice);

}  // namespace lumetra
