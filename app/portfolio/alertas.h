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

// Indices of the positions in alert, in portfolio order.
QList<int> indicesEmAlerta(const QList<AtivoCarteira>& carteira,
                           const QHash<QString, double>& cotacoes);

// One row of the alert pop-up: the price P (the known price, or the entry price without one),
// whether it is a target hit (P ≥ alvo) or a stop hit, and the status line
// "ALVO ATINGIDO (R$ 38.50)" / "STOP ACIONADO (U$ 12.00)".
struct LinhaAlerta {
    double preco = 0;
    bool alvoAtingido = false;
    QString status;
};
LinhaAlerta linhaAlerta(const AtivoCarteira& ativo, const QHash<QString, double>& cotacoes);

}  // namespace lumetra
