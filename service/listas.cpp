/*
 * Turns the evaluations of a market's symbols into two lists, and blocks of such lists into JSON,
 * for storage and for the answer. montarBloco picks, orders and shapes the entries once; the
 * resulting arrays then pass unchanged through paraArmazenar, deArmazenado and respostaJson, so a
 * stored block is served in the order it was built.
 */
#include "listas.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace lumetra::servico {

using J = nlohmann::ordered_json;

namespace {

// A display figure: two decimals are all the application would show.
double duasCasas(double valor) {
    return std::round(valor * 100.0) / 100.0;
}

// Gap to the entry price as a fraction of the current one: 50 now and 49 to buy give 0.02, and so
// does 51, since the side does not matter.
double distanciaEntrada(const AvaliacaoSimbolo& a) {
    // Written as a negation so that NaN is caught too; infinity puts such a symbol at the end of
    // the list.
    if (!(a.atual > 0)) return std::numeric_limits<double>::infinity();
    return std::fabs(a.comprarEm - a.atual) / a.atual;
}

QString textoIso(const QDateTime& utc) {
    return utc.toUTC().toString(Qt::ISODateWithMs);
}

// Checks just that each entry is an object with a text ticker; its other fields pass through
// unchecked. destino is written only after the whole list has passed.
bool lerLista(const J& valor, J& destino) {
    if (!valor.is_array()) return false;
    for (const auto& item : valor) {
        if (!item.is_object()) return false;
        const auto ticker = item.find("ticker");
        if (ticker == item.end() || !ticker->is_string()) return false;
    }
    destino = valor;
    return true;
}

}  // namespace

J BlocoMercado::paraArmazenar() const {
    return J{{"concluida_em", textoIso(concluidaEm).toStdString()},
             {"total_analisado", totalAnalisado},
             {"aptas_compra", aptas},
             {"observacao", observacao}};
}

// A missing or mistyped field, a bad date or a bad list discards the whole stored block, so the
// caller never gets half of one.
std::optional<BlocoMercado> BlocoMercado::deArmazenado(const J& valor) {
    if (!valor.is_object()) return std::nullopt;
    const auto quando = valor.find("concluida_em");
    const auto total = valor.find("total_analisado");
    const auto aptas = valor.find("aptas_compra");
    const auto observacao = valor.find("observacao");
    if (quando == valor.end() || !quando->is_string() || total == valor.end() ||
        !total->is_number_integer() || aptas == valor.end() || observacao == valor.end())
        return std::nullopt;
    BlocoMercado bloco;
    bloco.concluidaEm = QDateTime::fromString(QString::fromStdString(quando->get<std::string>()),
                                              Qt::ISODateWithMs);
    if (!bloco.concluidaEm.isValid()) return std::nullopt;
    bloco.concluidaEm = bloco.concluidaEm.toUTC();
    bloco.totalAnalisado = total->get<int>();
    if (!lerLista(*aptas, bloco.aptas) || !lerLista(*observacao, bloco.observacao))
        return std::nullopt;
    return bloco;
}

BlocoMercado montarBloco(const std::vector<AvaliacaoSimbolo>& avaliacoes,
                         const QDateTime& concluidaEm) {
    std::vector<const AvaliacaoSimbolo*> aptas, observacao;
    BlocoMercado bloco;
    bloco.concluidaEm = concluidaEm.toUTC();
    for (const AvaliacaoSimbolo& a : avaliacoes) {
        // Counted apart from the lists: an analysed symbol that enters neither still adds to the
        // total.
        if (a.analisada()) ++bloco.totalAnalisado;
        if (a.situacao == Situacao::Apta) aptas.push_back(&a);
        if (a.situacao == Situacao::Observacao) observacao.push_back(&a);
    }
    // Nearest to its entry price first. std::sort is not stable, so the ticker settles ties, two
    // infinite distances among them.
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
    for (const auto* a : aptas)
        bloco.aptas.push_back({{"ticker", a->ticker.toStdString()},
                               {"atual", a->atual},
                               {"comprar_em", a->comprarEm},
                               {"variacao_dia", duasCasas(a->variacaoDia)}});
    for (const auto* a : observacao)
        bloco.observacao.push_back({{"ticker", a->ticker.toStdString()},
                                    {"atual", a->atual},
                                    {"variacao_dia", duasCasas(a->variacaoDia)}});
    return bloco;
}

QByteArray respostaJson(const QString& atualizadoEm, const std::optional<BlocoMercado>& b3,
                        const std::optional<BlocoMercado>& nasdaq) {
    // A market with no block yet still gets its key, with zero and empty lists, so the answer
    // keeps one shape.
    const auto bloco = [](const std::optional<BlocoMercado>& b) {
        if (!b)
            return J{
                {"total_analisado", 0}, {"aptas_compra", J::array()}, {"observacao", J::array()}};
        return J{{"total_analisado", b->totalAnalisado},
                 {"aptas_compra", b->aptas},
                 {"observacao", b->observacao}};
    };
    const J resposta = {{"atualizado_em", atualizadoEm.toStdString()},
                        {"b3", bloco(b3)},
                        {"nasdaq", bloco(nasdaq)}};
    // Compact, on one line; replace swaps invalid UTF-8 for U+FFFD where the default handler would
    // throw.
    return QByteArray::fromStdString(resposta.dump(-1, ' ', false, J::error_handler_t::replace));
}

}  // namespace lumetra::servico
