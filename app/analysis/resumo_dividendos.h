#pragma once

// Dividends of the last twelve months (365 × 24 h) from the two-year dividend chart.

#include <qcoro/qcorotask.h>

#include <QDateTime>
#include <QString>

#include "platform/cliente_http.h"

namespace lumetra {

struct ResumoDividendos {
    bool pagaDividendos = false;                        // a payment in the last 365 days
    QString periodicidade = QStringLiteral("N/D");      // frequency class
    QString ultimoDividendo = QStringLiteral("N/D");    // "R$ 0.4523": prefix, amount, 4 decimals
    QString dataUltimoDividendo = QStringLiteral("-");  // dd/MM/yyyy, local time
    double somaUltimos12m = 0.0;                        // per share, last 365 days

    bool operator==(const ResumoDividendos&) const = default;
};

// The record given whenever no summary can be made (the start values above).
inline const ResumoDividendos kResumoDividendosIndisponivel{};

// Local date as dd/MM/yyyy, the year written in full.
QString _formatarDataBr(const QDateTime& data);

// Frequency class of a number of payments in the window.
QString periodicidadeDe(qsizetype pagamentos);

// The summary from a dividend chart answer, `agoraMs` being the current UTC time in
// milliseconds since 1970-01-01. Any problem gives kResumoDividendosIndisponivel.
ResumoDividendos resumirDividendos(const RespostaHttp& resposta, const QString& moeda,
                                   qint64 agoraMs);

// Sends the dividend chart request (10 s) for `ticker` and summarises it with the clock of the
// platform; `moeda` is the currency prefix ("R$" or "U$"). Never fails.
QCoro::Task<ResumoDividendos> buscarResumoDividendos(QString ticker, QString moeda);

}  // namespace lumetra
