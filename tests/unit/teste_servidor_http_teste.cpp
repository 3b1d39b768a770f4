// The local test server itself, spoken to over a raw socket: others' tests stand on it.

#include <QElapsedTimer>
#include <QTcpSocket>
#include <QtTest>

#include "support/servidor_http_teste.h"

using lumetra::teste::Resposta;
using lumetra::teste::ServidorHttpTeste;

namespace {

// Drives the HTTP test server with hand-written request bytes over a socket, so that framing,
// header spelling and connection state can be checked exactly. Each test registers answers by
// path, writes requests, and polls until the socket or the server's request record shows the
// expected result. Incoming bytes pile up in one buffer, which respostasCompletas splits again
// from the start on each poll. The QTRY macros keep the event loop turning while they wait.
struct Recebida {
    QByteArray cabeca;
    QByteArray corpo;
};

// Splits the complete answers out of what the socket received so far.
QList<Recebida> respostasCompletas(const QByteArray& dados) {
    QList<Recebida> lista;
    qsizetype pos = 0;
    for (;;) {
        // An answer whose head has not fully arrived ends the scan; the caller tries again with
        // more bytes.
        const qsizetype fim = dados.indexOf("\r\n\r\n", pos);
        if (fim < 0) break;
        const QByteArray cabeca = dados.mid(pos, fim - pos);
        const qsizetype i = cabeca.indexOf("Content-Length: ");
        // The value starts 16 characters after the header name begins. When Content-Length is the
        // last header there is no line end after it, the computed length turns negative, and mid
        // then takes the rest of the head.
        const qsizetype tamanho =
            i < 0 ? 0 : cabeca.mid(i + 16, cabeca.indexOf("\r\n", i) - i - 16).toLongLong();
        // The 4 is the blank line between head and body. A body still short of its declared size
        // is not reported, so a listed answer is whole.
        if (dados.size() < fim + 4 + tamanho) break;
        lista.append({cabeca, dados.mid(fim + 4, tamanho)});
        pos = fim + 4 + tamanho;
    }
    return lista;
}

}  // namespace

class TesteServidorHttp : public QObject {
    Q_OBJECT

  private slots:
    void respondePorCaminhoEmOrdemNaMesmaConexao();
    void fechaQuandoPedido();
    void atrasoESemResposta();
};

void TesteServidorHttp::respondePorCaminhoEmOrdemNaMesmaConexao() {
    ServidorHttpTeste servidor;
    QVERIFY(servidor.escutando());
    QCOMPARE(servidor.url(), QString("http://127.0.0.1:%1").arg(servidor.porta()));
    // The key with the query must win over the bare path: "?x=1" gets this 201, while "?y=2" falls
    // back to the answer for "/a".
    servidor.responder("/a?x=1", Resposta::texto("exato", "text/plain", 201)
                                     .comCabecalho("Set-Cookie", "A=1")
                                     .comCabecalho("Set-Cookie", "B=2"));
    servidor.responder("/a", Resposta::texto("caminho"));

    QTcpSocket socket;
    socket.connectToHost("127.0.0.1", servidor.porta());
    QVERIFY(socket.waitForConnected(2000));
    // Three requests in one write (pipelined), the last one with a body split over two writes.
    socket.write(
        "GET /a?x=1 HTTP/1.1\r\nHost: h\r\nX-Primeiro: 1\r\ncookie:\r\nX-Segundo: dois\r\n\r\n"
        "GET /a?y=2 HTTP/1.1\r\nHost: h\r\n\r\n"
        "POST /z HTTP/1.1\r\nHost: h\r\nContent-Length: 6\r\n\r\nab");
    // The third request has sent only 2 of its 6 body bytes, so it must not be recorded yet.
    QTRY_COMPARE(servidor.requisicoes().size(), 2);
    socket.write("cdef");

    QByteArray recebido;
    // readAll empties the socket, so each poll has to append to what came before.
    QTRY_VERIFY((recebido += socket.readAll(), respostasCompletas(recebido).size() == 3));
    const auto respostas = respostasCompletas(recebido);
    QVERIFY(respostas[0].cabeca.startsWith("HTTP/1.1 201 "));
    QVERIFY(respostas[0].cabeca.contains("\r\nSet-Cookie: A=1\r\nSet-Cookie: B=2\r\n"));
    QVERIFY(respostas[0].cabeca.contains("Connection: keep-alive"));
    QCOMPARE(respostas[0].corpo, QByteArray("exato"));
    QVERIFY(respostas[1].cabeca.startsWith("HTTP/1.1 200 "));
    QCOMPARE(respostas[1].corpo, QByteArray("caminho"));
    // A path without an answer gets 404, and the connection still stays open.
    QVERIFY(respostas[2].cabeca.startsWith("HTTP/1.1 404 "));
    QCOMPARE(socket.state(), QAbstractSocket::ConnectedState);

    const auto& reqs = servidor.requisicoes();
    QCOMPARE(reqs.size(), 3);
    QCOMPARE(reqs[0].caminho, QString("/a?x=1"));
    // Host comes first, so X-Primeiro is at index 1 and the empty cookie at index 2.
    QCOMPARE(reqs[0].cabecalhos.size(), 4);
    QCOMPARE(reqs[0].cabecalhos[1].first, QByteArray("X-Primeiro"));  // spelling and order as sent
    QCOMPARE(reqs[0].cabecalhos[2].first, QByteArray("cookie"));
    QVERIFY(reqs[0].temCabecalho("Cookie"));
    // A header sent without a value counts as present and reads as empty; the second request,
    // which sent none, must report it as absent.
    QCOMPARE(reqs[0].cabecalho("COOKIE"), QByteArray(""));
    QCOMPARE(reqs[0].cabecalho("x-segundo"), QByteArray("dois"));
    QVERIFY(!reqs[1].temCabecalho("cookie"));
    QCOMPARE(reqs[2].metodo, QByteArray("POST"));
    QCOMPARE(reqs[2].corpo, QByteArray("abcdef"));
    // A lookup without a query matches both "/a?x=1" and "/a?y=2".
    QCOMPARE(servidor.requisicoesPara("/a").size(), 2);

    servidor.limpar();
    QVERIFY(servidor.requisicoes().isEmpty());
    socket.write("GET /a?x=1 HTTP/1.1\r\nHost: h\r\n\r\n");
    // Cleared so that the count of 1 below can only mean the new answer.
    recebido.clear();
    QTRY_VERIFY((recebido += socket.readAll(), respostasCompletas(recebido).size() == 1));
    QVERIFY(recebido.startsWith("HTTP/1.1 404 "));  // answers forgotten too
}

