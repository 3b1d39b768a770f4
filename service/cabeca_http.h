#pragma once

// The head of an HTTP/1.x request, read from the bytes a client sent so far by Boost.Beast's
// HTTP/1.1 parser; what the service adds is its own rules on top. The service takes no request
// bodies: a request that announces one is refused as soon as its head is complete, before any
// byte of the body is read, so a client cannot make the service hold what it sends.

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
    QByteArray alvo;                              // as sent: path and query
    int versaoMenor = 1;                          // HTTP/1.0 or HTTP/1.1
    QList<QPair<QByteArray, QByteArray>> campos;  // in the order sent, repeats kept

    // The value of a field (names compare without case): the lines of a repeated field joined
    // with ", ", as a list field is combined; a null array when absent.
    QByteArray campo(QByteArrayView nome) const;
    // How many lines carry that field.
    int vezes(QByteArrayView nome) const;
    // The target without its query.
    QByteArrayView caminho() const;
    // Whether the client keeps the connection for another request: HTTP/1.1 unless any
    // Connection line says "close", HTTP/1.0 only when one says "keep-alive" and none "close".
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

// Reads one request head from the start of `dados`.
//
// Beast refuses what breaks the grammar (bad tokens, control characters, a bad or conflicting
// Content-Length, Transfer-Encoding beside Content-Length). On top of it: every line ends in
// CRLF — a bare LF or CR anywhere in a head is refused as soon as it arrives, not after a wait
// for a CRLF CRLF that never comes — and a folded line is refused; the target is a path; a
// repeated Host, X-API-KEY or Content-Length is refused, and so is HTTP/1.1 without a Host. A
// Content-Length above 0 or any Transfer-Encoding refuses the request with 413. Blank lines
// before the request line are skipped.
LeituraCabeca lerCabeca(QByteArrayView dados, const LimitesCabeca& limites = {});

}  // namespace lumetra::servico
