// The reference deployment, on loopback: nginx started by the test with the cache and limit
// settings of deploy/nginx/lumetra-varredura.conf (only addresses, ports, paths and the
// certificate changed) in front of lumetra_varredura. Ten thousand requests reach the service a
// few times at most; a wrong key gets 401 through the cache, never a cached 200; with the
// service stopped the cache still serves the last answer, also once it has gone stale; a
// restarted service serves its stored scan at once.

#include <unistd.h>

#include <QRegularExpression>
#include <QSslConfiguration>
#include <QSslSocket>
#include <QTcpServer>
#include <QtTest>
#include <memory>

#include "apoio_servico.h"
#include "programa_servico.h"
#include "servidor_sinais.h"

using lumetra::teste::Programa;

namespace {

const QByteArray kChave = lumetra::teste::kChaveTeste;
const QString kFixtures = QStringLiteral(LUMETRA_FIXTURES_DIR "/servico/");

struct Resposta {
    int status = 0;
    QByteArray cabecalho;
    QByteArray corpo;
    QByteArray campo(const QByteArray& nome) const {
        for (const QByteArray& linha : cabecalho.split('\n'))
            if (linha.toLower().startsWith(nome.toLower() + ": "))
                return linha.mid(nome.size() + 2).trimmed();
        return {};
    }
};

// A client on one connection from a loopback address of its own (127.0.0.N), so that nginx's
// per-address limits see many clients, asking its requests one after another on that
// connection. Blocking waits: the service and nginx are other processes.
class Cliente {
  public:
    Cliente(const QString& origem, quint16 porta, bool tls) {
        if (tls) {
            auto* ssl = new QSslSocket;
            QSslConfiguration c = QSslConfiguration::defaultConfiguration();
            c.addCaCertificates(kFixtures + "tls_teste.crt");
            ssl->setSslConfiguration(c);
            _socket.reset(ssl);
            _socket->bind(QHostAddress(origem));
            ssl->connectToHostEncrypted(QStringLiteral("127.0.0.1"), porta);
            _ok = ssl->waitForEncrypted(30000);
        } else {
            _socket = std::make_unique<QTcpSocket>();
            _socket->bind(QHostAddress(origem));
            _socket->connectToHost(QHostAddress::LocalHost, porta);
            _ok = _socket->waitForConnected(30000);
        }
    }

    bool ok() const { return _ok; }

    Resposta pedir(const QByteArray& chave, bool gzip) {
        QByteArray pedido = QByteArray("GET ") + lumetra::servico::kCaminhoSinais +
                            " HTTP/1.1\r\nHost: 127.0.0.1\r\nAccept: application/json\r\n";
        if (!chave.isNull()) pedido += "X-API-KEY: " + chave + "\r\n";
        if (gzip) pedido += "Accept-Encoding: gzip, deflate\r\n";
        _socket->write(pedido + "\r\n");
        Resposta r;
        QDeadlineTimer limite(30000);
        while (!limite.hasExpired()) {
            const qsizetype fim = _entrada.indexOf("\r\n\r\n");
            if (fim >= 0 && r.cabecalho.isEmpty()) {
                r.cabecalho = _entrada.left(fim + 2);
                r.status = _entrada.mid(9, 3).toInt();
                _entrada.remove(0, fim + 4);
            }
            if (!r.cabecalho.isEmpty()) {
                const qsizetype tamanho = r.campo("Content-Length").toLongLong();
                if (_entrada.size() >= tamanho) {
                    r.corpo = _entrada.left(tamanho);
                    _entrada.remove(0, tamanho);
                    return r;
                }
            }
            if (_socket->state() != QAbstractSocket::ConnectedState &&
                _socket->bytesAvailable() == 0)
                break;
            if (_socket->bytesAvailable() == 0) _socket->waitForReadyRead(1000);
            _entrada += _socket->readAll();
        }
        return {};
    }

  private:
    std::unique_ptr<QTcpSocket> _socket;
    QByteArray _entrada;
    bool _ok = false;
};

quint16 portaLivre() {
    QTcpServer s;
    s.listen(QHostAddress::LocalHost, 0);
    return s.serverPort();
}

QByteArray ler(const QString& caminho) {
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Replaces `de` (which must be there) in `texto`.
bool trocar(QByteArray& texto, const QByteArray& de, const QByteArray& para) {
    if (!texto.contains(de)) return false;
    texto.replace(de, para);
    return true;
}

}  // namespace

class TesteServicoNginx : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase();
    void cacheNaFrenteDoServico();
    void cleanup();

  private:
    bool iniciarNginx(quint16 portaServico);
    // Requests that nginx sent on to the service, from its access log, once it holds a line for
    // each of the `pedidos` requests so far (nginx writes a line after its answer has left).
    int pedidosAoServico(int pedidos);

