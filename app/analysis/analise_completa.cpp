/*
 * Builds the complete analysis of one symbol in sequence: start values first, then session,
 * fundamentals, dividend summary and technical signal, each awaited before the next and stored in
 * its own part of the result.
 */
#include "analysis/analise_completa.h"

#include "analysis/cliente_cotacoes.h"
#include "platform/mercado.h"

namespace lumetra {

ResultadoAnalise ResultadoAnalise::inicial(const QString& simbolo) {
    ResultadoAnalise r;
    r.simbolo = simbolo;
    r.isB3 = _isB3(simbolo);
    r.moeda = _moeda(simbolo);
    r.fundamentos = DadosFundamentalistas::inicial(simbolo);
    return r;
}

QCoro::Task<ResultadoAnalise> analisarAtivo(QString simbolo) {
    ResultadoAnalise r = ResultadoAnalise::inicial(simbolo);
    const SessaoCotacoes sessao = co_await criarSessaoCotacoes();
    r.fundamentos = co_await analisarFundamentos(simbolo, sessao);
    // The currency is known since inicial, before the first request.
    r.resumoDividendos = co_await buscarResumoDividendos(simbolo, r.moeda);
    r.sinal = co_await avaliarSinalTecnico(simbolo);
    co_return r;
}

}  // namespace lumetra
