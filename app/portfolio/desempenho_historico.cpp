#include "portfolio/desempenho_historico.h"

#include "platform/ticker.h"

namespace lumetra {

namespace {

double percentual(double de, double para) {
    return de > 0 ? (para - de) / de * 100 : 0;
}

double realizado(const OperacaoHistorico& o) {
    return (o.precoSaida() - o.precoEntrada()) * o.quantidade();
}

}  // namespace

bool ehAcerto(const OperacaoHistorico& operacao) {
    return realizado(operacao) >= 0;
}

double realizadoPct(const OperacaoHistorico& operacao) {
    return percentual(operacao.precoEntrada(), operacao.precoSaida());
}

ValoresOperacao calcularOperacao(const OperacaoHistorico& operacao,
                                 const QHash<QString, double>& cotacoes) {
    ValoresOperacao v;
    v.moeda = _moeda(operacao.ticker());
    v.realizadoValor = realizado(operacao);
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
        (o.disciplina() == kDisciplinaNoPlano ? r.noPlano : r.foraPlano) += realizado(o);
    }
    r.taxaAcerto = r.total > 0 ? static_cast<double>(r.acertos) / r.total * 100 : 0;
    return r;
}

}  // namespace lumetra
