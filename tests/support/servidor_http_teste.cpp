/*
 * Accepts connections on the loopback address, cuts the incoming bytes into requests, records them
 * and writes the prepared answers back. Data goes from aceitar to ler, which parses and queues,
 * then to atenderProxima, which takes one queued request at a time and passes it to escrever or
 * escreverQuebrada. They share the Conexao kept per socket in _conexoes: its ocupada flag holds
 * later requests back while an answer is pending, and a missing entry tells a late callback that
 * the connection is over. The work runs from Qt signals and timers, so the owning thread must keep
 * its event loop turning.
 */
#include "support/servidor_http_teste.h"

#include <sys/socket.h>

#include <QFile>
#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QUrl>
#include <QtTest/QTest>
#include <algorithm>
#include <memory>

namespace lumetra::teste {

namespace {

QByteArray motivo(int status) {
    switch (status) {
        case 200:
            return "OK";
        case 201:
            return "Created";
        case 204:
            return "No Content";
        case 301:
            return "Moved Permanently";
        case 302:
            return "Found";
        case 304:
            return "Not Modified";
        case 400:
            return "Bad Request";
        case 401:
            return "Unauthorized";
        case 403:
            return "Forbidden";
        case 404:
            return "Not Found";
        case 429:
            return "Too Many Requests";
        case 500:
            return "Internal Server Error";
        case 502:
            return "Bad Gateway";
        case 503:
            return "Service Unavailable";
        default:
            return "Status";
    }
}

bool mesmoNome(const QByteArray& a, const QByteArray& b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// Cuts at the first question mark: "/v1/x?a=1" gives "/v1/x", and a path without a query comes
// back unchanged.
QString semQuery(const QString& caminho) {
    const qsizetype i = caminho.indexOf(QLatin1Char('?'));
    return i < 0 ? caminho : caminho.left(i);
}

}  // namespace

QByteArray Requisicao::cabecalho(const QByteArray& nome) const {
    for (const auto& [n, v] : cabecalhos) {
        if (mesmoNome(n, nome)) return v;
    }
    return {};
}

bool Requisicao::temCabecalho(const QByteArray& nome) const {
    for (const auto& par : cabecalhos) {
        if (mesmoNome(par.first, nome)) return true;
    }
    return false;
}

Resposta& Resposta::comCabecalho(const QByteArray& nome, const QByteArray& valor) {
    // Appends without replacing, so a Content-Type added after json() or texto() is written as a
    // second header.
    cabecalhos.append(qMakePair(nome, valor));
    return *this;
}

Resposta Resposta::json(const QByteArray& corpo, int status) {
    Resposta r;
    r.status = status;
    r.cabecalhos = {{"Content-Type", "application/json;charset=utf-8"}};
    r.corpo = corpo;
    return r;
}

Resposta Resposta::texto(const QByteArray& corpo, const QByteArray& contentType, int status) {
    Resposta r;
    r.status = status;
    r.cabecalhos = {{"Content-Type", contentType}};
    r.corpo = corpo;
    return r;
}

// State of one client connection: bytes not yet parsed and requests waiting for their answer.
struct ServidorHttpTeste::Conexao {
    // May hold part of a request or several requests sent back to back; ler removes one only when
    // its body is complete.
    QByteArray buffer;
    struct Pendente {
        QString caminho;
        bool manter;  // keep-alive wish of the request
    };
    QList<Pendente> fila;
    bool ocupada = false;  // an answer is being delayed or held back
};

ServidorHttpTeste::ServidorHttpTeste(QObject* parent)
    : QObject(parent), _servidor(new QTcpServer(this)) {
    _padrao = Resposta::texto("not found", "text/plain", 404);
    connect(_servidor, &QTcpServer::newConnection, this, &ServidorHttpTeste::aceitar);
    // Port 0 lets the system pick a free port. A failure only warns, so escutando() is how a test
    // finds out.
    if (!_servidor->listen(QHostAddress::LocalHost, 0)) {
        qWarning("ServidorHttpTeste: cannot listen: %s", qPrintable(_servidor->errorString()));
    }
}

ServidorHttpTeste::~ServidorHttpTeste() {
    _servidor->close();
    for (auto it = _conexoes.begin(); it != _conexoes.end(); ++it) {
        // Must come before abort(), which emits disconnected at once: that handler would take the
        // entry out of the hash during this loop and free the same Conexao.
        disconnect(it.key(), nullptr, this, nullptr);
        it.key()->abort();
        delete it.value();
    }
    _conexoes.clear();
}

bool ServidorHttpTeste::escutando() const {
    return _servidor->isListening();
}

quint16 ServidorHttpTeste::porta() const {
    return _servidor->serverPort();
}

QString ServidorHttpTeste::url() const {
    return QStringLiteral("http://127.0.0.1:%1").arg(porta());
}

void ServidorHttpTeste::responder(const QString& caminhoEQuery, Resposta resposta) {
    _respostas.insert(caminhoEQuery, std::move(resposta));
}

void ServidorHttpTeste::responderPadrao(Resposta resposta) {
    _padrao = std::move(resposta);
}

QList<Requisicao> ServidorHttpTeste::requisicoesPara(const QString& caminho) const {
    QList<Requisicao> lista;
    for (const auto& r : _requisicoes) {
        if (semQuery(r.caminho) == caminho) lista.append(r);
    }
    return lista;
}

void ServidorHttpTeste::limpar() {
    // Open connections and their queues stay. A request still queued is looked up only at its
    // turn, so it gets the answers set after this call.
    _requisicoes.clear();
    _respostas.clear();
    _padrao = Resposta::texto("not found", "text/plain", 404);
}

QByteArray ServidorHttpTeste::lerFixture(const QString& caminhoRelativo) {
    QFile arquivo(QStringLiteral(LUMETRA_FIXTURES_DIR "/") + caminhoRelativo);
    if (!arquivo.open(QIODevice::ReadOnly)) {
        qWarning("ServidorHttpTeste: fixture not found: %s", qPrintable(arquivo.fileName()));
        return {};
    }
    return arquivo.readAll();
}

Resposta ServidorHttpTeste::respostaPara(const QString& caminho) const {
    if (auto it = _respostas.constFind(caminho); it != _respostas.cend()) return *it;
    if (auto it = _respostas.constFind(semQuery(caminho)); it != _respostas.cend()) return *it;
    return _padrao;
}

void ServidorHttpTeste::aceitar() {
    while (QTcpSocket* socket = _servidor->nextPendingConnection()) {
        // The entry must exist before ler runs, because ler returns at once for a socket it cannot
        // find here.
        _conexoes.insert(socket, new Conexao);
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { ler(socket); });
        connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
            delete _conexoes.take(socket);
            // Deferred because this handler runs inside a signal of the same socket.
            socket->deleteLater();
        });
        // Bytes may have arrived before readyRead was connected; reading now picks them up without
        // waiting for another signal.
        ler(socket);
    }
}

