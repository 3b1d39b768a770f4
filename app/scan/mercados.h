#pragma once

// The two markets the scan service covers, and their names in the answer.

#include <QString>
#include <array>

namespace lumetra {

enum class Bolsa { B3, Nasdaq };

inline constexpr std::array<Bolsa, 2> kBolsas = {Bolsa::B3, Bolsa::Nasdaq};

// Key of the market's block in the answer, and the word used in settings and log lines.
inline QString nomeBolsa(Bolsa bolsa) {
    return bolsa == Bolsa::B3 ? QStringLiteral("b3") : QStringLiteral("nasdaq");
}

}  // namespace lumetra
