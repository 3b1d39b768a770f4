#pragma once

// Where the values lie in the quote service's JSON answers: the chart's result and its price
// lists as typed series, the dividend events, the search quotes, the quote and quote-summary
// records.

#include <optional>
#include <string_view>
#include <vector>

#include "analysis/serie_diaria.h"
#include "analysis/serie_horaria.h"
#include "platform/cliente_http.h"
#include "sources/leitura_json.h"

namespace lumetra {

// Readers throw leitura::FalhaLeitura where the answer does not have the expected
// shape; callers catch it where they made the request.

// The body parsed as JSON.
leitura::Json lerCorpoJson(const RespostaHttp& resposta);

// chart → result → first element. nullptr when `result` is null or missing (unknown symbol);
// throws when `chart` is not an object, `result` is not a list or is empty.
const leitura::Json* resultadoGrafico(const leitura::Json& corpo);

// Lists of a chart result that a consumer reads.
enum ListaGrafico : unsigned {
    kAbertura = 1u << 0,
    kMaxima = 1u << 1,
    kMinima = 1u << 2,
    kFechamento = 1u << 3,
    kTempo = 1u << 4,
};

// Parallel series, oldest first; the lists not asked for stay empty.
struct SeriePrecos {
    std::vector<double> abertura;
    std::vector<double> maxima;
    std::vector<double> minima;
    std::vector<double> fechamento;
    std::vector<qint64> tempo;  // seconds since 1970-01-01 UTC

    qsizetype tamanho() const { return qsizetype(fechamento.size()); }
};

// The price-series rule: walk the indices of `close`, keep an index only when every list read
// (`listas`, a set of ListaGrafico; `close` is always read) is non-null there. A missing list is
// empty; a list shorter than `close` is an index error and throws, and so does an element that
// is neither null nor a number. `indicators` → `quote` and its first element must be there.
SeriePrecos lerSeriePrecos(const leitura::Json& resultado, unsigned listas);

// The daily series of the technical evaluation: the price-series rule over close, high, low and
// timestamp, and per kept bar its open when `open` has a number at that index (a missing or
// short `open` list, a null or any other value there leaves it unknown).
SerieDiaria lerSerieDiaria(const leitura::Json& resultado);

// The hourly series of the hourly refinement: the price-series rule over close, high and
// timestamp.
SerieHoraria lerSerieHoraria(const leitura::Json& resultado);

// result → events → dividends, or nullptr when any step is missing or null.
const leitura::Json* dividendosGrafico(const leitura::Json& resultado);

// search answer → quotes, or nullptr when missing.
const leitura::Json* cotacoesBusca(const leitura::Json& corpo);

// quoteResponse → result → first element (quote answer), or quoteSummary → result → first
// element (quote-summary answer); nullptr when `result` is null, missing or an empty list.
const leitura::Json* primeiraCotacao(const leitura::Json& corpo);
const leitura::Json* primeiroResumoCotacao(const leitura::Json& corpo);

// The `raw` number of an amount object member (pegRatio, returnOnEquity...): nullopt when the
// object or its `raw` is missing; throws when they are of another kind.
std::optional<double> valorBruto(const leitura::Json& objeto, std::string_view chave);

}  // namespace lumetra