void ServidorHttpTeste::ler(QTcpSocket* socket) {
    Conexao* c = _conexoes.value(socket);
    if (!c) return;
    c->buffer += socket->readAll();

    for (;;) {
        const qsizetype fimCabeca = c->buffer.indexOf("\r\n\r\n");
        if (fimCabeca < 0) return;
        const QList<QByteArray> linhas = c->buffer.left(fimCabeca).split('\n');

        Requisicao req;
        // value() gives an empty field when the request line has fewer than three parts, where
        // at() would assert.
        const QList<QByteArray> partes = linhas.value(0).trimmed().split(' ');
        req.metodo = partes.value(0);
        QByteArray alvo = partes.value(1);
        req.alvo = alvo;
        const QByteArray versao = partes.value(2);
        if (alvo.startsWith("http://") ||
            alvo.startsWith("https://")) {  // absolute form, as to a proxy
            const QUrl u = QUrl::fromEncoded(alvo);
            alvo = u.path(QUrl::FullyEncoded).toLatin1();
            if (u.hasQuery()) alvo += '?' + u.query(QUrl::FullyEncoded).toLatin1();
        }
        req.caminho = QString::fromLatin1(alvo);

        qsizetype tamanhoCorpo = 0;
        for (qsizetype i = 1; i < linhas.size(); ++i) {
            QByteArray linha = linhas.at(i);
            if (linha.endsWith('\r')) linha.chop(1);
            const qsizetype doisPontos = linha.indexOf(':');
            // Skips lines with no colon (-1) and lines with an empty name (0).
            if (doisPontos <= 0) continue;
            QByteArray valor = linha.mid(doisPontos + 1).trimmed();
            // Keeps a header sent with an empty value apart from an absent one, for which
            // cabecalho returns null.
            if (valor.isNull()) valor = QByteArray("");
            req.cabecalhos.append({linha.left(doisPontos), valor});
        }
        const QByteArray comprimento = req.cabecalho("content-length");
        if (!comprimento.isEmpty()) tamanhoCorpo = comprimento.toLongLong();
        // Nothing has been removed from the buffer yet, so the head is parsed again when more
        // bytes come. With the head ending at 60 and a length of 10, 74 bytes are needed.
        if (c->buffer.size() < fimCabeca + 4 + tamanhoCorpo) return;  // body still arriving

        req.corpo = c->buffer.mid(fimCabeca + 4, tamanhoCorpo);
        c->buffer.remove(0, fimCabeca + 4 + tamanhoCorpo);

        const QByteArray conexao = req.cabecalho("connection").toLower();
        // HTTP/1.1 keeps the connection unless told to close; HTTP/1.0 closes it unless asked to
        // keep it.
        const bool manter =
            versao == "HTTP/1.0" ? conexao.contains("keep-alive") : !conexao.contains("close");

        // Recorded before the signal, so a directly connected receiver already finds it in
        // requisicoes(). The answer is chosen afterwards, so that receiver can still register one
        // for an idle connection.
        _requisicoes.append(req);
        c->fila.append({req.caminho, manter});
        emit requisicaoRecebida(req);
        // The signal's receivers, or an answer that closes the connection, may have ended this
        // connection (and freed `c`) before the next round of the loop.
        if (_conexoes.value(socket) != c) return;
        if (!c->ocupada) atenderProxima(socket);
        if (_conexoes.value(socket) != c) return;
    }
}