    QTemporaryDir _pasta;
    QProcess _nginx;
    quint16 _portaHttps = 0;
};

void TesteServicoNginx::initTestCase() {
#ifndef LUMETRA_NGINX
    QSKIP("nginx is not installed (scripts/setup --testes installs it)");
#endif
}

void TesteServicoNginx::cleanup() {
    if (_nginx.state() != QProcess::NotRunning) {
        _nginx.terminate();
        if (!_nginx.waitForFinished(10000)) {
            _nginx.kill();
            _nginx.waitForFinished();
        }
    }
}

bool TesteServicoNginx::iniciarNginx(quint16 portaServico) {
#ifdef LUMETRA_NGINX
    const QByteArray dir = _pasta.path().toUtf8();
    QByteArray site = ler(QStringLiteral(LUMETRA_DEPLOY_DIR "/nginx/lumetra-varredura.conf"));
    _portaHttps = portaLivre();
    const QByteArray https = QByteArray::number(_portaHttps);
    const bool trocado = trocar(site, "server 127.0.0.1:8787;",
                                "server 127.0.0.1:" + QByteArray::number(portaServico) + ";") &&
                         trocar(site, "/var/cache/nginx/lumetra_varredura", dir + "/cache") &&
                         trocar(site, "listen 80;\n    listen [::]:80;",
                                "listen 127.0.0.1:" + QByteArray::number(portaLivre()) + ";") &&
                         trocar(site, "listen 443 ssl http2;\n    listen [::]:443 ssl http2;",
                                "listen 127.0.0.1:" + https + " ssl;") &&
                         trocar(site, "/etc/letsencrypt/live/sinais.example.com/fullchain.pem",
                                kFixtures.toUtf8() + "tls_teste.crt") &&
                         trocar(site, "/etc/letsencrypt/live/sinais.example.com/privkey.pem",
                                kFixtures.toUtf8() + "tls_teste.key");
    if (!trocado) {
        qWarning("the site's addresses or paths changed: update this test");
        return false;
    }
    lumetra::teste::escreverArquivo(_pasta.filePath("site.conf"), site);
    QByteArray conf = "daemon off;\nmaster_process on;\nworker_processes 1;\n";
    // As root, workers would otherwise run as nobody, who cannot enter the temporary folder.
    if (geteuid() == 0) conf += "user root;\n";
    conf +=
        "pid " + dir + "/nginx.pid;\nerror_log " + dir +
        "/erros.log info;\n"
        "events { worker_connections 1024; }\n"
        "http {\n"
        "  log_format origem '$remote_addr $status $upstream_cache_status \"$upstream_addr\"';\n"
        "  access_log " +
        dir + "/acesso.log origem;\n";
    for (const char* temp : {"client_body", "proxy", "fastcgi", "uwsgi", "scgi"})
        conf += QByteArray("  ") + temp + "_temp_path " + dir + "/" + temp + ";\n";
    conf += "  include " + dir + "/site.conf;\n}\n";
    lumetra::teste::escreverArquivo(_pasta.filePath("nginx.conf"), conf);

    _nginx.setProcessChannelMode(QProcess::MergedChannels);
    _nginx.start(QStringLiteral(LUMETRA_NGINX),
                 {"-p", _pasta.path(), "-c", _pasta.filePath("nginx.conf"), "-e",
                  _pasta.filePath("erros.log")});
    if (!_nginx.waitForStarted(20000)) return false;
    // Ready once it answers on its TLS port (the site answers 404 outside the scan path).
    return QTest::qWaitFor(
               [&] {
                   if (_nginx.state() == QProcess::NotRunning) return true;
                   QTcpSocket s;
                   s.connectToHost(QHostAddress::LocalHost, _portaHttps);
                   return s.waitForConnected(500);
               },
               60000) &&
           _nginx.state() == QProcess::Running;
#else
    Q_UNUSED(portaServico);
    return false;
#endif
}

int TesteServicoNginx::pedidosAoServico(int pedidos) {
    QList<QByteArray> linhas;
    QTest::qWaitFor(
        [&] {
            linhas = ler(_pasta.filePath("acesso.log")).split('\n');
            return linhas.size() - 1 >= pedidos;
        },
        30000);
    int n = 0;
    for (const QByteArray& linha : std::as_const(linhas))
        if (linha.contains("\"127.0.0.1:")) ++n;
    return n;
}

