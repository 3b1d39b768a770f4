/*
 * Finds the useful part of each quote service answer and reads chart results into price series.
 * The locating functions return pointers into the parsed body, which the caller must keep alive
 * while using them. The daily and hourly readers share one routine that drops incomplete bars, so
 * position i means the same bar in each list of a series. In general a null pointer means nothing
 * was found, and an exception means the answer has the wrong shape.
 */
#include "sources/respostas_cotacoes.h"

namespace lumetra {

using leitura::FalhaLeitura;
using leitura::Json;

Json lerCorpoJson(const RespostaHttp& resposta) {
    return leitura::analisar(resposta.corpo);
}

const Json* resultadoGrafico(const Json& corpo) {
    const Json* chart = leitura::campo(corpo, "chart");
    if (!chart) throw FalhaLeitura("chart ausente");
    const Json* resultado = leitura::campo(*chart, "result");
    // A missing or null result is an ordinary "nothing found", but an empty list throws in the
    // next step.
    if (!resultado) return nullptr;
    const Json& primeiro = leitura::primeiro(*resultado);
    if (!primeiro.is_object()) throw FalhaLeitura("objeto esperado");
    return &primeiro;
}

namespace {

// A list of the chart, or an empty one when it is missing.
const Json& listaOuVazia(const Json& objeto, std::string_view chave) {
    // Static because the function returns a reference, which must still be valid after the call.
    static const Json vazia = Json::array();
    const Json* lista = leitura::campoLista(objeto, chave);
    return lista ? *lista : vazia;
}

}  // namespace

namespace {

// The price-series rule; `indices`, when given, receives the chart index of each kept bar.
SeriePrecos lerSerie(const Json& resultado, unsigned listas, std::vector<size_t>* indices) {
    const Json* indicadores = leitura::campoObjeto(resultado, "indicators");
    if (!indicadores) throw FalhaLeitura("indicators ausente");
    const Json* cotacoes = leitura::campoLista(*indicadores, "quote");
    if (!cotacoes) throw FalhaLeitura("quote ausente");
    const Json& cotacao = leitura::primeiro(*cotacoes);

    struct Lida {
        const Json* lista;
        std::vector<double>* destino;
    };
    SeriePrecos serie;
    const Json& fechamentos = listaOuVazia(cotacao, "close");
    // Closing prices are read whatever the mask holds, and their list sets the number of bars.
    // Each entry pairs a source list with the vector it fills, so the loops below treat all prices
    // alike.
    std::vector<Lida> reais{{&fechamentos, &serie.fechamento}};
    if (listas & kAbertura) reais.push_back({&listaOuVazia(cotacao, "open"), &serie.abertura});
    if (listas & kMaxima) reais.push_back({&listaOuVazia(cotacao, "high"), &serie.maxima});
    if (listas & kMinima) reais.push_back({&listaOuVazia(cotacao, "low"), &serie.minima});
    const Json* tempos = (listas & kTempo) ? &listaOuVazia(resultado, "timestamp") : nullptr;

    const size_t n = fechamentos.size();
    // Longer lists are accepted and their surplus ignored. A requested list that is missing counts
    // as empty, so it fails here unless there are no closing prices either.
    for (const Lida& l : reais)
        if (l.lista->size() < n) throw FalhaLeitura("lista mais curta que close");
    if (tempos && tempos->size() < n) throw FalhaLeitura("timestamp mais curto que close");

    // A bar is kept only when all requested values are present. Closes [10, null, 12] with highs
    // [11, 12, 13] give closes [10, 12], highs [11, 13] and indices 0 and 2.
    for (size_t i = 0; i < n; ++i) {
        bool completo = !(tempos && (*tempos)[i].is_null());
        for (const Lida& l : reais) {
            const Json& v = (*l.lista)[i];
            if (v.is_null()) {
                // The loop goes on after a null so that a value of the wrong kind later in the
                // same bar still throws.
                completo = false;
            } else if (!v.is_number()) {
                throw FalhaLeitura("número esperado");
            }
        }
        // Done before the skip below, so a malformed time is refused even in a bar that is
        // dropped.
        if (tempos && !(*tempos)[i].is_null()) leitura::inteiro((*tempos)[i]);  // type check
        if (!completo) continue;
        for (const Lida& l : reais) l.destino->push_back(leitura::numero((*l.lista)[i]));
        if (tempos) serie.tempo.push_back(leitura::inteiro((*tempos)[i]));
        if (indices) indices->push_back(i);
    }
    return serie;
}

}  // namespace

SeriePrecos lerSeriePrecos(const Json& resultado, unsigned listas) {
    return lerSerie(resultado, listas, nullptr);
}

SerieDiaria lerSerieDiaria(const Json& resultado) {
    std::vector<size_t> indices;
    // The opening price is left out of the mask on purpose of the rule above: asking for it would
    // drop bars that lack only that price.
    SeriePrecos lida = lerSerie(resultado, kFechamento | kMaxima | kMinima | kTempo, &indices);
    SerieDiaria serie;
    serie.maxima = std::move(lida.maxima);
    serie.minima = std::move(lida.minima);
    serie.fechamento = std::move(lida.fechamento);
    serie.tempo = std::move(lida.tempo);
    // lerSerie has checked indicators → quote → first element.
    const Json& cotacao = leitura::primeiro(
        *leitura::campoLista(*leitura::campoObjeto(resultado, "indicators"), "quote"));
    // The plain lookup is used because opening prices are optional here: a list of the wrong kind
    // must not throw, only leave them empty.
    const Json* aberturas = cotacao.is_object() ? leitura::campo(cotacao, "open") : nullptr;
    serie.abertura.reserve(indices.size());
    for (size_t i : indices) {
        std::optional<double> abertura;
        // `i` is the position in the chart, not in the kept series. With kept indices 0 and 2 and
        // opens [9.5], the result is 9.5 and then no value, so the list stays as long as the
        // others.
        if (aberturas && aberturas->is_array() && i < aberturas->size() &&
            (*aberturas)[i].is_number())
            abertura = leitura::numero((*aberturas)[i]);
        serie.abertura.push_back(abertura);
    }
    return serie;
}

SerieHoraria lerSerieHoraria(const Json& resultado) {
    // The closing prices are read and then discarded, but they still count: an hour without one is
    // dropped.
    SeriePrecos lida = lerSerie(resultado, kMaxima | kTempo, nullptr);
    SerieHoraria serie;
    serie.maxima = std::move(lida.maxima);
    serie.tempo = std::move(lida.tempo);
    return serie;
}

const Json* dividendosGrafico(const Json& resultado) {
    // Unlike the readers above, this one answers a wrong shape with nullptr instead of throwing.
    // The member is returned whatever its kind, so the caller has to check that.
    if (!resultado.is_object()) return nullptr;
    const auto eventos = resultado.find("events");
    if (eventos == resultado.end() || !eventos->is_object()) return nullptr;
    const auto dividendos = eventos->find("dividends");
    if (dividendos == eventos->end() || dividendos->is_null()) return nullptr;
    return &*dividendos;
}

const Json* cotacoesBusca(const Json& corpo) {
    return leitura::campoLista(corpo, "quotes");
}

namespace {

const Json* primeiroDeResultado(const Json& corpo, std::string_view raiz) {
    const Json* resposta = leitura::campo(corpo, raiz);
    if (!resposta) throw FalhaLeitura("raiz ausente");
    const Json* resultado = leitura::campoLista(*resposta, "result");
    // An empty list gives nullptr here, whereas the chart lookup throws on it. The kind of the
    // first element is not checked.
    if (!resultado || resultado->empty()) return nullptr;
    return &resultado->front();
}

}  // namespace

const Json* primeiraCotacao(const Json& corpo) {
    return primeiroDeResultado(corpo, "quoteResponse");
}

const Json* primeiroResumoCotacao(const Json& corpo) {
    return primeiroDeResultado(corpo, "quoteSummary");
}

std::optional<double> valorBruto(const Json& objeto, std::string_view chave) {
    // The figure sits inside an object: {"raw": 12.5} gives 12.5 and an empty object gives
    // nullopt. A bare number in its place throws.
    const Json* valor = leitura::campoObjeto(objeto, chave);
    if (!valor) return std::nullopt;
    return leitura::numeroOpcional(*valor, "raw");
}

}  // namespace lumetra
