#pragma once

// Universe files: the symbols one market's scan covers.

#include <QString>
#include <QStringList>

#include "scan/mercados.h"

namespace lumetra {

struct Universo {
    QStringList simbolos;  // in file order, each once
    QStringList avisos;    // lines skipped, with their number, and a file that cannot be read
};

// One symbol per line, as the quote service writes it (upper-cased here). A '#' starts a comment
// that runs to the end of the line; blank lines are ignored; a repeated symbol is kept once, in its
// first place. B3 symbols end in ".SA" and NASDAQ ones must not, because the application tells the
// currency from that suffix: a line of the other market, or one that is not a symbol, is skipped
// with a warning rather than served under the wrong currency.
Universo lerUniverso(const QString& texto, Bolsa bolsa);
Universo lerArquivoUniverso(const QString& caminho, Bolsa bolsa);

}  // namespace lumetra
