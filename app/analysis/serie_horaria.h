#pragma once

// The hourly series the hourly refinement reads: the bars of the hourly chart whose close, high
// and start time are all present, oldest first.

#include <QtGlobal>
#include <vector>

namespace lumetra {

struct SerieHoraria {
    std::vector<double> maxima;
    std::vector<qint64> tempo;  // start of the bar, seconds since 1970-01-01 UTC

    qsizetype tamanho() const { return qsizetype(maxima.size()); }
};

}  // namespace lumetra
