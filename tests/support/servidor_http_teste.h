#pragma once

// A small HTTP/1.1 server on 127.0.0.1 for tests, running in the test's own thread and event
// loop (no threads of its own: wait for answers with QTRY_* or a QEventLoop).
//
//   ServidorHttpTeste servidor;                          // listens at once on a random port
//   servidor.responder("/v1/x?a=1", {.corpo = "..."});   // exact path + query
//   servidor.responder("/v1/x", Resposta::json(ServidorHttpTeste::lerFixture("yahoo/x.json")));
//   servidor.responder("/", Resposta::texto("", "text/html", 404).comCabecalho("Set-Cookie",
//   "B=1"));
//   ... request servidor.url() + "/v1/x?a=1" ...
//   servidor.requisicoes().at(0).cabecalho("cookie");    // what was sent
//
// Answer lookup: the exact "path?query" first, then the path alone, then the default answer
// (404 "not found" unless `responderPadrao` changed it). An answer can wait `atrasoMs` before it
// is written, never come (`semResposta`: the connection stays open until the server is
// destroyed), or be a connection closed without any answer (`fecharSemResposta`), or break in
// the ways a faulty server does (see the members below `fecharSemResposta`).
// Every request is recorded as it arrives: method, target (path with query), headers in the
// order and spelling they were sent, body. Keep-alive is honoured; Content-Length is always
// written; answers on one connection go out in request order.

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPair>
#include <QString>

class QTcpServer;
class QTcpSocket;

namespace lumetra::teste {

using Cabecalhos = QList<QPair<QByteArray, QByteArray>>;

struct Requisicao {
    QByteArray metodo;
    QString caminho;  // path with query, as sent ("/v7/finance/quote?symbols=A&crumb=")
    QByteArray alvo;  // request target exactly as sent (absolute form when sent to a proxy)
    Cabecalhos cabecalhos;
    QByteArray corpo;

    // Value of the first header of that name (case-insensitive); null when absent.
    QByteArray cabecalho(const QByteArray& nome) const;
    bool temCabecalho(const QByteArray& nome) const;
};

struct Resposta {
    int status = 200;
    // Written in order; several Set-Cookie entries are allowed. Content-Length and Connection
    // are added by the server.
    Cabecalhos cabecalhos;
    QByteArray corpo;
    int atrasoMs = 0;
    bool semResposta = false;
    bool fecharSemResposta = false;

    // Broken answers. `comprimentoDeclarado` >= 0 is written as Content-Length whatever the body
    // (a longer one leaves the client waiting on an open connection); `semComprimento` writes
    // none and closes the connection after the body; `resetarNoCorpo` writes half the body and
    // resets the connection; `gotejarMs` > 0 writes the body one byte every that many ms.
    qint64 comprimentoDeclarado = -1;
    bool semComprimento = false;
    bool resetarNoCorpo = false;
    int gotejarMs = 0;

    // Appends a header (chainable: Resposta::json(x).comCabecalho("Set-Cookie", "B=1")).
    Resposta& comCabecalho(const QByteArray& nome, const QByteArray& valor);

    static Resposta json(const QByteArray& corpo, int status = 200);
    static Resposta texto(const QByteArray& corpo, const QByteArray& contentType = "text/plain",
                          int status = 200);
};

class ServidorHttpTeste : public QObject {
    Q_OBJECT
public:
    explicit ServidorHttpTeste(QObject* parent = nullptr);
    ~ServidorHttpTeste() override;

    bool escutando() const;
    quint16 porta() const;
    // "http://127.0.0.1:PORT", without a trailing slash.
    QString url() const;

    void responder(const QString& caminhoEQuery, Resposta resposta);
    void responderPadrao(Resposta resposta);

    const QList<Requisicao>& requisicoes() const { return _requisicoes; }
    // Requests whose path (query ignored) is `caminho`.
    QList<Requisicao> requisicoesPara(const QString& caminho) const;
    // Forgets the recorded requests and the answers (the default answer back to 404).
    void limpar();

    // Contents of a file under tests/fixtures; empty (and a test warning) when it is missing.
    static QByteArray lerFixture(const QString& caminhoRelativo);

  signals:
    void requisicaoRecebida(const lumetra::teste::Requisicao& requisicao);

private:
    struct Conexao;

    void aceitar();
    void ler(QTcpSocket* socket);
    void atenderProxima(QTcpSocket* socket);
    void escrever(QTcpSocket* socket, const Resposta& resposta, bool manter);
    void escreverQuebrada(QTcpSocket* socket, const Resposta& resposta);
    // Status line and headers; `comprimento` < 0 writes no Content-Length.
    static QByteArray cabeca(const Resposta& resposta, qint64 comprimento, bool manter);
    Resposta respostaPara(const QString& caminho) const;

    QTcpServer* _servidor;
    QHash<QTcpSocket*, Conexao*> _conexoes;
    QHash<QString, Resposta> _respostas;
    Resposta _padrao;
    QList<Requisicao> _requisicoes;
};

}  // namespace lumetra::teste
