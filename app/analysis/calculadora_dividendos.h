#pragma once

// Arithmetic of the dividend simulator: a typed quantity of shares times the sum paid per share
// in the last twelve months.

#include <QString>

namespace lumetra {

inline constexpr double kQuantidadeInicialDividendos = 100;

// The typed quantity ("1,5" reads 1.5); anything that is not a number greater than 0 counts 0.
double quantidadeDigitada(const QString& texto);

// "R$ 123.46": prefix and quantity × sum with two decimals.
QString textoTotalDividendos(const QString& moeda, double quantidade, double somaPorAcao);

// "Acumulado por ação (12m): R$ 1.2346": the sum per share with four decimals.
QString textoAcumuladoPorAcao(const QString& moeda, double somaPorAcao);

}  // namespace lumetra
