/*
 * Builds the starting analysis of a symbol, which supplies the market flag, currency and
 * fundamentals; other members keep their defaults.
 */
#include "analysis/resultado_analise.h"

#include "platform/ticker.h"

namespace lumetra {

ResultadoAnalise ResultadoAnalise::inicial(const QString& simbolo) {
    ResultadoAnalise r;
    r.simbolo = simbolo;
    r.isB3 = _isB3(simbolo);
    r.moeda = _moeda(simbolo);
    r.fundamentos = DadosFundamentalistas::inicial(simbolo);
    return r;
}

}  // namespace lumetra
