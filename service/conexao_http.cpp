#include "conexao_http.h"

#include <linux/sockios.h>
#include <sys/ioctl.h>
#include <sys/socket.h>

#include <QDeadlineTimer>
#include <QSslSocket>
#include <QTcpSocket>

#include "atendimento.h"

namespace lumetra::servico {

namespace {

// Answer bytes the kernel may hold for a client that has not acknowledged them before its next
// request waits: a client that sends requests without reading the answers cannot pile them up.
constexpr qint64 kNaoConfirmadosMax = 64 * 1024;
// After the last answer: how long the client's further input is read and thrown away.
constexpr int kDescarteMs = 2000;
constexpr qint64 kBufferDescarte = 64 * 1024;
// Polling the kernel for the client's acknowledgement: from this, doubling, up to the next.
constexpr int kEntregaMinimaMs = 10;
constexpr int kEntregaMaximaMs = 200;

qint64 agoraMs() {
    return QDeadlineTimer::current().deadline();
}

}  // namespace

ConexaoHttp::ConexaoHttp(QTcpSocket* socket, Atendente& atendente, const LimitesCabeca& limites,
                         int tempoLimiteMs, QObject* parent)
    : QObject(parent),
      _socket(socket),
      _atendente(atendente),
      _limites(limites),
      _cliente(socket->peerAddress()),
      _tempoLimiteMs(tempoLimiteMs) {
    _socket->setParent(this);
    // The socket takes from the kernel no more than one head's worth; the rest waits there.
    _socket->setReadBufferSize(_limites.bytes);
    _prazo.setSingleShot(true);
    connect(&_prazo, &QTimer::timeout, this, &ConexaoHttp::vencer);
    _entrega.setSingleShot(true);
    connect(&_entrega, &QTimer::timeout, this, &ConexaoHttp::atenderPendentes);
    connect(_socket, &QIODevice::readyRead, this, [this] {
        if (_escritaFechada)
            descartar();
        else
            atenderPendentes();
    });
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
    return !_fechando && _entrada.isEmpty() && _socket->bytesAvailable() == 0 && pendente() == 0;
}

void ConexaoHttp::pronta() {
    _prontaDesde = agoraMs();
    _prazo.start(_tempoLimiteMs);
}

// The deadline is checked when it runs out rather than restarted with every answer: if the
// client has acknowledged everything written, its time counts from the last answer; if not, or
// if that time is over too, the connection ends.
void ConexaoHttp::vencer() {
    if (!_fechando && pendente() == 0 && naoConfirmados() == 0) {
        const qint64 restante = _prontaDesde + _tempoLimiteMs - agoraMs();
        if (restante > 0) {
            _prazo.start(static_cast<int>(restante));
            return;
        }
    }
    encerrar();
}

qint64 ConexaoHttp::pendente() const {
    qint64 n = _socket->bytesToWrite();
    if (auto* ssl = qobject_cast<QSslSocket*>(_socket)) n += ssl->encryptedBytesToWrite();
    return n;
}

qint64 ConexaoHttp::naoConfirmados() const {
    // Bytes in the kernel's send queue the client has not acknowledged.
    int n = 0;
    const qintptr descritor = _socket->socketDescriptor();
    if (descritor < 0 || ::ioctl(static_cast<int>(descritor), SIOCOUTQ, &n) != 0) return 0;
    return n;
}

bool ConexaoHttp::podeResponder() {
    if (pendente() > 0) return false;
    // What was written since the kernel last had nothing unacknowledged bounds what it has now;
    // the kernel is asked only past the bound.
    if (_semConfirmacao <= kNaoConfirmadosMax) return true;
    _semConfirmacao = naoConfirmados();
    if (_semConfirmacao <= kNaoConfirmadosMax) {
        _esperaEntregaMs = 0;
        return true;
    }
    // Nothing tells when the client acknowledges: look again, less and less often.
    _esperaEntregaMs = std::clamp(_esperaEntregaMs * 2, kEntregaMinimaMs, kEntregaMaximaMs);
    _entrega.start(_esperaEntregaMs);
    return false;
}

void ConexaoHttp::atenderPendentes() {
    // A write emits bytesWritten inside the call; the loop below is already running then.
    if (_atendendo || _finalizada) return;
    _atendendo = true;
    // One answer at a time, and only so much waiting for the client.
    while (!_fechando && podeResponder()) {
        if (_entrada.size() < _limites.bytes && _socket->bytesAvailable() > 0)
            _entrada += _socket->read(_limites.bytes - _entrada.size());
        if (_entrada.isEmpty()) break;
        const LeituraCabeca l = lerCabeca(_entrada, _limites);
        if (l.estado == LeituraCabeca::Estado::Incompleta) break;
        if (l.estado == LeituraCabeca::Estado::Recusada) {
            _entrada.clear();
            escrever(_atendente.recusar(l.status));
            break;
        }
        _entrada.remove(0, l.consumidos);
        escrever(_atendente.atender(l.cabeca, _cliente));
    }
    _atendendo = false;
}

void ConexaoHttp::escrever(const Atendimento& atendimento) {
    // Marked before the write: nothing after this answer is read as a request.
    if (atendimento.fechar) _fechando = true;
    _prontaDesde = agoraMs();
    _semConfirmacao += atendimento.cabecalho.size() + atendimento.corpo.size();
    // One block, written at once: Qt writes one block per turn of the event loop, and a head
    // leaving alone costs the client an extra wake-up.
    _socket->write(atendimento.cabecalho + atendimento.corpo);
    _socket->flush();
    if (_fechando && !_finalizada && pendente() == 0) fecharEscrita();
}

void ConexaoHttp::escrito() {
    if (_finalizada || pendente() > 0) return;
    if (_fechando) {
        fecharEscrita();
        return;
    }
    atenderPendentes();
}

void ConexaoHttp::fecharEscrita() {
    if (_escritaFechada) return;
    _escritaFechada = true;
    _entrada.clear();
    _entrega.stop();
    // The answer is all in the kernel, which sends it before the end of the stream.
    ::shutdown(static_cast<int>(_socket->socketDescriptor()), SHUT_WR);
    _socket->setReadBufferSize(kBufferDescarte);
    _prazo.start(kDescarteMs);
    descartar();
}

void ConexaoHttp::descartar() {
    while (_socket->bytesAvailable() > 0) _socket->skip(_socket->bytesAvailable());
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
    _entrega.stop();
    emit encerrada(this);
    deleteLater();
}

}  // namespace lumetra::servico
