#pragma once

// What the scan service answers to one request, as bytes ready for the socket:
// GET /api_app/api_sinais.php with the right X-API-KEY gets the answer (or 304 when the client
// already holds it), a missing or wrong key 401, any other path 404, any other method 405. HEAD
// is answered as GET, without the body. Errors are a small JSON object that says nothing about
// the key or the scan, and no cache keeps them.

#include <QByteArray>
#include <QByteArrayView>

#include "cabeca_http.h"
#include "resposta_publicada.h"

namespace lumetra::servico {

inline constexpr char kCaminhoSinais[] = "/api_app/api_sinais.php";

// How long caches may keep the answer: until the next scheduled scan, but never less than
// `idadeMinimaS` (a scan about to run) nor more than `idadeMaximaS` (a weekend).
struct PoliticaCache {
    int idadeMinimaS = 300;
    int idadeMaximaS = 3600;
};

struct Atendimento {
    int status = 0;
    QByteArray cabecalho;  // status line and fields, blank line included
    QByteArray corpo;      // shared with the published answer, not copied
    bool fechar = false;   // close the connection once written
};

// `agoraS` is the system clock in seconds since the epoch and `data` its HTTP date text (the
// caller keeps it for the second). `resposta` may be null before the first one is published.
Atendimento atender(const CabecaRequisicao& requisicao, const RespostaPublicada* resposta,
                    QByteArrayView chave, qint64 agoraS, QByteArrayView data,
                    const PoliticaCache& politica);

// A request refused while its head was read (400, 413, 431, 505): the connection is closed.
Atendimento recusar(int status, QByteArrayView data);

// 429 to a client that tried too many wrong keys, for `esperaS` more seconds.
Atendimento muitasTentativas(const CabecaRequisicao& requisicao, int esperaS, QByteArrayView data);

// Whether a request asks for the answer with a key that is not the right one (a missing key is
// not a guess).
bool chaveErrada(const CabecaRequisicao& requisicao, QByteArrayView chave);

// Whether the client accepts gzip in Accept-Encoding: by name with a weight above 0, or by "*"
// with a weight above 0 when gzip is not named (a named gzip;q=0 refuses it whatever "*" says).
bool aceitaGzip(QByteArrayView acceptEncoding);

}  // namespace lumetra::servico
