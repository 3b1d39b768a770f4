#pragma once

#include <optional>

#include "scan/resposta_varredura.h"
#include "ui/caixa_arredondada.h"

namespace lumetra {

// Card of one share in a market list: eligible cards (green) show the buy-at price, watch cards
// (gold) invite to see the fundamentals. Beside the ticker, the signal's two-year record on this
// share when it has closed trades ("62% em 13"). Tapping it emits `clicado`.
class CardAcao : public CaixaArredondada {
    Q_OBJECT
  public:
    CardAcao(bool apta, const QString& ticker, double atual, std::optional<double> comprarEm,
             const std::optional<ResumoSinal>& historico = std::nullopt, QWidget* parent = nullptr);

    const QString& ticker() const { return _ticker; }

  private:
    QString _ticker;
};

}  // namespace lumetra
