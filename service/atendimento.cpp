/*
 * Builds the whole HTTP answer, head and body, to a request whose head has already been read or
 * refused. A normal request is checked for path, method, key and published answer in that order;
 * then the gzip or plain variant is chosen, and its tag or the scan's date decides between 304 and
 * 200. Refusals go through one shared error builder. Nothing here keeps state or reads a clock:
 * time, key and published answer come in as arguments, and the result tells the caller whether to
 * close the connection.
 */
#include "atendimento.h"

#include <algorithm>

#include "chave_acesso.h"

namespace lumetra::servico {

namespace {

constexpr char kTipoJson[] = "application/json; charset=utf-8";
// An answer that only tells how far a first scan has gone changes with every symbol.
constexpr int kIdadeProvisoriaS = 10;
// Caches that honour it keep serving the last answer for a day while the service is down.
constexpr int kIdadeSeErroS = 86400;
// The scheme names the header the key goes in; there is no realm to log in to.
constexpr char kDesafio[] = "WWW-Authenticate: X-API-KEY realm=\"lumetra_varredura\"\r\n";

QByteArrayView textoStatus(int status) {
    switch (status) {
        case 200:
            return "OK";
        case 304:
            return "Not Modified";
        case 400:
            return "Bad Request";
        case 401:
            return "Unauthorized";
        case 404:
            return "Not Found";
        case 405:
            return "Method Not Allowed";
        case 413:
            return "Content Too Large";
        case 429:
            return "Too Many Requests";
        case 431:
            return "Request Header Fields Too Large";
        case 505:
            return "HTTP Version Not Supported";
        default:
            return "Error";
    }
}

// The view points at a string literal, so it outlives the call. A status without its own text gets
// the generic one.
QByteArrayView textoErro(int status) {
    switch (status) {
        case 400:
            return R"({"erro":"requisição malformada"})";
        case 401:
            return R"({"erro":"chave de acesso ausente ou inválida"})";
        case 404:
            return R"({"erro":"não encontrado"})";
        case 405:
            return R"({"erro":"método não permitido"})";
        case 413:
            return R"({"erro":"a requisição não pode ter corpo"})";
        case 429:
            return R"({"erro":"tentativas demais, espere"})";
        case 431:
            return R"({"erro":"cabeçalho grande demais"})";
        case 505:
            return R"({"erro":"versão de HTTP não suportada"})";
        default:
            return R"({"erro":"erro"})";
    }
}

QByteArray linhaStatus(int status, QByteArrayView data) {
    QByteArray c;
    // Callers append their fields to this same array, so the room is reserved once for the whole
    // head.
    c.reserve(400);
    c += "HTTP/1.1 " + QByteArray::number(status) + ' ';
    c += textoStatus(status);
    c += "\r\nDate: ";
    c += data;
    c += "\r\n";
    return c;
}

// Must come last, since the blank line ends the head. HTTP/1.1 connections stay open by default,
// so only closing is announced there, while a 1.0 client has to be told that its connection stays
// open. `requisicao` is null when no head could be read.
void fimCabecalho(QByteArray& c, const CabecaRequisicao* requisicao, bool fechar) {
    if (fechar)
        c += "Connection: close\r\n";
    else if (requisicao && requisicao->versaoMenor == 0)
        c += "Connection: keep-alive\r\n";
    c += "\r\n";
}

bool semCorpo(const CabecaRequisicao* requisicao) {
    return requisicao && requisicao->metodo == "HEAD";
}

// `extra`: more fields, each ending in CRLF.
Atendimento erro(int status, QByteArrayView data, const CabecaRequisicao* requisicao, bool fechar,
                 QByteArrayView extra = {}) {
    const QByteArrayView texto = textoErro(status);
    Atendimento a;
    a.status = status;
    a.cabecalho = linhaStatus(status, data);
    a.cabecalho += "Content-Type: ";
    a.cabecalho += kTipoJson;
    // The length is that of the full text even for HEAD, which gets the same fields as GET but no
    // body.
    a.cabecalho +=
        "\r\nCache-Control: no-store\r\nContent-Length: " + QByteArray::number(texto.size()) +
        "\r\n";
    // HTTP requires a 405 to list the methods that are allowed.
    if (status == 405) a.cabecalho += "Allow: GET, HEAD\r\n";
    a.cabecalho += extra;
    fimCabecalho(a.cabecalho, requisicao, fechar);
    if (!semCorpo(requisicao)) a.corpo = texto.toByteArray();
    a.fechar = fechar;
    return a;
}

// If-None-Match compares weakly: W/"x" matches "x".
bool etagConfere(QByteArrayView ifNoneMatch, QByteArrayView etag) {
    return algumItem(ifNoneMatch, [etag](QByteArrayView item) {
        if (item == "*") return true;
        if (item.startsWith("W/")) item = item.sliced(2);
        return item == etag;
    });
}

bool naoModificada(const CabecaRequisicao& requisicao, const RespostaPublicada& r,
                   QByteArrayView etag) {
    const QByteArray ifNoneMatch = requisicao.campo("If-None-Match");
    // campo gives a null array only for an absent field, so an If-None-Match that is present but
    // empty still keeps the date below from being considered.
    if (!ifNoneMatch.isNull()) return etagConfere(ifNoneMatch, etag);
    // A date counts only without a tag, and only against a finished scan's end.
    const QByteArray ifModifiedSince = requisicao.campo("If-Modified-Since");
    if (ifModifiedSince.isNull() || !r.concluidaEm) return false;
    const std::optional<qint64> desde = lerDataHttp(ifModifiedSince);
    // A date that cannot be read counts as no condition, and the client gets the full answer.
    return desde && *r.concluidaEm <= *desde;
}

QByteArray controleCache(const RespostaPublicada& r, qint64 agoraS, const PoliticaCache& p) {
    // Both bounds are forced into 1 <= minimo <= maximo, because std::clamp is undefined when its
    // bounds are reversed. A minimum of 5000 with a maximum of 3600 becomes 3600.
    const int maximo = std::max(p.idadeMaximaS, 1);
    const int minimo = std::clamp(p.idadeMinimaS, 1, maximo);
    // An unfinished scan gets 10 seconds at most, and no leave to be served stale.
    if (!r.concluidaEm) return "max-age=" + QByteArray::number(std::min(kIdadeProvisoriaS, maximo));
    const qint64 ate = r.proximaMudanca ? *r.proximaMudanca - agoraS : minimo;
    // With bounds of 300 and 3600, a change due in 1200 s gives 1200, one due in 60 s or already
    // past gives 300, and one two days away gives 3600. With no known change the minimum is used.
    const qint64 idade = std::clamp<qint64>(ate, minimo, maximo);
    return "max-age=" + QByteArray::number(idade) +
           ", stale-while-revalidate=" + QByteArray::number(minimo) +
           ", stale-if-error=" + QByteArray::number(kIdadeSeErroS);
}

}  // namespace

// Notes the verdicts on "gzip" and "*" separately and weighs them only after the list is read, so
// their order does not matter. "*, gzip;q=0" ends with qualquer 1 and gzip 0 and is refused;
// "*;q=0.5" leaves gzip at -1, so "*" decides and accepts. An absent field leaves both at -1,
// which means no gzip.
bool aceitaGzip(QByteArrayView acceptEncoding) {
    // -1: not named; 0: named with weight 0; 1: named with a weight above 0.
    int gzip = -1;
    int qualquer = -1;
    algumItem(acceptEncoding, [&](QByteArrayView item) {
        const qsizetype pv = item.indexOf(';');
        const QByteArrayView nome = semBrancos(pv < 0 ? item : item.first(pv));
        int* alvo = nome.compare("gzip", Qt::CaseInsensitive) == 0 ? &gzip
                    : nome == "*"                                  ? &qualquer
                                                                   : nullptr;
        if (!alvo) return false;
        bool aceito = true;
        // "q=0", "q=0.0", "q=0.000" refuse it; any other weight accepts it.
        for (QByteArrayView resto = pv < 0 ? QByteArrayView() : item.sliced(pv + 1);
             !resto.isEmpty();) {
            const qsizetype fim = resto.indexOf(';');
            const QByteArrayView parametro = semBrancos(fim < 0 ? resto : resto.first(fim));
            resto = fim < 0 ? QByteArrayView() : resto.sliced(fim + 1);
            // Other parameters are skipped; if the weight is repeated, the last one counts.
            if (!parametro.startsWith("q=") && !parametro.startsWith("Q=")) continue;
            const QByteArrayView peso = parametro.sliced(2);
            // An empty weight ("q=") also refuses, since all_of holds over no characters.
            aceito =
                !std::all_of(peso.begin(), peso.end(), [](char c) { return c == '0' || c == '.'; });
        }
        // A name listed twice: a refusal stands.
        *alvo = *alvo == 0 ? 0 : int(aceito);
        // False even after a match, because a later item may still change either verdict.
        return false;
    });
    return gzip >= 0 ? gzip == 1 : qualquer == 1;
}

// Does not look at the method: a wrong key sent with POST gives true here, although atender would
// answer that request with 405.
bool chaveErrada(const CabecaRequisicao& requisicao, QByteArrayView chave) {
    if (requisicao.caminho() != QByteArrayView(kCaminhoSinais)) return false;
    const QByteArray enviada = requisicao.campo("X-API-KEY");
    return !enviada.isEmpty() && !chaveConfere(enviada, chave);
}

Atendimento atender(const CabecaRequisicao& requisicao, const RespostaPublicada* resposta,
                    QByteArrayView chave, qint64 agoraS, QByteArrayView data,
                    const PoliticaCache& politica) {
    const bool fechar = !requisicao.manterConexao();
    if (requisicao.caminho() != QByteArrayView(kCaminhoSinais))
        return erro(404, data, &requisicao, fechar);
    if (requisicao.metodo != "GET" && requisicao.metodo != "HEAD")
        return erro(405, data, &requisicao, fechar);
    if (!chaveConfere(requisicao.campo("X-API-KEY"), chave))
        return erro(401, data, &requisicao, fechar, kDesafio);
    // Comes after the key check, so only a client with the right key can learn that nothing is
    // published yet.
    if (!resposta) return erro(404, data, &requisicao, fechar);

    const bool gzip = aceitaGzip(requisicao.campo("Accept-Encoding"));
    // The tag has to belong to the variant being sent, so the encoding is settled before the
    // comparison.
    const QByteArray& etag = gzip ? resposta->etagGzip : resposta->etag;
    const bool igual = naoModificada(requisicao, *resposta, etag);

    Atendimento a;
    a.status = igual ? 304 : 200;
    a.fechar = fechar;
    a.cabecalho = linhaStatus(a.status, data);
    a.cabecalho += "ETag: " + etag + "\r\n";
    if (resposta->concluidaEm)
        a.cabecalho += "Last-Modified: " + resposta->ultimaModificacao + "\r\n";
    a.cabecalho += "Cache-Control: " + controleCache(*resposta, agoraS, politica) + "\r\n";
    // Sent with 304 as well as 200: the answer depends on both request fields, and a cache must
    // not reuse it for a request where they differ.
    a.cabecalho += "Vary: X-API-KEY, Accept-Encoding\r\n";
    if (!igual) {
        a.corpo = gzip ? resposta->corpoGzip : resposta->corpo;
        a.cabecalho += "Content-Type: ";
        a.cabecalho += kTipoJson;
        a.cabecalho += "\r\n";
        if (gzip) a.cabecalho += "Content-Encoding: gzip\r\n";
        a.cabecalho += "Content-Length: " + QByteArray::number(a.corpo.size()) + "\r\n";
        // Cleared only after Content-Length was taken from it; the other way round, HEAD would
        // announce 0 bytes.
        if (semCorpo(&requisicao)) a.corpo.clear();
    }
    fimCabecalho(a.cabecalho, &requisicao, fechar);
    return a;
}

Atendimento recusar(int status, QByteArrayView data) {
    // Without a request, the error carries its body and never offers to keep the connection.
    return erro(status, data, nullptr, true);
}

Atendimento muitasTentativas(const CabecaRequisicao& requisicao, int esperaS, QByteArrayView data) {
    // Unlike recusar, this has a head that was read whole, so the connection may stay open if the
    // client wants it.
    return erro(429, data, &requisicao, !requisicao.manterConexao(),
                "Retry-After: " + QByteArray::number(esperaS) + "\r\n");
}

}  // namespace lumetra::servico
