/*
 * Derives the displayed figures of single positions and of the whole portfolio from entry prices
 * and a table of quotes. Both calculations fall back to the entry price when a ticker has no
 * quote, so such a position counts as unchanged.
 */
#include "portfolio/valores_posicao.h"

#include <algorithm>
#include <cmath>

#include "platform/formatacao.h"
#include "platform/ticker.h"
#include "portfolio/decimal.h"

namespace lumetra {

ValoresPosicao calcularPosicao(const AtivoCarteira& ativo, const QHash<QString, double>& cotacoes) {
    ValoresPosicao v;
    v.moeda = _moeda(ativo.ticker());
    v.atual = cotacoes.value(ativo.ticker(), ativo.precoEntrada());
    const double entrada = ativo.precoEntrada();
    // An entry of 20 and a quote of 23 give 15. The guard avoids a division by zero.
    v.resultadoPct = entrada > 0 ? (v.atual - entrada) / entrada * 100 : 0;
    v.resultadoValor = (v.atual - entrada) * ativo.quantidade();
    v.noAlvo = v.atual >= ativo.alvo();
    v.noStop = v.atual <= ativo.stopLoss();
    v.status = v.noAlvo   ? StatusPosicao::NoAlvo
               : v.noStop ? StatusPosicao::NoStop
                          : StatusPosicao::EmAndamento;
    const double faixa = std::fabs(ativo.alvo() - ativo.stopLoss());
    // With stop 20, target 30 and price 23 this is 0.3; prices beyond either limit are held at 0
    // or 1.
    v.progresso = faixa > 0 ? std::clamp((v.atual - ativo.stopLoss()) / faixa, 0.0, 1.0) : 0.5;
    return v;
}

ResumoCarteira resumirCarteira(const QList<AtivoCarteira>& carteira,
                               const QHash<QString, double>& cotacoes) {
    ResumoCarteira r;
    for (const AtivoCarteira& ativo : carteira) {
        r.investido += ativo.precoEntrada() * ativo.quantidade();
        r.saldo += cotacoes.value(ativo.ticker(), ativo.precoEntrada()) * ativo.quantidade();
    }
    // Taken from the totals, so larger positions weigh more: 1000 up 10% and 3000 down 2% make
    // 4040 on 4000, or 1%.
    r.resultadoPct = r.investido > 0 ? (r.saldo - r.investido) / r.investido * 100 : 0;
    return r;
}

QString textoQuantidade(double quantidade) {
    // A quantity that Decimal cannot represent is written without decimals instead.
    if (const auto q = Decimal::deReal(quantidade)) return q->texto();
    return formatarNumero(quantidade, 0);
}

QString comSinal(double valor, int casas) {
    return (valor >= 0 ? QStringLiteral("+") : QString()) + formatarNumero(valor, casas);
}

}  // namespace lumetra
