#pragma once

#include <qcoro/qcorotask.h>

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

class QNetworkAccessManager;

namespace lumetra {

// Largest body the program accepts: far above any answer it reads (a two-year chart is about
// 100 KB), far below what would strain memory once parsed (about 7 times the body).
inline constexpr qint64 kTamanhoMaximoCorpo = 32 * 1024 * 1024;

struct RequisicaoHttp {
    QString url;
    // Headers in the order they are set; an empty value is sent as an empty header.
    QList<QPair<QByteArray, QByteArray>> cabecalhos;
    // Whole-request time-out (answer included); 0 waits as long as the connection does.
    int tempoLimiteMs = 0;
    // The request carries a secret: it goes only to https or to loopback.
    bool levaSegredo = false;
    // Bodies above this are refused while they arrive, never held whole.
    qint64 tamanhoMaximo = kTamanhoMaximoCorpo;
    // Work nobody is waiting for (the program's own scan): it gives way to the rest.
    bool segundoPlano = false;
};

struct RespostaHttp {
    enum class Falha {
        Nenhuma,        // an HTTP answer arrived (any status)
        Conexao,        // no connection, reset, DNS, TLS...
        TempoEsgotado,  // the whole-request time-out ran out
        Recusada,       // refused before sending (secret over plain http to a remote host, bad URL)
        Excessiva,      // the body (declared or received) passed the size bound
    };

    Falha falha = Falha::Nenhuma;
    int status = 0;
    // Header names in lower case; several Set-Cookie values joined by ", ".
    QList<QPair<QByteArray, QByteArray>> cabecalhos;
    QByteArray corpoBruto;
    // Body decoded by the declared charset (UTF-8 for JSON without one, Latin-1 otherwise).
    QString corpo;

    bool respondeu() const { return falha == Falha::Nenhuma; }
    // Value of a header by case-insensitive name; empty when absent.
    QByteArray cabecalho(const QByteArray& nome) const;
};

// GET over the application's single QNetworkAccessManager. No cookie jar, no retries, no cache,
// no redirects followed (a 3xx is delivered as the answer). Any HTTP status is an answer; only
// transport failures, the time-out, refusals and oversized bodies are failures. Header values
// are never logged.
// The manager must outlive the requests in flight (the application's client lives for the run).
class ClienteHttp {
public:
    explicit ClienteHttp(QNetworkAccessManager* gerenciador = nullptr);
    ~ClienteHttp();
    ClienteHttp(const ClienteHttp&) = delete;
    ClienteHttp& operator=(const ClienteHttp&) = delete;

    QCoro::Task<RespostaHttp> get(RequisicaoHttp requisicao);

    // Requests in flight that someone waits for (not `segundoPlano`): background work holds
    // its next request while there is any.
    int emPrimeiroPlano() const { return _emPrimeiroPlano; }

private:
    QNetworkAccessManager* _gerenciador;
    bool _proprio;
    int _emPrimeiroPlano = 0;
};

// Decodes a body by the charset of a Content-Type value (UTF-8 for JSON without one, Latin-1
// otherwise).
QString decodificarCorpo(const QByteArray& corpo, const QByteArray& contentType);

}  // namespace lumetra
