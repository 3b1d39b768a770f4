#pragma once

// One client connection of the scan service: request heads read into a bounded buffer, answered
// one at a time and in order, and a deadline.
//
// The deadline: each request must arrive whole, and its answer reach the client (acknowledged by
// the client's side, not merely handed to our kernel), within the connection time-out counted
// from the previous answer; when it runs out, a connection whose client has not acknowledged all
// it was sent ends, and so does one past its time. Trickling bytes does not buy time: an idle,
// trickling or never-reading client is closed when it runs out.
//
// Unsent bytes are bounded per connection: the next request is not answered while an answer is
// still in our buffer or more than a few KiB of answers wait unacknowledged in the kernel.
//
// After an answer that closes the connection (a refusal, Connection: close, HTTP/1.0) nothing
// more is read as a request: the writing side is shut once the answer has left, whatever the
// client still sends is read and discarded for a short while, then the socket is closed. Closing
// at once with unread input would reset the connection, and the client would often lose the
// answer.

#include <QByteArray>
#include <QHostAddress>
#include <QObject>
#include <QTimer>

#include "cabeca_http.h"

class QTcpSocket;

namespace lumetra::servico {

struct Atendimento;

// What a connection needs from the server it belongs to.
class Atendente {
  public:
    virtual ~Atendente() = default;
    virtual Atendimento atender(const CabecaRequisicao& requisicao,
                                const QHostAddress& cliente) = 0;
    virtual Atendimento recusar(int status) = 0;
};

class ConexaoHttp : public QObject {
    Q_OBJECT
  public:
    // Takes the socket (connected, or a TLS socket starting its handshake).
    ConexaoHttp(QTcpSocket* socket, Atendente& atendente, const LimitesCabeca& limites,
                int tempoLimiteMs, QObject* parent = nullptr);

    // Between requests: nothing received of the next one and nothing left to deliver.
    bool ociosa() const;
    // Answered and closing: only waiting for the client to take the last answer.
    bool fechando() const { return _fechando; }
    // Monotonic milliseconds since it became ready for its current request.
    qint64 prontaDesde() const { return _prontaDesde; }
    // Closes at once.
    void encerrar();

  signals:
    // Once, when the connection is gone; the object deletes itself afterwards.
    void encerrada(lumetra::servico::ConexaoHttp* conexao);

  private:
    void atenderPendentes();
    void escrever(const Atendimento& atendimento);
    void escrito();
    bool podeResponder();
    void vencer();
    void fecharEscrita();
    void descartar();
    void finalizar();
    qint64 pendente() const;
    qint64 naoConfirmados() const;
    void pronta();

    QTcpSocket* _socket;
    Atendente& _atendente;
    LimitesCabeca _limites;
    QHostAddress _cliente;
    QByteArray _entrada;
    QTimer _prazo;
    int _tempoLimiteMs;
    QTimer _entrega;  // looks at the kernel again while too much waits unacknowledged
    int _esperaEntregaMs = 0;
    qint64 _prontaDesde = 0;       // the connection's start or its last answer
    qint64 _semConfirmacao = 0;    // at most this much is unacknowledged in the kernel
    bool _fechando = false;        // the last answer is written or being written
    bool _escritaFechada = false;  // lingering: reading and discarding until the end
    bool _atendendo = false;       // inside atenderPendentes (signals emitted by a write)
    bool _finalizada = false;
};

}  // namespace lumetra::servico
