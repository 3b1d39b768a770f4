#pragma once

// The numeric routines of the technical signal: exponential averages, the slow stochastic, the
// weekly bucketing of daily closes and the weekly trend. Pure functions of their inputs.

#include <QtGlobal>
#include <span>
#include <vector>

namespace lumetra {

// Exponential average seeded with the first value (not a simple mean): k = 2 / (p + 1),
// e[i] = (x[i] - e[i-1]) * k + e[i-1]. Same length as `x`; `periodo` must be at least 1.
std::vector<double> _calcularEmaLista(const std::vector<double>& x, int periodo);

// Slow stochastic with a 3-bar range and 3-bar smoothing. Empty when there are fewer than 6
// closes (or the lists differ in length). A flat range counts as 50; the first two raw values
// and the first four slow values stay 50.
std::vector<double> _calcularEstocasticoLento(std::span<const double> maximas,
                                              std::span<const double> minimas,
                                              std::span<const double> fechamentos);

// Week number of a time in seconds since 1970-01-01 UTC; weeks begin on Monday 00:00 UTC.
qint64 numeroDaSemana(qint64 segundos);

// One close per calendar week present, oldest first: the close of the last daily bar of each
// week (the latest daily close for a week that is not over).
std::vector<double> fechamentosSemanais(std::span<const double> fechamentos,
                                        std::span<const qint64> tempos);

struct IndicadoresSemanais {
    std::vector<double> ema12, ema26, macd, sinal, histograma, ema13;
};

// MACD (12, 26) with a 7-week signal and its histogram, and the 13-week average.
IndicadoresSemanais calcularIndicadoresSemanais(const std::vector<double>& semanais);

enum class Tendencia { Nenhuma, Alta, Baixa };

// Rising when the histogram grew in the last week and the last close is above its 13-week
// average; falling for the mirror case; none otherwise. Needs at least two weekly closes.
Tendencia avaliarTendencia(const std::vector<double>& semanais);

}  // namespace lumetra
