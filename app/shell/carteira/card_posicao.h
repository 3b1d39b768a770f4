#pragma once

#include "portfolio/ativo_carteira.h"
#include "portfolio/valores_posicao.h"
#include "ui/caixa_arredondada.h"

namespace lumetra {

// The card of one open position: ticker and status, "Encerrar", entry and result, the bar from
// stop to target, the three prices, and at target or stop a full-width call to close. A click
// anywhere outside its buttons asks for the share's detail screen.
class CardPosicao : public CaixaArredondada {
    Q_OBJECT
  public:
    CardPosicao(const AtivoCarteira& ativo, const ValoresPosicao& valores,
                QWidget* parent = nullptr);

  signals:
    // "Encerrar" or the call to close at target or stop.
    void encerramentoSolicitado();
    void detalheSolicitado();
};

}  // namespace lumetra
