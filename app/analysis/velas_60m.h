#pragma once

// The one-hour candles of the small chart on the detail screen, oldest first; the chart shows at
// most the last kMaximoVelas of them.

namespace lumetra {

struct Vela60m {
    double abertura = 0;
    double maxima = 0;
    double minima = 0;
    double fechamento = 0;

    friend bool operator==(const Vela60m&, const Vela60m&) = default;
};

inline constexpr int kMaximoVelas = 30;

}  // namespace lumetra
