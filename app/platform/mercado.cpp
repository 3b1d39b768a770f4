/*
 * Derives the market, currency and displayed code of a share from its symbol's suffix alone, with
 * _isB3() as the one test.
 */
#include "platform/mercado.h"

namespace lumetra {

bool _isB3(const QString& simbolo) {
    return simbolo.endsWith(QLatin1String(".SA"), Qt::CaseSensitive);
}

QString _moeda(const QString& simbolo) {
    return _isB3(simbolo) ? QStringLiteral("R$") : QStringLiteral("U$");
}

QString tagMercado(const QString& simbolo) {
    return _isB3(simbolo) ? QStringLiteral("B3") : QStringLiteral("EUA");
}

QString codigoSemSufixo(const QString& simbolo) {
    // Drops the three characters of ".SA": "PETR4.SA" gives "PETR4".
    return _isB3(simbolo) ? simbolo.chopped(3) : simbolo;
}

}  // namespace lumetra