void ServidorHttpTeste::atenderProxima(QTcpSocket* socket) {
    Conexao* c = _conexoes.value(socket);
    if (!c || c->ocupada || c->fila.isEmpty()) return;
    const auto [caminho, manter] = c->fila.takeFirst();
    // A copy, so changing the registered answers later does not alter one that is already waiting
    // for its delay.
    const Resposta resposta = respostaPara(caminho);

    if (resposta.semResposta) {
        // Nothing clears this flag again, so later requests on the connection are still recorded
        // but get no answer.
        c->ocupada = true;  // held until the client or the server goes away
        return;
    }
    if (resposta.fecharSemResposta) {
        // Requests queued behind this one are dropped. The disconnect may free `c`, so it must not
        // be used after that call.
        c->fila.clear();
        socket->disconnectFromHost();
        return;
    }

    if (resposta.comprimentoDeclarado >= 0 || resposta.semComprimento || resposta.resetarNoCorpo ||
        resposta.gotejarMs > 0) {
        c->ocupada = true;  // a broken answer ends the connection's use
        c->fila.clear();
        // With the socket as context, the pending call is dropped if the socket is destroyed
        // first. Even a zero delay goes through the event loop.
        QTimer::singleShot(std::max(resposta.atrasoMs, 0), socket,
                           [this, socket, resposta] { escreverQuebrada(socket, resposta); });
        return;
    }

    // Captures no `c`, since the connection may end during the delay; the entry is looked up again
    // after writing. Calling atenderProxima from here moves the queue on, one answer after
    // another.
    auto enviar = [this, socket, resposta, manter] {
        escrever(socket, resposta, manter);
        if (!manter) {
            socket->disconnectFromHost();
            return;
        }
        if (Conexao* atual = _conexoes.value(socket)) {
            atual->ocupada = false;
            atenderProxima(socket);
        }
    };
    if (resposta.atrasoMs > 0) {
        c->ocupada = true;
        QTimer::singleShot(resposta.atrasoMs, socket, enviar);
    } else {
        enviar();
    }
}

