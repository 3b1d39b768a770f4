#pragma once

// One client connection of the scan service: request heads read into a bounded buffer, answered
// in order (pipelined requests wait while an answer is still being written), and a deadline:
// each request must arrive whole, and its answer leave, within the connection time-out counted
// from the moment the connection was ready for it. An idle, trickling or never-reading client is
// closed when it runs out.

#include <QByteArray>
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
    virtual Atendimento atender(const CabecaRequisicao& requisicao) = 0;
    virtual Atendimento recusar(int status) = 0;
};

class ConexaoHttp : public QObject {
    Q_OBJECT
  public:
    // Takes the socket (connected, or a TLS socket starting its handshake).
    ConexaoHttp(QTcpSocket* socket, Atendente& atendente, const LimitesCabeca& limites,
                int tempoLimiteMs, QObject* parent = nullptr);

    // Between requests: nothing received of the next one and nothing left to write.
    bool ociosa() const;
    // Monotonic milliseconds since it became ready for its current request.
    qint64 prontaDesde() const { return _prontaDesde; }
    // Closes at once.
    void encerrar();

  signals:
    // Once, when the connection is gone; the object deletes itself afterwards.
    void encerrada(lumetra::servico::ConexaoHttp* conexao);

  private:
    void ler();
    void atenderPendentes();
    void escrever(const Atendimento& atendimento);
    void escrito();
    void finalizar();
    qint64 pendente() const;
    void pronta();

    QTcpSocket* _socket;
    Atendente& _atendente;
    LimitesCabeca _limites;
    QByteArray _entrada;
    QTimer _prazo;
    qint64 _prontaDesde = 0;
    bool _fechando = false;
    bool _finalizada = false;
};

}  // namespace lumetra::servico
