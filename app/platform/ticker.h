#pragma once

// The rules of a ticker: what a typed code becomes, and the market, currency and code the user
// knows of a symbol in the quote service's form.

#include <QString>

namespace lumetra {

// A B3 share: the symbol ends with ".SA", exactly (".sa" is a US share).
bool _isB3(const QString& simbolo);

// Currency prefix of a symbol: "R$" for B3, otherwise "U$".
QString _moeda(const QString& simbolo);

// Market tag of a symbol: "B3" or "EUA".
QString tagMercado(const QString& simbolo);

// The code as the user knows it: a B3 symbol without its ".SA" suffix, any other as it is.
QString codigoSemSufixo(const QString& simbolo);

// A B3 share code: four ASCII capitals and one or two digits (PETR4, TAEE11).
bool ehCodigoB3(const QString& texto);

// Typed code to the quote service's symbol: trimmed and in capitals; a B3 code without a point
// gets ".SA"; anything else comes back as it is (empty stays empty).
QString normalizarTickerGlobal(const QString& texto);

// A ticker as a broker's note or a ledger file writes it: as normalizarTickerGlobal, and a B3
// odd-lot code (PETR4F, PETR4F.SA) is the share itself (PETR4.SA), since odd lots trade the same
// share.
QString normalizarTickerNegociado(const QString& texto);

// Whether a trimmed search text opens the detail screen at once, without a search: a complete
// symbol (it holds a point) or a B3 code, judged in capitals.
bool ehCodigoDireto(const QString& texto);

}  // namespace lumetra
