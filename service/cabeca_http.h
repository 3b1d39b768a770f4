#pragma once

// The head of an HTTP/1.x request, read from the bytes a client sent so far. The service takes
// no request bodies: a request that announces one is refused as soon as its head is complete,
// before any byte of the body is read, so a client cannot make the service hold what it sends.

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QPair>

namespace lumetra::servico {

struct LimitesCabeca {
    qsizetype bytes = 8192;  // request line and header fields, blank line included
    int campos = 64;         // header fields
};

struct CabecaRequisicao {
    QByteArray metodo;
    QByteArray alvo;      // as sent: path and query
    int versaoMenor = 1;  // HTTP/1.0 or HTTP/1.1
    QList<QPair<QByteArray, QByteArray>> campos;

    // The first field of that name (names compare without case); a null array when absent.
    QByteArray campo(QByteArrayView nome) const;
    // The target without its query.
    QByteArrayView caminho() const;
    // Whether the client keeps the connection for another request: HTTP/1.1 unless it says
    // "close", HTTP/1.0 only when it says "keep-alive".
    bool manterConexao() const;
};

struct LeituraCabeca {
    enum class Estado {
        Incompleta,  // no blank line yet, within the limits: wait for more bytes
        Pronta,      // `cabeca` holds the request; `consumidos` bytes were its head
        Recusada,    // answer `status` and close the connection
    };
    Estado estado = Estado::Incompleta;
    qsizetype consumidos = 0;
    int status = 0;  // 400 malformed, 413 a body announced, 431 head too large, 505 version
    CabecaRequisicao cabeca;
};

// A field value without its surrounding blanks and tabs.
QByteArrayView semBrancos(QByteArrayView valor);

// Calls `f` with each item of a comma-separated field value, blanks trimmed, until it returns
// true (then true).
template <typename F>
bool algumItem(QByteArrayView lista, F f) {
    while (true) {
        const qsizetype virgula = lista.indexOf(',');
        if (f(semBrancos(virgula < 0 ? lista : lista.first(virgula)))) return true;
        if (virgula < 0) return false;
        lista = lista.sliced(virgula + 1);
    }
}

// Reads one request head from the start of `dados`. Lines end in CRLF; a bare CR or LF inside a
// line, a folded field, blanks before a field's colon or a bad Content-Length are refused as
// malformed. A Content-Length above 0 or any Transfer-Encoding refuses the request with 413.
LeituraCabeca lerCabeca(QByteArrayView dados, const LimitesCabeca& limites = {});

}  // namespace lumetra::servico
