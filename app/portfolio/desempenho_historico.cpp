/*
 * Turns closed trades into the figures of their cards and of the summary. calcularOperacao works
 * on one trade and a price table, taking its percentage from realizadoPct; resumirHistorico walks
 * the list and counts hits through ehAcerto. Nothing is kept between calls.
 */
#include "portfolio/desempenho_historico.h"

#include "platform/ticker.h"

namespace lumetra {

namespace {

double percentual(double de, double para) {
    // The guard keeps a zero or negative base out of the division; from 20 to 25 gives 25.
    return de > 0 ? (para - de) / de * 100 : 0;
}

}  // namespace

bool ehAcerto(const OperacaoHistorico& operacao) {
    return operacao.realizado() >= 0;
}

double realizadoPct(const OperacaoHistorico& operacao) {
    // With the ledger's result, costs count: the result over what the shares sold cost.
    const double custo = operacao.precoEntrada() * operacao.quantidade();
    // Entry 10, 100 shares and a realised 95 give 95 / 1000 * 100 = 9.5, even if the exit price
    // was 11.
    if (operacao.resultado()) return custo > 0 ? operacao.realizado() / custo * 100 : 0;
    return percentual(operacao.precoEntrada(), operacao.precoSaida());
}

ValoresOperacao calcularOperacao(const OperacaoHistorico& operacao,
                                 const QHash<QString, double>& cotacoes) {
    ValoresOperacao v;
    v.moeda = _moeda(operacao.ticker());
    v.realizadoValor = operacao.realizado();
    v.realizadoPct = realizadoPct(operacao);
    v.precoHoje = cotacoes.value(operacao.ticker(), operacao.precoSaida());
    v.mantidoValor = (v.precoHoje - operacao.precoEntrada()) * operacao.quantidade();
    v.mantidoPct = percentual(operacao.precoEntrada(), v.precoHoje);
    v.boaSaida = v.realizadoValor >= v.mantidoValor;
    v.acerto = v.realizadoValor >= 0;
    return v;
}

ResumoHistorico resumirHistorico(const QList<OperacaoHistorico>& historico) {
    ResumoHistorico r;
    r.total = static_cast<int>(historico.size());
    for (const OperacaoHistorico& o : historico) {
        if (ehAcerto(o)) ++r.acertos;
        (o.disciplina() == kDisciplinaNoPlano ? r.noPlano : r.foraPlano) += o.realizado();
    }
    // The cast avoids integer division, which would turn 3 hits in 4 into 0 instead of 75.
    r.taxaAcerto = r.total > 0 ? static_cast<double>(r.acertos) / r.total * 100 : 0;
    return r;
}

}  // namespace lumetra
