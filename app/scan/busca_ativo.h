#pragma once

#include <QString>

namespace lumetra {

// A B3 share code: four ASCII capitals and one or two digits (PETR4, TAEE11).
bool ehCodigoB3(const QString& texto);

// Typed code to the quote service's symbol: trimmed and in capitals; a B3 code without a point
// gets ".SA"; anything else comes back as it is (empty stays empty).
QString normalizarTickerGlobal(const QString& texto);

// Whether a trimmed search text opens the detail screen at once, without a search: a complete
// symbol (it holds a point) or a B3 code, judged in capitals.
bool ehCodigoDireto(const QString& texto);

}  // namespace lumetra
