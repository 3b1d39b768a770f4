#pragma once

// The central bank's PTAX dollar rates: the request form, the reader of its answers, the rates
// kept in the user's cache folder (a published rate never changes) and the fetch of what is
// missing, one request per calendar year not yet seen.

#include <qcoro/qcorotask.h>

#include <QDate>
#include <QList>
#include <QMap>
#include <QString>
#include <utility>

#include "platform/cliente_http.h"
#include "tax/cotacoes_ptax.h"

namespace lumetra {

inline constexpr int kTempoLimitePtaxMs = 20000;
// A year of closing rates is about 30 KB.
inline constexpr qint64 kTamanhoMaximoPtax = 2 * 1024 * 1024;

// The closing rates from `inicio` to `fim`, both included.
RequisicaoHttp requisicaoPtax(const QDate& inicio, const QDate& fim);

struct LeituraPtax {
    imposto::TabelaPtax tabela;
    QString erro;  // why nothing was taken; empty when read
    bool ok() const { return erro.isEmpty(); }
};

// The rates of a period answer. A failed request, a status other than 200 or an answer that is
// not a list of positive rates with their dates is refused whole, with a sentence saying why.
LeituraPtax lerRespostaPtax(const RespostaHttp& resposta);

// What the cache file holds: the rates, and for each year the last day its rates were asked up to.
struct CachePtax {
    imposto::TabelaPtax tabela;
    QMap<int, QDate> cobertos;
};
// An unreadable or missing file is an empty cache.
CachePtax lerCachePtax(const QString& caminho);
bool gravarCachePtax(const QString& caminho, const CachePtax& cache);
// "ptax.json" in the cache folder of the settings.
QString caminhoCachePtax();

// The periods to ask for so that every day of `datas` has its rate (or the days before it the
// lookback reaches): per year with a day past what the cache covers, 10 days before 1 January to
// 31 December (at most up to `hoje`).
QList<std::pair<QDate, QDate>> periodosFaltantes(const QList<QDate>& datas,
                                                 const QMap<int, QDate>& cobertos,
                                                 const QDate& hoje);

struct ResultadoPtax {
    imposto::TabelaPtax tabela;
    QString erro;  // the first failure; what was had is in `tabela` all the same
};

// The rates for `datas`: the cache, then a request for each missing period (in order, stopping at
// the first failure), the cache written back with what came. Never fails.
QCoro::Task<ResultadoPtax> obterCotacoesPtax(QList<QDate> datas, QDate hoje);

}  // namespace lumetra
