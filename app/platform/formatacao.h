#pragma once

#include <QString>
#include <optional>
#include <string_view>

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
// The same for bytes taken as they came (a session token from an answer): each byte outside the
// unreserved set becomes %XX, so the server decodes exactly these bytes.
QString codificarComponenteUri(const QByteArray& bytes);
// A share symbol in a URL path or query: as encodeURIComponent, but the characters of symbols
// (`^` of indices, `=` of currencies and futures) stay as typed.
QString codificarSimboloUrl(const QString& simbolo);

// Text from an answer shown on a screen, cut to `limite` characters (a surrogate pair is never
// split). Names and sectors run to a few dozen; an answer is not trusted to stay there.
inline constexpr qsizetype kTamanhoMaximoTextoExibido = 200;
QString limitarTexto(QString texto, qsizetype limite = kTamanhoMaximoTextoExibido);
// UTF-8 from an answer, cut the same way; only the head of an oversized text is converted.
QString textoLimitadoUtf8(std::string_view utf8, qsizetype limite = kTamanhoMaximoTextoExibido);

}  // namespace lumetra
