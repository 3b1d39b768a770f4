#pragma once

// Dividends of the last twelve months (365 × 24 h) from the payments of the last two years.
// Pure: the payments come from the quote service's dividend chart through
// sources/fonte_dividendos.h.

#include <QDateTime>
#include <QString>
#include <vector>

#include "analysis/textos.h"

namespace lumetra {

struct ResumoDividendos {
    bool pagaDividendos = false;                      // a payment in the last 365 days
    QString periodicidade = kNaoDisponivel;           // frequency class
    QString ultimoDividendo = kNaoDisponivel;         // "R$ 0.4523": prefix, amount, 4 decimals
    QString dataUltimoDividendo = kDataIndisponivel;  // dd/MM/yyyy, local time
    double somaUltimos12m = 0.0;                      // per share, last 365 days

    bool operator==(const ResumoDividendos&) const = default;
};

// The record given whenever no summary can be made (the start values above).
inline const ResumoDividendos kResumoDividendosIndisponivel{};

// One payment per share.
struct PagamentoDividendo {
    qint64 momentoMs;  // milliseconds since 1970-01-01 UTC
    double valor;
};

// Local date as dd/MM/yyyy, the year written in full.
QString _formatarDataBr(const QDateTime& data);

// The summary of the payments (in the chart's order), `agoraMs` being the current UTC time in
// milliseconds since 1970-01-01; `moeda` is the currency prefix ("R$" or "U$"). Without payments
// it is kResumoDividendosIndisponivel.
ResumoDividendos resumirPagamentos(std::vector<PagamentoDividendo> pagamentos, const QString& moeda,
                                   qint64 agoraMs);

}  // namespace lumetra
