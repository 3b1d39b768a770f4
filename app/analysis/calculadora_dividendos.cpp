/*
 * Reduces typed text to a share quantity that is never negative and formats the dividend total and
 * the sum per share.
 */
#include "analysis/calculadora_dividendos.h"

#include "platform/formatacao.h"

namespace lumetra {

double quantidadeDigitada(const QString& texto) {
    const std::optional<double> valor = lerNumeroDigitado(texto);
    // NaN fails this comparison too and counts as 0.
    return valor && *valor > 0 ? *valor : 0.0;
}

QString textoTotalDividendos(const QString& moeda, double quantidade, double somaPorAcao) {
    return formatarMoeda(moeda, quantidade * somaPorAcao);
}

QString textoAcumuladoPorAcao(const QString& moeda, double somaPorAcao) {
    return QStringLiteral("Acumulado por ação (12m): ") + moeda + QLatin1Char(' ') +
           formatarNumero(somaPorAcao, 4);
}

}  // namespace lumetra
