/*
 * Supplies the reason, price and date text for closing a position, as independent functions
 * without shared state.
 */
#include "portfolio/encerramento.h"

#include "platform/formatacao.h"

namespace lumetra {

QString motivoEncerramento(const AtivoCarteira& ativo, double atual) {
    // The target is tested first: target 10, stop 12 and price 11 give ALVO.
    if (atual >= ativo.alvo()) return QStringLiteral("ALVO");
    if (atual <= ativo.stopLoss()) return QStringLiteral("STOP");
    return QStringLiteral("MANUAL");
}

double precoSaidaDigitado(const QString& texto, double atual) {
    return lerNumeroDigitado(texto).value_or(atual);
}

QString dataEncerramento(const QDate& data) {
    return QStringLiteral("%1/%2/%3")
        .arg(data.day(), 2, 10, QLatin1Char('0'))
        .arg(data.month(), 2, 10, QLatin1Char('0'))
        .arg(data.year());
}

}  // namespace lumetra
