#pragma once

// The dividend summary from the quote service: the two-year dividend chart read into payments.

#include <qcoro/qcorotask.h>

#include <QString>
#include <optional>
#include <vector>

#include "analysis/resumo_dividendos.h"
#include "platform/cliente_http.h"

namespace lumetra {

// The payments of a dividend chart answer with a positive amount, in the chart's order; nullopt
// when the answer failed, is not 200, has no dividend events or is malformed.
std::optional<std::vector<PagamentoDividendo>> lerPagamentosDividendos(
    const RespostaHttp& resposta);

// The summary from a dividend chart answer (resumirPagamentos on its payments), `agoraMs` being
// the current UTC time in milliseconds since 1970-01-01. Any problem gives
// kResumoDividendosIndisponivel.
ResumoDividendos resumirDividendos(const RespostaHttp& resposta, const QString& moeda,
                                   qint64 agoraMs);

// Sends the dividend chart request (10 s) for `ticker` and summarises it with the clock of the
// platform; `moeda` is the currency prefix ("R$" or "U$"). Never fails.
QCoro::Task<ResumoDividendos> buscarResumoDividendos(QString ticker, QString moeda);

}  // namespace lumetra
