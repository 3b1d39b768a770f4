/*
 * Replays the buy signal over past bars and sums up the resulting trades. veredictosDiarios judges
 * each day, simularSinais walks those verdicts one trade at a time, executarOrdem checks the fill,
 * and simular follows the trade to its exit. resumir then derives the figures from the finished
 * list. The series lists must be parallel and oldest first, because one index addresses the same
 * bar in all of them.
 */
#include "analysis/historico_sinal.h"

#include <algorithm>

#include "analysis/sinal_tecnico.h"

namespace lumetra {

namespace {

constexpr double kUmCentavo = 0.01;
constexpr double kFatorStop = 0.95;
constexpr double kFatorAlvo = 1.10;
constexpr qsizetype kBarrasPrazo = 40;  // the fill bar is the first of them

// The trade of the signal of day t, filled on t+1 (the caller checked the fill).
OperacaoSimulada simular(const SerieDiaria& s, qsizetype t, double entrada) {
    OperacaoSimulada op;
    op.barraSinal = t;
    op.barraEntrada = t + 1;
    op.precoEntrada = entrada;
    // An entry at 100 puts the stop at 95 and the target at 110.
    const double stop = entrada * kFatorStop;
    const double alvo = entrada * kFatorAlvo;
    const qsizetype f = op.barraEntrada;
    const qsizetype ultima = s.tamanho() - 1;
    // The loop needs no bound of its own: the last bar ends it as an open trade at the latest.
    // This relies on the fill bar existing, which executarOrdem checks.
    for (qsizetype d = f;; ++d) {
        const std::optional<double> abertura = s.aberturaDe(d);
        op.barraSaida = d;
        // Tested before the target because a daily bar doesn't tell which level was touched first;
        // a bar reaching both counts as the loss.
        if (s.minima[size_t(d)] <= stop) {
            op.motivo = MotivoSaida::Stop;
            // With a stop at 95, a later bar opening at 92 exits at 92. On the fill bar the open
            // can precede the entry, so the stop price is used.
            op.precoSaida = (d > f && abertura && *abertura < stop) ? *abertura : stop;
            break;
        }
        if (s.maxima[size_t(d)] >= alvo) {
            op.motivo = MotivoSaida::Alvo;
            op.precoSaida = (d > f && abertura && *abertura > alvo) ? *abertura : alvo;
            break;
        }
        // Tested before the last-bar case, so a trade whose 40th bar is also the last one counts
        // as closed.
        if (d == f + kBarrasPrazo - 1) {
            op.motivo = MotivoSaida::Prazo;
            op.precoSaida = s.fechamento[size_t(d)];
            break;
        }
        if (d == ultima) {
            op.motivo = MotivoSaida::EmAberto;
            op.precoSaida = s.fechamento[size_t(d)];
            break;
        }
    }
    op.tempoSinal = s.tempo[size_t(t)];
    op.tempoEntrada = s.tempo[size_t(f)];
    op.tempoSaida = s.tempo[size_t(op.barraSaida)];
    op.resultado = op.precoSaida / op.precoEntrada - 1.0;
    return op;
}

void resumir(HistoricoSinal& h) {
    h.curva = {1.0};
    double soma = 0, barras = 0, pico = 1.0, composto = 1.0;
    int ganhos = 0;
    for (const OperacaoSimulada& op : h.lista) {
        switch (op.motivo) {
            case MotivoSaida::Alvo:
                ++h.alvos;
                break;
            case MotivoSaida::Stop:
                ++h.stops;
                break;
            case MotivoSaida::Prazo:
                ++h.prazos;
                break;
            case MotivoSaida::EmAberto:
                ++h.emAberto;
                // Continues the for loop, not just the switch, so an open trade stays out of all
                // the figures below.
                continue;
        }
        ++h.operacoes;
        if (op.resultado > 0) ++ganhos;
        soma += op.resultado;
        // Both ends count: a trade filled and closed on the same bar lasted 1 bar.
        barras += double(op.barraSaida - op.barraEntrada + 1);
        composto *= 1.0 + op.resultado;
        h.curva.push_back(composto);
        pico = std::max(pico, composto);
        // The peak is updated first, so the fall is never negative. Results of +10 % and -5 % take
        // the curve to 1.10 and 1.045, a fall of 0.05.
        h.quedaMaxima = std::max(h.quedaMaxima, 1.0 - composto / pico);
    }
    h.resultadoComposto = composto - 1.0;
    // Without closed trades the means stay unset instead of dividing by zero.
    if (h.operacoes > 0) {
        h.acerto = double(ganhos) / h.operacoes;
        h.resultadoMedio = soma / h.operacoes;
        h.barrasMedias = barras / h.operacoes;
    }
}

}  // namespace

std::vector<VeredictoDia> veredictosDiarios(const SerieDiaria& serie) {
    std::vector<VeredictoDia> dias;
    const qsizetype n = serie.tamanho();
    if (n < 2) return dias;
    dias.reserve(size_t(n - 1));
    for (qsizetype t = 0; t + 1 < n; ++t) {
        SinalTecnico sinal;
        // The last argument is a count of bars: day t sees bars 0 to t and nothing later.
        avaliarSerieDiaria(sinal, serie, t + 1);
        if (sinal.erro || !sinal.sinalCalculado)
            dias.push_back(VeredictoDia::SemHistorico);
        else
            dias.push_back(sinal.aptaCompra ? VeredictoDia::Apta : VeredictoDia::NaoApta);
    }
    return dias;
}

std::optional<HistoricoSinal> simularSinais(const SerieDiaria& serie,
                                            const std::vector<VeredictoDia>& dias) {
    const qsizetype n = serie.tamanho();
    Q_ASSERT(qsizetype(dias.size()) == std::max<qsizetype>(n - 1, 0));
    const auto primeiro = std::find_if(
        dias.begin(), dias.end(), [](VeredictoDia v) { return v != VeredictoDia::SemHistorico; });
    if (primeiro == dias.end()) return std::nullopt;

    HistoricoSinal h;
    h.primeiroDia = qsizetype(primeiro - dias.begin());
    for (qsizetype t = h.primeiroDia; t + 1 < n; ++t) {
        if (dias[size_t(t)] != VeredictoDia::Apta) continue;
        ++h.sinais;
        // A high of 10.00 places the order at 10.01.
        std::optional<OperacaoSimulada> op =
            executarOrdem(serie, t, serie.maxima[size_t(t)] + kUmCentavo);
        if (!op) {
            ++h.naoExecutados;
            continue;
        }
        h.lista.push_back(*op);
        // The loop's own increment then moves to the bar after the exit. An open trade ends on the
        // last bar, which also ends the loop, so there is at most one.
        t = op->barraSaida;  // the days of the trade are not flat
    }
    resumir(h);
    const double inicio = serie.fechamento[size_t(h.primeiroDia)];
    if (inicio > 0) h.comprarEManter = serie.fechamento.back() / inicio - 1.0;
    return h;
}

std::optional<OperacaoSimulada> executarOrdem(const SerieDiaria& serie, qsizetype t,
                                              double compra) {
    const qsizetype f = t + 1;
    // The index tests come first and guard the read of the next bar's high.
    if (t < 0 || f >= serie.tamanho() || serie.maxima[size_t(f)] < compra) return std::nullopt;
    const std::optional<double> abertura = serie.aberturaDe(f);
    // A gap fills at the open: an order at 10.01 on a bar opening at 10.30 enters at 10.30.
    return simular(serie, t, abertura ? std::max(compra, *abertura) : compra);
}

std::optional<HistoricoSinal> reproduzirSinal(const SerieDiaria& serie) {
    return simularSinais(serie, veredictosDiarios(serie));
}

const char* chaveMotivoSaida(MotivoSaida motivo) {
    switch (motivo) {
        case MotivoSaida::Alvo:
            return "alvo";
        case MotivoSaida::Stop:
            return "stop";
        case MotivoSaida::Prazo:
            return "prazo";
        case MotivoSaida::EmAberto:
            break;
    }
    return "emAberto";
}

}  // namespace lumetra
