#pragma once

#include "portfolio/desempenho_historico.h"
#include "portfolio/operacao_historico.h"
#include "ui/caixa_arredondada.h"

namespace lumetra {

// The card of one closed trade: ticker, reason, close date and the delete icon; entry, exit and
// the discipline note; the result realised at the exit beside the result had it been held.
class CardOperacao : public CaixaArredondada {
    Q_OBJECT
  public:
    CardOperacao(const OperacaoHistorico& operacao, const ValoresOperacao& valores,
                 QWidget* parent = nullptr);

  signals:
    void exclusaoSolicitada();
};

}  // namespace lumetra
