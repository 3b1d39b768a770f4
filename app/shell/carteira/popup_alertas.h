#pragma once

#include <QHash>
#include <QList>

#include "portfolio/ativo_carteira.h"
#include "ui/dialogo_sobreposto.h"

namespace lumetra {

// The portfolio alert pop-up: the positions at the given portfolio indices whose price reached
// the target or the stop, each with "Encerrar"; "Fechar" and "Ir para Carteira" below. A click
// outside closes it like "Fechar". The chosen action is read after it closes.
class PopupAlertas : public DialogoSobreposto {
    Q_OBJECT
  public:
    enum class Acao { Fechar, IrParaCarteira, Encerrar };

    PopupAlertas(QWidget* janela, const QList<AtivoCarteira>& carteira,
                 const QHash<QString, double>& cotacoes, const QList<int>& indices);

    Acao acao() const { return _acao; }
    // The portfolio index to close, when the action is Encerrar.
    int indiceEscolhido() const { return _indice; }

  private:
    void escolher(Acao acao, int indice = -1);

    Acao _acao = Acao::Fechar;
    int _indice = -1;
};

}  // namespace lumetra