void TesteServicoNginx::cacheNaFrenteDoServico() {
    // The service with the small universe, scanned.
    lumetra::teste::ServidorHttpTeste quotes;
    lumetra::teste::servirUniversoPequeno(quotes);
    QTemporaryDir dados;
    auto primeiro = std::make_unique<Programa>(quotes.url(), dados);
    primeiro->iniciar();
    QVERIFY2(primeiro->aguardar(
                 [&] { return primeiro->erros().contains("Varredura nasdaq concluída"); }),
             primeiro->erros().constData());
    const quint16 portaServico = quint16(QUrl(primeiro->endereco()).port());
    QVERIFY(portaServico != 0);
    const Resposta direta = Cliente("127.0.0.1", portaServico, false).pedir(kChave, false);
    QCOMPARE(direta.status, 200);
    const Resposta diretaGzip = Cliente("127.0.0.1", portaServico, false).pedir(kChave, true);
    QCOMPARE(diretaGzip.campo("Content-Encoding"), QByteArray("gzip"));

    QVERIFY2(iniciarNginx(portaServico),
             (ler(_pasta.filePath("erros.log")) + _nginx.readAll()).constData());

    // 10,000 requests from 100 addresses, 100 each on one connection: within nginx's burst for
    // every address, so none is limited, whatever the machine's speed.
    int iguais = 0;
    QMap<int, int> porStatus;
    for (int origem = 0; origem < 100; ++origem) {
        Cliente cliente(QStringLiteral("127.0.0.%1").arg(10 + origem), _portaHttps, true);
        QVERIFY2(cliente.ok(), qPrintable(QStringLiteral("client %1").arg(origem)));
        for (int i = 0; i < 100; ++i) {
            const Resposta r = cliente.pedir(kChave, true);
            ++porStatus[r.status];
            if (r.status == 200 && r.corpo == diretaGzip.corpo) ++iguais;
        }
    }
    QCOMPARE(porStatus.value(200), 10000);
    QCOMPARE(iguais, 10000);
    const int aoServico = pedidosAoServico(10000);
    qInfo("10000 requests through the cache, %d reached the service", aoServico);
    QVERIFY2(aoServico >= 1 && aoServico <= 3, qPrintable(QString::number(aoServico)));

    // A wrong key, and none, go to the service every time and come back 401, not the cached
    // answer.
    Cliente intruso("127.0.0.200", _portaHttps, true);
    QVERIFY(intruso.ok());
    for (const QByteArray& chave :
         {QByteArray("errada"), QByteArray(kChave).replace(0, 1, "x"), QByteArray()}) {
        const Resposta r = intruso.pedir(chave, true);
        QCOMPARE(r.status, 401);
        QVERIFY(!r.corpo.contains("b3"));
        QVERIFY(r.campo("X-Cache") != "HIT");
    }
    QCOMPARE(pedidosAoServico(10003), aoServico + 3);

    // The service stops: the cache still answers.
    primeiro.reset();
    {
        const Resposta r = Cliente("127.0.0.201", _portaHttps, true).pedir(kChave, true);
        QCOMPARE(r.status, 200);
        QCOMPARE(r.corpo, diretaGzip.corpo);
    }

    // Restarted on the same port, with the quote service gone (its own scan fails) and answers
    // that go stale after a second: its first answer is the stored scan.
    Programa segundo(QStringLiteral("http://127.0.0.1:9"), dados);
    segundo.definir("LUMETRA_VARREDURA_PORTA", QString::number(portaServico));
    segundo.definir("LUMETRA_VARREDURA_CACHE_MIN_S", "1");
    segundo.definir("LUMETRA_VARREDURA_CACHE_MAX_S", "1");
    segundo.iniciar();
    QVERIFY2(segundo.aguardar([&] { return !segundo.endereco().isEmpty(); }),
             segundo.erros().constData());
    const Resposta reiniciada = Cliente("127.0.0.1", portaServico, false).pedir(kChave, false);
    QCOMPARE(reiniciada.status, 200);
    QCOMPARE(reiniciada.corpo, direta.corpo);

    // Through nginx, the plain form is not cached yet: it comes from the service, fresh for a
    // second. The service stops; once that second has passed, the stale answer is served.
    Cliente semGzip("127.0.0.202", _portaHttps, true);
    QVERIFY(semGzip.ok());
    const Resposta nova = semGzip.pedir(kChave, false);
    QCOMPARE(nova.status, 200);
    QCOMPARE(nova.corpo, direta.corpo);
    QVERIFY(nova.campo("Cache-Control").startsWith("max-age=1,"));
    segundo.processo().kill();
    segundo.processo().waitForFinished();
    QTest::qWait(2500);
    const Resposta velha = semGzip.pedir(kChave, false);
    QCOMPARE(velha.status, 200);
    QCOMPARE(velha.corpo, direta.corpo);
    QVERIFY2(velha.campo("X-Cache") == "STALE" || velha.campo("X-Cache") == "UPDATING",
             velha.cabecalho.constData());
}

QTEST_GUILESS_MAIN(TesteServicoNginx)
#include "teste_servico_nginx.moc"
