#pragma once

// The one owner of the quote service's wire formats: base addresses (from the configuration),
// paths and queries, request headers, time-outs, the session set-up, and where the values lie in
// the JSON answers. Consumers pick a request form, send it with `enviarRequisicao`, and read the
// answer with the readers below; what a status or a missing value means is theirs to decide.
// Nothing is cached and nothing is retried.

#include <qcoro/qcorotask.h>

#include <QString>
#include <vector>

#include "analysis/leitura_json.h"
#include "analysis/serie_diaria.h"
#include "platform/cliente_http.h"

namespace lumetra {

// User-Agent values: the desktop browser one only for the cookie page and the crumb.
inline constexpr char kAgenteNavegador[] =
    "Mozilla/5.0 (Windows NT 10.0; Win64; x64) AppleWebKit/537.36";
inline constexpr char kAgenteCurto[] = "Mozilla/5.0";

// Whole-request time-out of the session and analysis requests (the forms below without their
// own): a stalled answer ends as a failure of that step, as a lost connection does.
inline constexpr int kTempoLimiteAnaliseMs = 20000;

// Cookie and crumb of one analysis; both may be empty. Made afresh for each analysis. The crumb
// keeps the bytes of its answer, so that the service gets back exactly what it gave.
struct SessaoCotacoes {
    QString cookie;
    QByteArray crumb;
};

// --- Request forms. Symbols go in encoded with `codificarSimboloUrl` (the hourly candles: as a
// URI component), the search text and the crumb as URI components; the crumb may be empty.

RequisicaoHttp requisicaoPaginaCookie();                             // cookie host  /
RequisicaoHttp requisicaoCrumb(const QString& cookie);               // primary /v1/test/getcrumb
RequisicaoHttp requisicaoGraficoDiario(const QString& simbolo);      // primary, 2y 1d
RequisicaoHttp requisicaoGraficoHorario(const QString& simbolo);     // primary, 15d 60m
RequisicaoHttp requisicaoGraficoDividendos(const QString& simbolo);  // primary, 2y 1d div, 10 s
RequisicaoHttp requisicaoGraficoRecente(const QString& simbolo);     // primary, 5d 1d, 10 s
RequisicaoHttp requisicaoGraficoVelas(const QString& simbolo);     // primary, 10d 60m encoded, 12 s
RequisicaoHttp requisicaoBuscaIdentidade(const QString& simbolo);  // secondary /v1/finance/search
RequisicaoHttp requisicaoBuscaEmpresas(const QString& texto);      // secondary, encoded, 10 s
RequisicaoHttp requisicaoCotacao(const QString& simbolo, const SessaoCotacoes& sessao);
RequisicaoHttp requisicaoResumoCotacao(const QString& simbolo, const SessaoCotacoes& sessao);

// Sends over `plataforma().http`; without a client the answer is a connection failure.
QCoro::Task<RespostaHttp> enviarRequisicao(RequisicaoHttp requisicao);

// --- Session.

// The cookie chosen from a `set-cookie` value (several cookies joined by commas): the first
// comma piece holding "A3=" or "B=", up to its first ";", trimmed; failing that, the whole value
// up to its first ";", untrimmed.
QString escolherCookieSessao(const QString& setCookie);

// Crumb from the crumb answer: its trimmed body bytes for status 200, otherwise empty.
QByteArray lerCrumb(const RespostaHttp& resposta);

// Cookie page, then (when a cookie came) the crumb. Never fails: what cannot be had is empty.
QCoro::Task<SessaoCotacoes> criarSessaoCotacoes();

// --- Answers. Readers throw leitura::FalhaLeitura where the answer does not have the expected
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
