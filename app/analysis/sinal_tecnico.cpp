#include "analysis/sinal_tecnico.h"

#include <algorithm>
#include <span>

namespace lumetra {

namespace {

constexpr qsizetype kMinimoBarrasDiarias = 60;
constexpr size_t kMinimoSemanas = 35;
constexpr double kLimiteSobrevenda = 30.0;
constexpr size_t kBarrasEstocastico = 6;  // the fewest the slow stochastic computes on
constexpr double kUmCentavo = 0.01;
constexpr qint64 kUmaHora = 3600;

}  // namespace

void aplicarTendencia(SinalTecnico& sinal, Tendencia tendencia) {
    sinal.tendencia = textoTendencia(tendencia);
    sinal.sentidoTendencia = tendencia;
}

void avaliarSerieDiaria(SinalTecnico& sinal, const SerieDiaria& serie, qsizetype barras) {
    const qsizetype n = barras < 0 ? serie.tamanho() : std::min(barras, serie.tamanho());
    if (n < kMinimoBarrasDiarias) {
        sinal.erro = kErroHistoricoInsuficiente;
        return;
    }
    const size_t m = size_t(n);
    const std::span<const double> maximas(serie.maxima.data(), m);
    const std::span<const double> minimas(serie.minima.data(), m);
    const std::span<const double> fechamentos(serie.fechamento.data(), m);
    const std::vector<double> semanais =
        fechamentosSemanais(fechamentos, std::span<const qint64>(serie.tempo.data(), m));
    if (semanais.size() < kMinimoSemanas) {
        sinal.erro = kErroHistoricoSemanal;
        return;
    }
    const Tendencia tendencia = avaliarTendencia(semanais);
    aplicarTendencia(sinal, tendencia);

    // Only the last slow value is used, and it depends on the last five bars alone (three raw
    // values of three bars each): the oscillator of the last six bars ends in the very value of
    // the whole series', without the cost of the whole series on every day the replay judges.
    const size_t inicio = m - kBarrasEstocastico;
    const std::vector<double> lento = _calcularEstocasticoLento(
        maximas.subspan(inicio), minimas.subspan(inicio), fechamentos.subspan(inicio));
    if (lento.empty()) return;

    sinal.sinalCalculado = true;
    sinal.precoAtual = fechamentos.back();
    sinal.estocasticoLento = lento.back();
    const bool alta = tendencia == Tendencia::Alta;
    sinal.aptaCompra = alta && lento.back() <= kLimiteSobrevenda;
    sinal.emObservacao = alta && lento.back() > kLimiteSobrevenda;
    if (sinal.aptaCompra) sinal.precoReferencia = maximas.back() + kUmCentavo;
}

void refinarComSerieHoraria(SinalTecnico& sinal, const SerieHoraria& serie, qint64 agoraSegundos) {
    const qsizetype n = serie.tamanho();
    if (n < 2) return;
    const bool ultimaCompleta = agoraSegundos - serie.tempo.back() >= kUmaHora;
    const double maxima = ultimaCompleta ? serie.maxima[n - 1] : serie.maxima[n - 2];
    sinal.precoReferencia = maxima + kUmCentavo;
}

}  // namespace lumetra
