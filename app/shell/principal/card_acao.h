#pragma once

#include <optional>

#include "ui/caixa_arredondada.h"

namespace lumetra {

// Card of one share in a market list: eligible cards (green) show the buy-at price, watch cards
// (gold) invite to see the fundamentals. Tapping it emits `clicado`.
class CardAcao : public CaixaArredondada {
    Q_OBJECT
  public:
    CardAcao(bool apta, const QString& ticker, double atual, std::optional<double> comprarEm,
             QWidget* parent = nullptr);

    const QString& ticker() const { return _ticker; }

  private:
    QString _ticker;
};

}  // namespace lumetra
