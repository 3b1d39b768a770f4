#pragma once

#include <QHash>
#include <QList>
#include <QString>

#include "portfolio/ativo_carteira.h"
#include "portfolio/operacao_historico.h"

namespace lumetra {

// The texts the portfolio tab shares as a WhatsApp message: bold phrases between asterisks,
// emoji as status marks, every line ending with a line break, the product page as last line.

// The open positions with their results against the last known prices.
QString textoCompartilharCarteira(const QList<AtivoCarteira>& carteira,
                                  const QHash<QString, double>& cotacoes,
                                  const QString& paginaProduto);

// The hit rate and the five most recently closed trades.
QString textoCompartilharHistorico(const QList<OperacaoHistorico>& historico,
                                   const QString& paginaProduto);

// The share endpoint's root path with the whole text, percent-encoded, as its `text` parameter.
QString linkCompartilhamento(const QString& enderecoWhatsapp, const QString& texto);

}  // namespace lumetra
