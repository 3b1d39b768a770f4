#include "conexao_http.h"

#include <QDeadlineTimer>
#include <QSslSocket>
#include <QTcpSocket>

#include "atendimento.h"

namespace lumetra::servico {

namespace {

// Answers waiting to be written past which pipelined requests wait: a client that sends
// requests without reading the answers cannot pile them up here.
constexpr qint64 kSaidaMaxima = 256 * 1024;

qint64 agoraMs() {
    return QDeadlineTimer::current().deadline();
}

}  // namespace

ConexaoHttp::ConexaoHttp(QTcpSocket* socket, Atendente& atendente, const LimitesCabeca& limites,
                         int tempoLimiteMs, QObject* parent)
    : QObject(parent), _socket(socket), _atendente(atendente), _limites(limites) {
    _socket->setParent(this);
    // The socket takes from the kernel no more than one head's worth; the rest waits there.
    _socket->setReadBufferSize(_limites.bytes);
    _prazo.setSingleShot(true);
    _prazo.setInterval(tempoLimiteMs);
    connect(&_prazo, &QTimer::timeout, this, &ConexaoHttp::encerrar);
    connect(_socket, &QIODevice::readyRead, this, &ConexaoHttp::ler);
    connect(_socket, &QIODevice::bytesWritten, this, &ConexaoHttp::escrito);
    if (auto* ssl = qobject_cast<QSslSocket*>(_socket))
        connect(ssl, &QSslSocket::encryptedBytesWritten, this, &ConexaoHttp::escrito);
    connect(_socket, &QAbstractSocket::disconnected, this, &ConexaoHttp::finalizar);
    connect(_socket, &QAbstractSocket::errorOccurred, this, [this] {
        if (_socket->state() == QAbstractSocket::UnconnectedState) finalizar();
    });
    pronta();
}

bool ConexaoHttp::ociosa() const {
    return !_fechando && _entrada.isEmpty() && pendente() == 0;
}

void ConexaoHttp::pronta() {
    _prontaDesde = agoraMs();
    _prazo.start();
}

qint64 ConexaoHttp::pendente() const {
    qint64 n = _socket->bytesToWrite();
    if (auto* ssl = qobject_cast<QSslSocket*>(_socket)) n += ssl->encryptedBytesToWrite();
    return n;
}

void ConexaoHttp::ler() {
    atenderPendentes();
}

void ConexaoHttp::atenderPendentes() {
    while (!_fechando) {
        if (_entrada.size() < _limites.bytes && _socket->bytesAvailable() > 0)
            _entrada += _socket->read(_limites.bytes - _entrada.size());
        if (_entrada.isEmpty() || pendente() > kSaidaMaxima) return;
        const LeituraCabeca l = lerCabeca(_entrada, _limites);
        switch (l.estado) {
            case LeituraCabeca::Estado::Incompleta:
                return;
            case LeituraCabeca::Estado::Recusada:
                // Whatever follows (a body, the rest of a huge head) is never read.
                _entrada.clear();
                escrever(_atendente.recusar(l.status));
                return;
            case LeituraCabeca::Estado::Pronta:
                _entrada.remove(0, l.consumidos);
                escrever(_atendente.atender(l.cabeca));
                break;
        }
    }
}

void ConexaoHttp::escrever(const Atendimento& atendimento) {
    // One block, written at once: Qt writes one block per turn of the event loop, and a head
    // leaving alone costs the client an extra wake-up.
    _socket->write(atendimento.cabecalho + atendimento.corpo);
    _socket->flush();
    if (atendimento.fechar) {
        _fechando = true;
        _socket->disconnectFromHost();
    }
}

void ConexaoHttp::escrito() {
    if (_fechando || pendente() > 0) return;
    // The answer has left: the next request has the whole time-out again.
    pronta();
    atenderPendentes();
}

void ConexaoHttp::encerrar() {
    _fechando = true;
    _socket->abort();
    finalizar();
}

void ConexaoHttp::finalizar() {
    if (_finalizada) return;
    _finalizada = true;
    _fechando = true;
    _prazo.stop();
    emit encerrada(this);
    deleteLater();
}

}  // namespace lumetra::servico
