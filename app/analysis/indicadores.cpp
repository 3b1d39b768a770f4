/*
 * Computes the weekly trend and the daily slow stochastic. For the trend, daily closes shrink to
 * one per week, feed the averages and the MACD histogram, and avaliarTendencia compares the last
 * two weeks. The weekly lists have equal length, so an index means the same week in each.
 */
#include "analysis/indicadores.h"

#include <algorithm>

namespace lumetra {

std::vector<double> _calcularEmaLista(const std::vector<double>& x, int periodo) {
    Q_ASSERT(periodo > 0);
    std::vector<double> e;
    if (x.empty()) return e;
    const double k = 2.0 / (double(periodo) + 1.0);
    e.reserve(x.size());
    e.push_back(x[0]);
    // Seeded with the first value. A period of 7 gives k = 0.25, so 10 followed by 14 yields 11.
    for (size_t i = 1; i < x.size(); ++i) e.push_back((x[i] - e[i - 1]) * k + e[i - 1]);
    return e;
}

std::vector<double> _calcularEstocasticoLento(std::span<const double> maximas,
                                              std::span<const double> minimas,
                                              std::span<const double> fechamentos) {
    const size_t n = fechamentos.size();
    // Short or unequal lists give an empty result, which callers must check before indexing.
    if (n < 6 || maximas.size() != n || minimas.size() != n) return {};

    std::vector<double> bruto(n, 50.0);
    for (size_t i = 2; i < n; ++i) {
        const double hh = std::max({maximas[i - 2], maximas[i - 1], maximas[i]});
        const double ll = std::min({minimas[i - 2], minimas[i - 1], minimas[i]});
        // High 12, low 8 and close 11 give 75. A flat window would divide by zero and counts as
        // the middle, 50.
        bruto[i] = (hh - ll > 0) ? (fechamentos[i] - ll) / (hh - ll) * 100 : 50.0;
    }

    std::vector<double> lento(n, 50.0);
    // Index 4 is the first whose three raw values all come from full windows; earlier ones stay at
    // 50.
    for (size_t i = 4; i < n; ++i) lento[i] = (bruto[i - 2] + bruto[i - 1] + bruto[i]) / 3;
    return lento;
}

// Monday 1970-01-05 at 00:00 UTC is second 345600 and gives exactly 1; the second before it gives
// 0.
qint64 numeroDaSemana(qint64 segundos) {
    // 1970-01-01 was a Thursday; three days on, weeks start on Monday.
    return (segundos + 259200) / 604800;
}

std::vector<double> fechamentosSemanais(std::span<const double> fechamentos,
                                        std::span<const qint64> tempos) {
    std::vector<double> semanais;
    qint64 semanaAtual = -1;
    const size_t n = std::min(fechamentos.size(), tempos.size());
    for (size_t i = 0; i < n; ++i) {
        const qint64 semana = numeroDaSemana(tempos[i]);
        if (semana == semanaAtual && !semanais.empty()) {
            // The latest close of a week replaces the earlier ones: 10 and 11 in one week, then 12
            // in the next, give 11 and 12. Times must ascend, or a week would be split into
            // several entries.
            semanais.back() = fechamentos[i];
        } else {
            semanais.push_back(fechamentos[i]);
            semanaAtual = semana;
        }
    }
    return semanais;
}

IndicadoresSemanais calcularIndicadoresSemanais(const std::vector<double>& semanais) {
    IndicadoresSemanais r;
    r.ema12 = _calcularEmaLista(semanais, 12);
    r.ema26 = _calcularEmaLista(semanais, 26);
    r.macd.resize(semanais.size());
    for (size_t i = 0; i < semanais.size(); ++i) r.macd[i] = r.ema12[i] - r.ema26[i];
    r.sinal = _calcularEmaLista(r.macd, 7);
    r.histograma.resize(semanais.size());
    for (size_t i = 0; i < semanais.size(); ++i) r.histograma[i] = r.macd[i] - r.sinal[i];
    r.ema13 = _calcularEmaLista(semanais, 13);
    return r;
}

Tendencia avaliarTendencia(const std::vector<double>& semanais) {
    // The comparison below needs a previous week.
    if (semanais.size() < 2) return Tendencia::Nenhuma;
    const IndicadoresSemanais ind = calcularIndicadoresSemanais(semanais);
    const size_t a = semanais.size() - 1;
    const size_t b = a - 1;
    // Both conditions must agree: a rising histogram with the close below its average is no trend,
    // and neither is a tie.
    if (ind.histograma[a] > ind.histograma[b] && semanais[a] > ind.ema13[a]) return Tendencia::Alta;
    if (ind.histograma[a] < ind.histograma[b] && semanais[a] < ind.ema13[a])
        return Tendencia::Baixa;
    return Tendencia::Nenhuma;
}

}  // namespace lumetra
