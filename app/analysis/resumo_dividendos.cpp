/*
 * Turns a list of payments into one summary record. The list is sorted newest first, so its front
 * gives the last amount and date, while a pass over it counts and adds up the payments inside the
 * 365-day window. The count alone decides both the pays-dividends flag and the frequency text.
 */
#include "analysis/resumo_dividendos.h"

#include <algorithm>

#include "platform/formatacao.h"

namespace lumetra {

namespace {

// Not a calendar year: exactly 365 days of 24 hours.
constexpr qint64 kJanelaMs = 365LL * 24 * 3600 * 1000;

QString doisDigitos(int v) {
    return QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0'));
}

}  // namespace

QString _formatarDataBr(const QDateTime& data) {
    // Near midnight the local day can differ from the UTC day of the same instant.
    const QDate local = data.toLocalTime().date();
    return doisDigitos(local.day()) + QLatin1Char('/') + doisDigitos(local.month()) +
           QLatin1Char('/') + QString::number(local.year());
}

ResumoDividendos resumirPagamentos(std::vector<PagamentoDividendo> pagamentos, const QString& moeda,
                                   qint64 agoraMs) {
    if (pagamentos.empty()) return kResumoDividendosIndisponivel;

    // Newest first; payments of the same moment keep the answer's order.
    std::stable_sort(pagamentos.begin(), pagamentos.end(),
                     [](const PagamentoDividendo& a, const PagamentoDividendo& b) {
                         return a.momentoMs > b.momentoMs;
                     });

    const qint64 corteMs = agoraMs - kJanelaMs;
    qsizetype recentes = 0;
    double soma = 0.0;
    for (const PagamentoDividendo& p : pagamentos) {
        // A payment exactly 365 days old is already outside the window.
        if (p.momentoMs > corteMs) {
            ++recentes;
            soma += p.valor;
        }
    }

    ResumoDividendos resumo;
    resumo.pagaDividendos = recentes > 0;
    resumo.periodicidade = periodicidadeDe(recentes);
    // The last payment is reported even when it is older than the window, so a record can say no
    // dividends were paid and still show an amount.
    resumo.ultimoDividendo = moeda + QLatin1Char(' ') + formatarNumero(pagamentos.front().valor, 4);
    resumo.dataUltimoDividendo =
        _formatarDataBr(QDateTime::fromMSecsSinceEpoch(pagamentos.front().momentoMs, Qt::UTC));
    resumo.somaUltimos12m = soma;
    return resumo;
}

}  // namespace lumetra
