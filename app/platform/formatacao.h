#pragma once

#include <QString>
#include <optional>

namespace lumetra {

// The one number formatter of the application: fixed decimals, point, no grouping, halves away
// from zero judged on the exact binary value (1.015 gives 1.01, 2.5 gives 3), leading minus.
// A value that rounds to zero shows no minus ("0.00"); NaN gives "NaN", infinities "Infinity" and
// "-Infinity".
QString formatarNumero(double valor, int casas);

// Money text: prefix, one blank, the amount with two decimals ("R$ 12.34").
QString formatarMoeda(const QString& prefixo, double valor);

// Numbers typed by the user: commas become points, surrounding blanks allowed; then a plain
// decimal (optional sign, digits with an optional fraction, optional exponent). A text that does
// not parse ("1.2.3", "inf", "0x10", "") or is not finite is missing.
std::optional<double> lerNumeroDigitado(const QString& texto);

// ECMAScript encodeURIComponent: unreserved A-Z a-z 0-9 - _ . ! ~ * ' ( ), the rest %XX of UTF-8.
QString codificarComponenteUri(const QString& texto);

}  // namespace lumetra
