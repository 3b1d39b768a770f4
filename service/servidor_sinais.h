#pragma once

// The HTTP side of the scan service: GET /api_app/api_sinais.php with the right X-API-KEY gets
// the current answer; a missing or wrong key gets 401, any other path 404, any other method 405.
// Errors are a small JSON object that says nothing about the key or the scan.

#include <QAbstractHttpServer>
#include <QByteArray>

namespace lumetra::servico {

inline constexpr char kCaminhoSinais[] = "/api_app/api_sinais.php";

class ServidorSinais : public QAbstractHttpServer {
    Q_OBJECT
  public:
    ServidorSinais(QByteArray chave, QObject* parent = nullptr);

    // The body served from now on (the whole answer JSON).
    void definirResposta(QByteArray corpo) { _corpo = std::move(corpo); }

  protected:
    bool handleRequest(const QHttpServerRequest& requisicao, QTcpSocket* socket) override;
    void missingHandler(const QHttpServerRequest& requisicao, QTcpSocket* socket) override;

  private:
    QByteArray _chave;
    QByteArray _corpo;
};

}  // namespace lumetra::servico
