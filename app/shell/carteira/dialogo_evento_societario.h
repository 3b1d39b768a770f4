#pragma once

#include <qcoro/qcorotask.h>

#include <QList>

#include "portfolio/ativo_carteira.h"
#include "portfolio/lancamento.h"
#include "ui/dialogo_sobreposto.h"

class QLabel;
class QLineEdit;

namespace lumetra {

class ChipOpcao;
class EstadoCarteira;

// A split, reverse split or bonus of a position's ticker: the kind (chips), the date (today), the
// ratio (new:old shares) or the shares received and the cost per share the company attributes,
// with the position's quantity and average before and after. "Registrar Evento" records it for
// the ticker (every position of it follows). Input that cannot be read, or that the ledger
// refuses, leaves the dialog open with an orange message.
class DialogoEventoSocietario : public DialogoSobreposto {
    Q_OBJECT
  public:
    DialogoEventoSocietario(QWidget* contexto, const AtivoCarteira& ativo,
                            QList<Lancamento> lancamentos);

    TipoLancamento tipo() const { return _tipo; }
    bool eventoRegistrado() const { return _registrado; }

    void escolherTipo(TipoLancamento tipo);
    QCoro::Task<> registrar();

  protected:
    QRect geometriaPainel(const QRect& area) const override;

  private:
    void atualizarPrevia();

    AtivoCarteira _ativo;
    QList<Lancamento> _lancamentos;
    QString _prefixo;
    TipoLancamento _tipo = TipoLancamento::Desdobramento;
    QList<ChipOpcao*> _chips;
    QLineEdit* _data;
    QLineEdit* _a;
    QLineEdit* _b;
    QLabel* _rotuloA;
    QLabel* _rotuloB;
    QLabel* _previa;
    bool _gravando = false;
    bool _registrado = false;
};

// Opens it for the position at `indice` of the journal; after an event the journal is read again.
// True when an event was recorded.
QCoro::Task<bool> abrirDialogEventoSocietario(QWidget* contexto, EstadoCarteira* estado,
                                              int indice);

}  // namespace lumetra
