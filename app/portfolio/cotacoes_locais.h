#pragma once

#include <qcoro/qcorotask.h>

#include <QHash>
#include <QList>
#include <QStringList>
#include <optional>

#include "platform/cliente_http.h"
#include "portfolio/ativo_carteira.h"
#include "portfolio/operacao_historico.h"

namespace lumetra {

class EstadoCarteira;

// The tickers to price: those of the open positions in their order, then those of the closed
// trades; each once, at its first place. Favourites are not priced.
QStringList tickersParaCotar(const QList<AtivoCarteira>& carteira,
                             const QList<OperacaoHistorico>& historico);

// The last non-null daily close of a recent-chart answer; nothing when the answer is not a 200,
// is not the expected JSON, or has no close at all.
std::optional<double> ultimoFechamento(const RespostaHttp& resposta);

// Prices every ticker, one request at a time, on a copy of `base`: a ticker whose request or
// answer fails keeps its earlier price (or stays without one).
QCoro::Task<QHash<QString, double>> buscarCotacoes(QStringList tickers,
                                                   QHash<QString, double> base);

// The same for the timed refresh, which also tells whether the quote service refused (a 429 or
// a 5xx): it stops at the first refusal, so a busy service is not asked again at once; the
// tickers not asked keep their earlier prices.
struct CotacoesObtidas {
    QHash<QString, double> cotacoes;
    bool servicoRecusou = false;
};
QCoro::Task<CotacoesObtidas> buscarCotacoesAteRecusa(QStringList tickers,
                                                     QHash<QString, double> base);

// The live-price refresh of the journal: with nothing to price it does nothing and gives false;
// otherwise it raises the refreshing flag, prices the tickers on a copy of the table and hands
// the whole table over at the end (the refresh that ends last decides it). Gives true when it
// ran to the end with `estado` still there.
QCoro::Task<bool> atualizarCotacoesLocais(EstadoCarteira* estado);

}  // namespace lumetra
