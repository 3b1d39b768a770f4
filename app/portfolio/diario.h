#pragma once

#include <QList>
#include <QStringList>

#include "portfolio/ajustes_imposto.h"
#include "portfolio/ativo_carteira.h"
#include "portfolio/lancamento.h"
#include "portfolio/operacao_historico.h"

namespace lumetra {

// The whole journal: what the store keeps, a backup holds and a restore puts back. The positions
// and the closed trades carry the figures worked out from the ledger.
struct Diario {
    QList<AtivoCarteira> carteira;
    QList<OperacaoHistorico> historico;
    QStringList favoritos;
    // In the ledger's order.
    QList<Lancamento> lancamentos;
    // The tax working out's settings: classes of tickers, opening losses.
    AjustesImposto imposto;
    bool operator==(const Diario&) const = default;
};

}  // namespace lumetra
