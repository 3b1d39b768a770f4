#pragma once

// The technical half of an analysis: weekly trend, today's buy eligibility and the reference
// entry price, judged on the daily series and, for an eligible share, refined on the hourly one.
// Pure: the series come from the quote service's charts through sources/fonte_sinal_tecnico.h.

#include <QString>
#include <optional>

#include "analysis/indicadores.h"
#include "analysis/serie_diaria.h"
#include "analysis/serie_horaria.h"
#include "analysis/textos.h"

namespace lumetra {

// Outputs of the technical evaluation, with their start values.
struct SinalTecnico {
    QString tendencia = textoTendencia(Tendencia::Nenhuma);
    // What the label says; the screen gives it its colour and icon.
    Tendencia sentidoTendencia = Tendencia::Nenhuma;
    // The daily oscillator could be computed: price, verdict and reference are valid.
    bool sinalCalculado = false;
    double precoAtual = 0;       // last daily close
    double precoReferencia = 0;  // meaningful only when aptaCompra
    bool aptaCompra = false;
    bool emObservacao = false;  // rising trend, not eligible today
    // When set, the screen shows only this message.
    std::optional<QString> erro;
    // Last value of the daily slow stochastic, when computed (for scripts and checks).
    std::optional<double> estocasticoLento;
};

// Label and direction of a trend.
void aplicarTendencia(SinalTecnico& sinal, Tendencia tendencia);

// Daily step on the first `barras` bars of a daily series (the whole series when negative):
// history checks, trend from the weekly closes of those bars, oscillator, eligibility and the
// daily reference (last high + 0.01). Pure; the replay of the signal calls it on every prefix.
void avaliarSerieDiaria(SinalTecnico& sinal, const SerieDiaria& serie, qsizetype barras = -1);

// Hourly refinement of an eligible share's reference on the hourly series, `agoraSegundos` being
// the current UTC time in whole seconds: the high of the last complete bar + 0.01 (the last bar is
// complete once an hour has passed since it started). With fewer than two bars the daily
// reference stands.
void refinarComSerieHoraria(SinalTecnico& sinal, const SerieHoraria& serie, qint64 agoraSegundos);

}  // namespace lumetra
