#pragma once

#include <QHash>
#include <QList>
#include <QString>

#include "portfolio/ativo_carteira.h"

namespace lumetra {

// Which limit a position's known price P reached: the target first (P ≥ alvo), else the stop
// (P ≤ stopLoss), else none; none also without a known price.
enum class LimiteAtingido { Nenhum, Alvo, Stop };
LimiteAtingido limiteAtingido(const AtivoCarteira& ativo, const QHash<QString, double>& cotacoes);

// A position is in alert when its known price reached the target or the stop.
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
