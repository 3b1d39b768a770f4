#pragma once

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

}  // namespace lumetra
