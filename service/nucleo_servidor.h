#pragma once

// The part of ServidorSinais that lives on its serving thread: the listening socket, the
// connections and their cap, and the answers.

#include <QByteArray>
#include <QHostAddress>
#include <QObject>
#include <QSet>
#include <QSslConfiguration>
#include <QTcpServer>
#include <memory>
#include <optional>

#include "conexao_http.h"
#include "servidor_sinais.h"
#include "tentativas_chave.h"

namespace lumetra::servico {

// Hands each accepted descriptor to the core instead of queueing a socket.
class EscutaTcp : public QTcpServer {
    Q_OBJECT
  signals:
    void descritorAceito(qintptr descritor);

  protected:
    void incomingConnection(qintptr descritor) override { emit descritorAceito(descritor); }
};

class NucleoServidor : public QObject, public Atendente {
    Q_OBJECT
  public:
    NucleoServidor(QByteArray chave, LimitesServidor limites,
                   std::shared_ptr<QuadroResposta> quadro);
    ~NucleoServidor() override;

    quint16 escutar(const QHostAddress& endereco, quint16 porta);
    void usarTls(const QSslConfiguration& configuracao) { _tls = configuracao; }

    Atendimento atender(const CabecaRequisicao& requisicao, const QHostAddress& cliente) override;
    Atendimento recusar(int status) override;

  private:
    void aceitar(qintptr descritor);
    bool abrirVaga();
    const QByteArray& dataAgora(qint64& agoraS);

    QByteArray _chave;
    LimitesServidor _limites;
    std::shared_ptr<QuadroResposta> _quadro;
    EscutaTcp* _escuta;
    std::optional<QSslConfiguration> _tls;
    QSet<ConexaoHttp*> _conexoes;
    TentativasChave _tentativas;
    qint64 _segundoData = -1;
    QByteArray _data;
};

}  // namespace lumetra::servico
