/*
 * Turns the evaluations of one market's symbols into the block the application shows, and converts
 * that block to and from its stored JSON. montarBloco sorts pointers to the listed shares, then
 * copies out their display fields, adding up the replay totals of the judged shares along the way.
 * Those totals stay as counts and a sum of ratios until resumo turns them into percentages, so
 * they can be added across shares first.
 */
#include "scan/listas.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace lumetra {

using J = nlohmann::ordered_json;

namespace {

// A display figure: two decimals are all the application would show.
double duasCasas(double valor) {
    return std::round(valor * 100.0) / 100.0;
}

double distanciaEntrada(const AvaliacaoSimbolo& a) {
    // Negated so that NaN is caught along with zero and negative prices. Infinity puts such a
    // share last; an entry of 9.50 against a current 10.00 gives 0.05.
    if (!(a.atual > 0)) return std::numeric_limits<double>::infinity();
    return std::fabs(a.comprarEm - a.atual) / a.atual;
}

QString textoIso(const QDateTime& utc) {
    return utc.toUTC().toString(Qt::ISODateWithMs);
}

}  // namespace

TotaisHistorico TotaisHistorico::de(const HistoricoSinal& historico) {
    TotaisHistorico t;
    for (const OperacaoSimulada& op : historico.lista) {
        // A trade still open enters neither the count nor the sum.
        if (op.motivo == MotivoSaida::EmAberto) continue;
        ++t.operacoes;
        if (op.resultado > 0) ++t.ganhos;
        t.somaResultados += op.resultado;
    }
    return t;
}

TotaisHistorico& TotaisHistorico::operator+=(const TotaisHistorico& outro) {
    operacoes += outro.operacoes;
    ganhos += outro.ganhos;
    somaResultados += outro.somaResultados;
    return *this;
}

ResumoSinal TotaisHistorico::resumo() const {
    ResumoSinal r;
    r.operacoes = operacoes;
    // With no trades the percentages keep their defaults instead of dividing by zero. With 4
    // trades, 3 gains and a sum of 0.10 they come to 75 and 2.5.
    if (operacoes > 0) {
        r.acertoPct = 100.0 * ganhos / operacoes;
        r.resultadoMedioPct = 100.0 * somaResultados / operacoes;
    }
    return r;
}

J BlocoMercado::paraArmazenar() const {
    J valor{{kChaveConcluidaEm, textoIso(concluidaEm).toStdString()}};
    valor.update(jsonMercado(*this));
    return valor;
}

std::optional<BlocoMercado> BlocoMercado::deArmazenado(const J& valor) {
    if (!valor.is_object()) return std::nullopt;
    const auto quando = valor.find(kChaveConcluidaEm);
    if (quando == valor.end() || !quando->is_string()) return std::nullopt;
    std::optional<MercadoVarredura> mercado = lerMercadoArmazenado(valor);
    if (!mercado) return std::nullopt;
    BlocoMercado bloco;
    // Only the base part is assigned here; concluidaEm belongs to BlocoMercado and is filled from
    // its own key.
    static_cast<MercadoVarredura&>(bloco) = std::move(*mercado);
    bloco.concluidaEm = QDateTime::fromString(QString::fromStdString(quando->get<std::string>()),
                                              Qt::ISODateWithMs);
    // An unreadable time refuses the whole block, since that time decides whether a new scan is
    // due.
    if (!bloco.concluidaEm.isValid()) return std::nullopt;
    bloco.concluidaEm = bloco.concluidaEm.toUTC();
    return bloco;
}

BlocoMercado montarBloco(const std::vector<AvaliacaoSimbolo>& avaliacoes,
                         const QDateTime& concluidaEm) {
    std::vector<const AvaliacaoSimbolo*> aptas, observacao;
    BlocoMercado bloco;
    bloco.concluidaEm = concluidaEm.toUTC();
    // Left unset until a judged share brings a replay, so a market without one has no record
    // rather than a record of zeros.
    std::optional<TotaisHistorico> historico;
    for (const AvaliacaoSimbolo& a : avaliacoes) {
        if (a.analisada()) ++bloco.totalAnalisado;
        if (a.analisada() && a.historico) {
            if (!historico) historico.emplace();
            *historico += *a.historico;
        }
        if (a.situacao == Situacao::Apta) aptas.push_back(&a);
        if (a.situacao == Situacao::Observacao) observacao.push_back(&a);
    }
    std::sort(aptas.begin(), aptas.end(), [](const auto* x, const auto* y) {
        const double dx = distanciaEntrada(*x), dy = distanciaEntrada(*y);
        return dx != dy ? dx < dy : x->ticker < y->ticker;
    });
    std::sort(observacao.begin(), observacao.end(), [](const auto* x, const auto* y) {
        return x->forcaTendencia != y->forcaTendencia ? x->forcaTendencia > y->forcaTendencia
                                                      : x->ticker < y->ticker;
    });
    // Prices go out as computed: the application rounds them for display exactly as the detail
    // screen does, so both show the same figures.
    const auto item = [](const AvaliacaoSimbolo* a) {
        std::optional<ResumoSinal> historico;
        if (a->historico) historico = a->historico->resumo();
        return ItemVarredura{a->ticker, a->atual, a->comprarEm, duasCasas(a->variacaoDia),
                             historico};
    };
    for (const auto* a : aptas) bloco.aptas.push_back(item(a));
    for (const auto* a : observacao) bloco.observacao.push_back(item(a));
    if (historico) bloco.historico = historico->resumo();
    return bloco;
}

}  // namespace lumetra
