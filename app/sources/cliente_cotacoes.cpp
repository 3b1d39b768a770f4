/*
 * Turns symbols, search texts and session values into ready requests, and sets up the session that
 * some of them need. The request forms only build: each joins a configured base address with its
 * path and query, adds headers and a time-out, and leaves the sending to `enviarRequisicao`.
 * `criarSessaoCotacoes` must run before the quote and quote summary forms: it gets a cookie,
 * trades it for a crumb, and those two forms send both back. Failures come back as values, either
 * a failed answer or empty session fields.
 */
#include "sources/cliente_cotacoes.h"

#include "platform/formatacao.h"
#include "platform/plataforma.h"

namespace lumetra {

namespace {

// Looked up at each call, so a form uses the configuration the platform holds at that moment, and
// the platform must be set up before a form is built.
const Configuracao& config() {
    return plataforma().config;
}

QList<QPair<QByteArray, QByteArray>> cabecalhosJson() {
    return {{"User-Agent", kAgenteCurto}, {"Accept", "application/json"}};
}

QList<QPair<QByteArray, QByteArray>> cabecalhosComSessao(const SessaoCotacoes& sessao) {
    // The cookie goes out also when empty: the service tells a missing header from an empty one.
    return {{"User-Agent", kAgenteCurto},
            {"Cookie", sessao.cookie.toLatin1()},
            {"Accept", "application/json"}};
}

// Takes its arguments by value so that the temporaries made by the forms are moved into the
// request.
RequisicaoHttp requisicao(QString url, QList<QPair<QByteArray, QByteArray>> cabecalhos,
                          int tempoLimiteMs) {
    RequisicaoHttp r;
    r.url = std::move(url);
    r.cabecalhos = std::move(cabecalhos);
    r.tempoLimiteMs = tempoLimiteMs;
    return r;
}

// `simboloNaUrl` is the symbol already encoded for the path.
QString grafico(const QString& simboloNaUrl, const QString& consulta) {
    return config().cotacaoPrimarioUrl + QStringLiteral("/v8/finance/chart/") + simboloNaUrl +
           consulta;
}

}  // namespace

RequisicaoHttp requisicaoPaginaCookie() {
    return requisicao(config().cookieUrl + QStringLiteral("/"), {{"User-Agent", kAgenteNavegador}},
                      kTempoLimiteAnaliseMs);
}

RequisicaoHttp requisicaoCrumb(const QString& cookie) {
    return requisicao(config().cotacaoPrimarioUrl + QStringLiteral("/v1/test/getcrumb"),
                      {{"User-Agent", kAgenteNavegador}, {"Cookie", cookie.toLatin1()}},
                      kTempoLimiteAnaliseMs);
}

RequisicaoHttp requisicaoGraficoDiario(const QString& simbolo) {
    return requisicao(
        grafico(codificarSimboloUrl(simbolo), QStringLiteral("?range=2y&interval=1d")),
        cabecalhosJson(), kTempoLimiteAnaliseMs);
}

RequisicaoHttp requisicaoGraficoHorario(const QString& simbolo) {
    return requisicao(
        grafico(codificarSimboloUrl(simbolo), QStringLiteral("?range=15d&interval=60m")),
        cabecalhosJson(), kTempoLimiteAnaliseMs);
}

RequisicaoHttp requisicaoGraficoDividendos(const QString& simbolo) {
    return requisicao(
        grafico(codificarSimboloUrl(simbolo), QStringLiteral("?range=2y&interval=1d&events=div")),
        cabecalhosJson(), 10000);
}

RequisicaoHttp requisicaoGraficoRecente(const QString& simbolo) {
    return requisicao(
        grafico(codificarSimboloUrl(simbolo), QStringLiteral("?range=5d&interval=1d")),
        cabecalhosJson(), 10000);
}

// Differs from the other chart forms also in its headers: it sends no Accept.
RequisicaoHttp requisicaoGraficoVelas(const QString& simbolo) {
    return requisicao(
        grafico(codificarComponenteUri(simbolo), QStringLiteral("?range=10d&interval=60m")),
        {{"User-Agent", kAgenteCurto}}, 12000);
}

RequisicaoHttp requisicaoBuscaIdentidade(const QString& simbolo) {
    return requisicao(config().cotacaoSecundarioUrl + QStringLiteral("/v1/finance/search?q=") +
                          codificarSimboloUrl(simbolo),
                      cabecalhosJson(), kTempoLimiteAnaliseMs);
}

RequisicaoHttp requisicaoBuscaEmpresas(const QString& texto) {
    return requisicao(config().cotacaoSecundarioUrl + QStringLiteral("/v1/finance/search?q=") +
                          codificarComponenteUri(texto) +
                          QStringLiteral("&quotesCount=10&newsCount=0"),
                      cabecalhosJson(), 10000);
}

// Cookie and crumb must come from the same session, as the crumb was requested with that cookie.
// Encoding the crumb as a component keeps a character such as "&" in it from splitting the query.
RequisicaoHttp requisicaoCotacao(const QString& simbolo, const SessaoCotacoes& sessao) {
    return requisicao(config().cotacaoSecundarioUrl + QStringLiteral("/v7/finance/quote?symbols=") +
                          codificarSimboloUrl(simbolo) + QStringLiteral("&crumb=") +
                          codificarComponenteUri(sessao.crumb),
                      cabecalhosComSessao(sessao), kTempoLimiteAnaliseMs);
}

RequisicaoHttp requisicaoResumoCotacao(const QString& simbolo, const SessaoCotacoes& sessao) {
    return requisicao(
        config().cotacaoSecundarioUrl + QStringLiteral("/v10/finance/quoteSummary/") +
            codificarSimboloUrl(simbolo) +
            QStringLiteral("?modules=defaultKeyStatistics,financialData,cashflowStatementHistory"
                           "&crumb=") +
            codificarComponenteUri(sessao.crumb),
        cabecalhosComSessao(sessao), kTempoLimiteAnaliseMs);
}

// The request is taken by value because the coroutine can outlive the caller's expression; a
// reference could dangle once it suspends.
QCoro::Task<RespostaHttp> enviarRequisicao(RequisicaoHttp requisicao) {
    // This own shared pointer keeps the client alive until the answer arrives, even if the
    // platform drops it meanwhile.
    const std::shared_ptr<ClienteHttp> http = plataforma().http;
    if (!http) {
        RespostaHttp semCliente;
        semCliente.falha = RespostaHttp::Falha::Conexao;
        co_return semCliente;
    }
    co_return co_await http->get(std::move(requisicao));
}

// With "A1=x; Path=/, A3=d; Secure" the pieces are "A1=x; Path=/" and " A3=d; Secure"; the second
// one matches and gives "A3=d". A comma inside an expiry date splits too, but the cookie's name
// and value stand before that attribute.
QString escolherCookieSessao(const QString& setCookie) {
    const QStringList pedacos = setCookie.split(QLatin1Char(','));
    for (const QString& pedaco : pedacos) {
        if (pedaco.contains(QLatin1String("A3=")) || pedaco.contains(QLatin1String("B="))) {
            const QString cookie = pedaco.section(QLatin1Char(';'), 0, 0).trimmed();
            if (!cookie.isEmpty()) return cookie;
            // A matching piece with nothing before its first ";" ends the search: later pieces are
            // not tried and the fallback below applies.
            break;
        }
    }
    return setCookie.section(QLatin1Char(';'), 0, 0);
}

QByteArray lerCrumb(const RespostaHttp& resposta) {
    // Keeps the body of an error answer from being taken for a crumb and sent along in later
    // queries.
    if (!resposta.respondeu() || resposta.status != 200) return {};
    return resposta.corpoBruto.trimmed();
}

QCoro::Task<SessaoCotacoes> criarSessaoCotacoes() {
    SessaoCotacoes sessao;
    const RespostaHttp pagina = co_await enviarRequisicao(requisicaoPaginaCookie());
    // Only a missing answer ends the set-up here. The status is not looked at, so a cookie that
    // comes with an error page still counts.
    if (!pagina.respondeu()) co_return sessao;

    const QString setCookie = QString::fromLatin1(pagina.cabecalho("set-cookie"));
    if (setCookie.isEmpty()) co_return sessao;
    sessao.cookie = escolherCookieSessao(setCookie);

    // Has to follow the choice of the cookie, which this request carries. If it fails, the session
    // keeps its cookie and an empty crumb.
    const RespostaHttp crumb = co_await enviarRequisicao(requisicaoCrumb(sessao.cookie));
    sessao.crumb = lerCrumb(crumb);
    co_return sessao;
}

}  // namespace lumetra
