#include "servidor_sinais.h"

#include <QDeadlineTimer>
#include <QSslCertificate>
#include <QSslKey>
#include <QSslSocket>
#include <QTimer>

#include "nucleo_servidor.h"

namespace lumetra::servico {

namespace {

// An accept that fails for lack of descriptors makes Qt stop listening; listening resumes after
// this pause, when connections have ended.
constexpr int kPausaAposErroMs = 100;

}  // namespace

ServidorSinais::ServidorSinais(QByteArray chave, LimitesServidor limites, QObject* parent)
    : QObject(parent),
      _quadro(std::make_shared<QuadroResposta>()),
      _nucleo(new NucleoServidor(std::move(chave), limites, _quadro)) {
    _thread.setObjectName(QStringLiteral("servidor_sinais"));
    _nucleo->moveToThread(&_thread);
    connect(&_thread, &QThread::finished, _nucleo, &QObject::deleteLater);
    _thread.start();
}

ServidorSinais::~ServidorSinais() {
    _thread.quit();
    _thread.wait();
}

void ServidorSinais::definirResposta(std::shared_ptr<const RespostaPublicada> resposta) {
    _quadro->publicar(std::move(resposta));
}

void ServidorSinais::sslSetup(const QSslCertificate& certificado, const QSslKey& chave) {
    QSslConfiguration c = QSslConfiguration::defaultConfiguration();
    c.setLocalCertificate(certificado);
    c.setPrivateKey(chave);
    c.setPeerVerifyMode(QSslSocket::VerifyNone);
    QMetaObject::invokeMethod(
        _nucleo, [n = _nucleo, c] { n->usarTls(c); }, Qt::BlockingQueuedConnection);
}

quint16 ServidorSinais::listen(const QHostAddress& endereco, quint16 porta) {
    quint16 escutando = 0;
    QMetaObject::invokeMethod(
        _nucleo, [&] { escutando = _nucleo->escutar(endereco, porta); },
        Qt::BlockingQueuedConnection);
    return escutando;
}

NucleoServidor::NucleoServidor(QByteArray chave, LimitesServidor limites,
                               std::shared_ptr<QuadroResposta> quadro)
    : _chave(std::move(chave)),
      _limites(limites),
      _quadro(std::move(quadro)),
      _escuta(new EscutaTcp) {
    _escuta->setParent(this);
    connect(_escuta, &EscutaTcp::descritorAceito, this, &NucleoServidor::aceitar);
    connect(_escuta, &QTcpServer::acceptError, this, [this] {
        QTimer::singleShot(kPausaAposErroMs, _escuta, &QTcpServer::resumeAccepting);
    });
}

NucleoServidor::~NucleoServidor() = default;

quint16 NucleoServidor::escutar(const QHostAddress& endereco, quint16 porta) {
    if (!_escuta->listen(endereco, porta)) return 0;
    return _escuta->serverPort();
}

void NucleoServidor::aceitar(qintptr descritor) {
    QTcpSocket* socket = _tls ? new QSslSocket : new QTcpSocket;
    if (!socket->setSocketDescriptor(descritor) || !abrirVaga()) {
        socket->abort();
        delete socket;
        return;
    }
    // Answers are small and leave at once, without waiting for the client's acknowledgement.
    socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
    auto* conexao = new ConexaoHttp(socket, *this, _limites.cabeca, _limites.tempoConexaoMs, this);
    _conexoes.insert(conexao);
    connect(conexao, &ConexaoHttp::encerrada, this,
            [this](ConexaoHttp* c) { _conexoes.remove(c); });
    if (_tls) {
        auto* ssl = static_cast<QSslSocket*>(socket);
        ssl->setSslConfiguration(*_tls);
        ssl->startServerEncryption();
    }
}

// Room for one more connection: below the cap, or by closing another one. A connection that
// only waits for its client to take its last answer goes first, then the one idle the longest;
// with every slot busy, the one whose unfinished request began first gives way, so clients that
// trickle bytes cannot keep everyone else out.
bool NucleoServidor::abrirVaga() {
    if (_conexoes.size() < _limites.conexoesMax) return true;
    ConexaoHttp* escolhida = nullptr;
    const auto ordem = [](const ConexaoHttp* c) { return c->fechando() ? 0 : c->ociosa() ? 1 : 2; };
    for (ConexaoHttp* c : std::as_const(_conexoes)) {
        if (!escolhida || ordem(c) < ordem(escolhida) ||
            (ordem(c) == ordem(escolhida) && c->prontaDesde() < escolhida->prontaDesde()))
            escolhida = c;
    }
    if (!escolhida) return false;
    escolhida->encerrar();
    return true;
}

const QByteArray& NucleoServidor::dataAgora(qint64& agoraS) {
    agoraS = QDateTime::currentSecsSinceEpoch();
    if (agoraS != _segundoData) {
        _segundoData = agoraS;
        _data = dataHttp(agoraS);
    }
    return _data;
}

Atendimento NucleoServidor::atender(const CabecaRequisicao& requisicao,
                                    const QHostAddress& cliente) {
    qint64 agoraS = 0;
    const QByteArray& data = dataAgora(agoraS);
    // An address that tried too many wrong keys is not heard on the answer's path for a while,
    // whatever key it sends now.
    const bool comChave = requisicao.caminho() == QByteArrayView(kCaminhoSinais) &&
                          !requisicao.campo("X-API-KEY").isEmpty();
    const qint64 agora = QDeadlineTimer::current().deadline();
    if (comChave) {
        // Behind the proxy on this machine every client comes from loopback; the proxy names the
        // real one. Nobody else is believed.
        QHostAddress origem = cliente;
        if (cliente.isLoopback()) {
            const QHostAddress real(QString::fromLatin1(requisicao.campo("X-Real-IP")));
            if (!real.isNull()) origem = real;
        }
        if (const int espera = _tentativas.espera(origem, agora); espera > 0)
            return servico::muitasTentativas(requisicao, espera, data);
        if (chaveErrada(requisicao, _chave)) _tentativas.errou(origem, agora);
    }
    const std::shared_ptr<const RespostaPublicada> resposta = _quadro->atual();
    return servico::atender(requisicao, resposta.get(), _chave, agoraS, data, _limites.cache);
}

Atendimento NucleoServidor::recusar(int status) {
    qint64 agoraS = 0;
    return servico::recusar(status, dataAgora(agoraS));
}

}  // namespace lumetra::servico
