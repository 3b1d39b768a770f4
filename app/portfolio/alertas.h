#pragma once

#include <QHash>
#include <QList>
#include <QString>

#include "portfolio/ativo_carteira.h"

namespace lumetra {

// A position is in alert when its symbol has a known price P and P reached the target (P ≥ alvo)
// or, failing that, the stop (P ≤ stopLoss).
bool emAlerta(const AtivoCarteira& ativo, const QHash<QString, double>& cotacoes);

// Number of positions in alert.
int totalAlertas(const QList<AtivoCarteira>& carteira, const QHash<QString, double>& cotacoes);

}  // namespace lumetra
