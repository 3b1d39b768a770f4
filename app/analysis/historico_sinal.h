#pragma once

// The buy signal replayed over the daily series it is judged on: on every past day the live
// daily evaluation runs on the bars up to that day, and each signal becomes a simulated trade
// with the proposed stop (-5 %) and target (+10 %).
//
// Rules. Day t (0..n-2; the last bar is today's live signal) is judged by avaliarSerieDiaria on
// bars 0..t; days it turns away for short history are skipped, and the first one it accepts is
// t0. A day no trade occupies (a trade occupies its bars from fill to exit) that is eligible is
// a signal: a buy stop at R = high[t] + 0.01 valid on bar t+1 only. It fills when
// high[t+1] >= R, on f = t+1, at E = max(R, open[f]) (R when the open is unknown); otherwise it
// is "not executed". From d = f on, the first that applies: low[d] <= E * 0.95 → stop (at the
// open when d > f and a known open lies below the stop), high[d] >= E * 1.10 → target (at the
// open when d > f and a known open lies above it), d = f + 39 → time exit at close[d],
// d = n-1 → open trade at close[d]. A bar that touches both levels is a stop. The next signal
// can be the bar after the exit.

#include <optional>
#include <vector>

#include "analysis/serie_diaria.h"

namespace lumetra {

// What the live evaluation said of one past day.
enum class VeredictoDia {
    SemHistorico,  // too few bars or weeks: not judged
    Apta,          // rising trend and slow stochastic <= 30
    NaoApta,
};

enum class MotivoSaida { Alvo, Stop, Prazo, EmAberto };

// "alvo", "stop", "prazo", "emAberto": the reason's name where it is written out.
const char* chaveMotivoSaida(MotivoSaida motivo);

struct OperacaoSimulada {
    qsizetype barraSinal = 0;  // indices into the series
    qsizetype barraEntrada = 0;
    qsizetype barraSaida = 0;
    qint64 tempoSinal = 0;  // bar times, seconds since 1970-01-01 UTC
    qint64 tempoEntrada = 0;
    qint64 tempoSaida = 0;
    double precoEntrada = 0;
    double precoSaida = 0;
    MotivoSaida motivo = MotivoSaida::EmAberto;
    double resultado = 0;  // precoSaida / precoEntrada - 1
};

// Ratios, not percentages.
struct HistoricoSinal {
    int sinais = 0;
    int naoExecutados = 0;
    int operacoes = 0;  // closed: targets + stops + time exits
    int alvos = 0;
    int stops = 0;
    int prazos = 0;
    int emAberto = 0;  // 0 or 1, not counted in the figures
    // Over the closed trades; unset without any.
    std::optional<double> acerto;          // share with a result above 0
    std::optional<double> resultadoMedio;  // mean result
    std::optional<double> barrasMedias;    // mean of exit - fill + 1
    double resultadoComposto = 0;          // product of (1 + result) - 1
    double quedaMaxima = 0;  // largest fall of the compounded curve from its peak (from 1), >= 0
    // close[n-1] / close[t0] - 1; unset when close[t0] is not positive.
    std::optional<double> comprarEManter;
    qsizetype primeiroDia = 0;  // t0
    // The filled trades in order, the open one last.
    std::vector<OperacaoSimulada> lista;
    // The compounded curve: 1, then one point per closed trade.
    std::vector<double> curva;
};

// The live verdict of each day 0..n-2, each judged on the bars up to it.
std::vector<VeredictoDia> veredictosDiarios(const SerieDiaria& serie);

// The trades and figures of the series given the verdict of each day 0..n-2 (`dias`, as
// veredictosDiarios gives them); nullopt when no day was judged.
std::optional<HistoricoSinal> simularSinais(const SerieDiaria& serie,
                                            const std::vector<VeredictoDia>& dias);

// The buy stop of day t at `compra`, valid on bar t+1 only, and the trade it opens when that bar
// reaches it, followed by the rules above up to its exit or the last bar (then EmAberto).
// nullopt when not executed, or when the series has no bar after t.
std::optional<OperacaoSimulada> executarOrdem(const SerieDiaria& serie, qsizetype t,
                                              double compra);

// The replay: simularSinais on the live verdicts.
std::optional<HistoricoSinal> reproduzirSinal(const SerieDiaria& serie);

}  // namespace lumetra
