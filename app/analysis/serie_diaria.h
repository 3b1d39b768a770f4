#pragma once

// The daily series the technical evaluation judges: the bars of the daily chart whose close,
// high, low and time are all present, oldest first, with each bar's open when the chart has one.

#include <QtGlobal>
#include <optional>
#include <vector>

namespace lumetra {

struct SerieDiaria {
    std::vector<double> maxima;
    std::vector<double> minima;
    std::vector<double> fechamento;
    std::vector<qint64> tempo;  // seconds since 1970-01-01 UTC
    // Unknown where the chart has no number for the bar's open.
    std::vector<std::optional<double>> abertura;

    qsizetype tamanho() const { return qsizetype(fechamento.size()); }
    std::optional<double> aberturaDe(qsizetype i) const {
        return size_t(i) < abertura.size() ? abertura[size_t(i)] : std::nullopt;
    }
};

}  // namespace lumetra