QByteArray ServidorHttpTeste::cabeca(const Resposta& resposta, qint64 comprimento, bool manter) {
    QByteArray saida =
        "HTTP/1.1 " + QByteArray::number(resposta.status) + ' ' + motivo(resposta.status) + "\r\n";
    for (const auto& [nome, valor] : resposta.cabecalhos) {
        // These two are left out because they are written below from the arguments; a prepared
        // value would otherwise appear twice.
        if (mesmoNome(nome, "content-length") || mesmoNome(nome, "connection")) continue;
        saida += nome + ": " + valor + "\r\n";
    }
    if (comprimento >= 0) saida += "Content-Length: " + QByteArray::number(comprimento) + "\r\n";
    saida += manter ? "Connection: keep-alive\r\n" : "Connection: close\r\n";
    saida += "\r\n";
    return saida;
}

void ServidorHttpTeste::escrever(QTcpSocket* socket, const Resposta& resposta, bool manter) {
    if (!_conexoes.contains(socket) || socket->state() != QAbstractSocket::ConnectedState) return;
    socket->write(cabeca(resposta, resposta.corpo.size(), manter) + resposta.corpo);
}

void ServidorHttpTeste::escreverQuebrada(QTcpSocket* socket, const Resposta& resposta) {
    if (!_conexoes.contains(socket) || socket->state() != QAbstractSocket::ConnectedState) return;
    // semComprimento wins over a declared length, which wins over the real size: a 10-byte body
    // declared as 50 announces 50 and sends 10.
    const qint64 comprimento = resposta.semComprimento              ? -1
                               : resposta.comprimentoDeclarado >= 0 ? resposta.comprimentoDeclarado
                                                                    : resposta.corpo.size();
    socket->write(cabeca(resposta, comprimento, !resposta.semComprimento));

    if (resposta.resetarNoCorpo) {
        socket->write(resposta.corpo.left(resposta.corpo.size() / 2));
        // abort() discards unsent data, so the half body is pushed to the system first.
        socket->flush();
        // Linger 0: the close sends a reset instead of the orderly end of the stream.
        const qintptr descritor = socket->socketDescriptor();
        const struct linger semEspera = {1, 0};
        ::setsockopt(int(descritor), SOL_SOCKET, SO_LINGER, &semEspera, sizeof semEspera);
        socket->abort();
        return;
    }
    if (resposta.gotejarMs > 0) {
        // Shared because the lambda's captures are const: the pointer stays fixed while the bytes
        // it points to shrink.
        auto resto = std::make_shared<QByteArray>(resposta.corpo);
        auto* gotas = new QTimer(socket);
        connect(gotas, &QTimer::timeout, socket, [socket, resto, gotas] {
            // The timer ends one tick after the last byte: 3 bytes at 20 ms go out at 20, 40 and
            // 60, and it stops at 80.
            if (resto->isEmpty() || socket->state() != QAbstractSocket::ConnectedState) {
                gotas->deleteLater();
                return;
            }
            socket->write(resto->left(1));
            resto->remove(0, 1);
        });
        gotas->start(resposta.gotejarMs);
        return;
    }
    socket->write(resposta.corpo);
    // Closes only after the pending bytes are written, so the end of the stream marks the end of
    // the body.
    if (resposta.semComprimento) socket->disconnectFromHost();
}

}  // namespace lumetra::teste