void TesteServidorHttp::fechaQuandoPedido() {
    ServidorHttpTeste servidor;
    servidor.responder("/", Resposta::json("{}"));
    QTcpSocket socket;
    socket.connectToHost("127.0.0.1", servidor.porta());
    QVERIFY(socket.waitForConnected(2000));
    socket.write("GET / HTTP/1.1\r\nHost: h\r\nConnection: close\r\n\r\n");
    // Waiting for the disconnect first means the whole answer has arrived; the bytes stay readable
    // after it.
    QTRY_COMPARE(socket.state(), QAbstractSocket::UnconnectedState);
    const QByteArray recebido = socket.readAll();
    QVERIFY(recebido.contains("Connection: close\r\n"));
    QVERIFY(recebido.contains("Content-Type: application/json;charset=utf-8\r\n"));
    QVERIFY(recebido.endsWith("\r\n\r\n{}"));
}

void TesteServidorHttp::atrasoESemResposta() {
    ServidorHttpTeste servidor;
    Resposta lenta = Resposta::texto("devagar");
    lenta.atrasoMs = 300;
    servidor.responder("/lenta", lenta);
    Resposta muda;
    muda.semResposta = true;
    servidor.responder("/muda", muda);

    QTcpSocket lento;
    lento.connectToHost("127.0.0.1", servidor.porta());
    QVERIFY(lento.waitForConnected(2000));
    QElapsedTimer relogio;
    relogio.start();
    lento.write("GET /lenta HTTP/1.1\r\nHost: h\r\n\r\n");
    QByteArray recebido;
    QTRY_VERIFY((recebido += lento.readAll(), respostasCompletas(recebido).size() == 1));
    // The clock starts before the write, so the full 300 ms delay falls inside it; 10 ms of slack
    // allows for a timer that fires slightly early.
    QVERIFY(relogio.elapsed() >= 290);
    QCOMPARE(respostasCompletas(recebido)[0].corpo, QByteArray("devagar"));

    QTcpSocket mudo;
    mudo.connectToHost("127.0.0.1", servidor.porta());
    QVERIFY(mudo.waitForConnected(2000));
    mudo.write("GET /muda HTTP/1.1\r\nHost: h\r\n\r\n");
    QTRY_COMPARE(servidor.requisicoesPara("/muda").size(), 1);
    // The request is known to have been received, so the silence that follows is the configured
    // behaviour. The socket must also remain connected, not closed.
    QTest::qWait(400);
    QCOMPARE(mudo.bytesAvailable(), 0);
    QCOMPARE(mudo.state(), QAbstractSocket::ConnectedState);
}

QTEST_GUILESS_MAIN(TesteServidorHttp)
#include "teste_servidor_http_teste.moc"
