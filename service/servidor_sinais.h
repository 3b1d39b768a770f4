#pragma once

// The HTTP side of the scan service (the answers are in atendimento.h). It runs on a thread of
// its own, so neither a scan (reading hundreds of chart answers), nor the SQLite writes, nor
// building a new answer ever holds up a request; the answer is handed over whole, once per
// change.
//
// Every client is bounded: a request that announces a body is refused before the body is read,
// a head is at most a few KiB, each request has a deadline, and connections are capped (at the
// cap, the connection idle the longest makes room for a new one; with none idle, the new one is
// closed).

#include <QByteArray>
#include <QHostAddress>
#include <QObject>
#include <QSslConfiguration>
#include <QThread>
#include <memory>
#include <mutex>

#include "atendimento.h"
#include "cabeca_http.h"
#include "resposta_publicada.h"

class QSslCertificate;
class QSslKey;

namespace lumetra::servico {

class NucleoServidor;

struct LimitesServidor {
    LimitesCabeca cabeca;
    int conexoesMax = 1024;
    int tempoConexaoMs = 10000;  // see ConexaoHttp
    PoliticaCache cache;
};

// The answer being served, swapped whole under a lock the serving thread holds for a pointer
// copy.
class QuadroResposta {
  public:
    void publicar(std::shared_ptr<const RespostaPublicada> resposta) {
        std::lock_guard trava(_mutex);
        _resposta = std::move(resposta);
    }
    std::shared_ptr<const RespostaPublicada> atual() const {
        std::lock_guard trava(_mutex);
        return _resposta;
    }

  private:
    mutable std::mutex _mutex;
    std::shared_ptr<const RespostaPublicada> _resposta;
};

class ServidorSinais : public QObject {
    Q_OBJECT
  public:
    explicit ServidorSinais(QByteArray chave, LimitesServidor limites = {},
                            QObject* parent = nullptr);
    ~ServidorSinais() override;

    // The answer served from now on. Any thread.
    void definirResposta(std::shared_ptr<const RespostaPublicada> resposta);
    // Before listen: serve over TLS with this certificate and key.
    void sslSetup(const QSslCertificate& certificado, const QSslKey& chave);
    // The port it listens on, 0 when it cannot.
    quint16 listen(const QHostAddress& endereco, quint16 porta);

  private:
    std::shared_ptr<QuadroResposta> _quadro;
    QThread _thread;
    NucleoServidor* _nucleo;
};

}  // namespace lumetra::servico
