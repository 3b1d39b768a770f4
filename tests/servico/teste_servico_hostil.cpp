// lumetra_varredura under hostile clients, as an attacker without the key would try it: each
// row sends one kind of abuse at the running program on loopback and checks what comes back,
// that the program's resident memory stays bounded and its open sockets within the cap, and
// that a well-behaved client is answered meanwhile and quickly.

#include <sys/resource.h>

#include <QTcpSocket>
#include <QtTest>
#include <memory>
#include <vector>

#include "apoio_servico.h"
#include "programa_servico.h"
#include "servidor_sinais.h"

using lumetra::teste::Programa;

namespace {

// The program with the answer in memory stays far below this under every row.
constexpr qint64 kMemoriaMaximaKiB = 64 * 1024;
constexpr int kConexoesMax = 600;
constexpr int kTempoConexaoS = 2;
// A well-behaved client's answer, best of three (one sample can meet a scheduler's hiccup on a
// busy machine; the bound is about the program, which answers in about a millisecond).
constexpr qint64 kRespostaMaximaMs = 100;

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kComAsan = true;  // the sanitizer's shadow memory and quarantine are not ours
#else
constexpr bool kComAsan = false;
#endif

enum class Abuso {
    CorpoGrande,          // POST /upload declaring 1 GB, sending as fast as it is taken
    CorpoGrandeComChave,  // the same on the scan path with the key
    ChunkedSemFim,        // a chunked body that never ends
    Lentos,               // a head trickling a byte every 300 ms
    Ociosos,              // connected, sending nothing
    MuitosCampos,         // 2,000 header fields
    CabecaEnorme,         // one field of 1 MiB
    PipelineSemLer,       // 20,000 requests sent at once, no answer ever read
    CorpoEscondido,       // a refused body of CRLFs, past the first read, hiding a request
    FecharESeguir,        // Connection: close (or HTTP/1.0), then a second request at once
    HeadEGet,             // HEAD, then GET on the same connection
    SoLf,                 // a head whose lines end in a bare LF
    LentosAcimaDoLimite,  // more trickling clients than the cap
    SemLerComPedidos,     // each client pipelines requests and never reads an answer
    SemLerDevagar,        // a small receive buffer never read, a request every 500 ms
    ChavesErradas,        // 25 wrong keys in a row, from another address
};

// Answers in `dados`, by their status lines.
QList<int> statusDe(const QByteArray& dados) {
    QList<int> s;
    for (qsizetype i = dados.indexOf("HTTP/1.1 "); i >= 0; i = dados.indexOf("HTTP/1.1 ", i + 1))
        s.append(dados.mid(i + 9, 3).toInt());
    return s;
}

// One hostile client: what it sent and heard.
struct Cliente {
    std::unique_ptr<QTcpSocket> socket;
    QByteArray recebido;
    qint64 enviados = 0;
    qint64 aEnviar = 0;  // body bytes still to push (0: none)
    QByteArray pedaco;   // what it pushes, again and again
    QByteArray depois;   // sent 200 ms after the head
};

QByteArray pedidoBom() {
    return QByteArray("GET ") + lumetra::servico::kCaminhoSinais +
           " HTTP/1.1\r\nHost: 127.0.0.1\r\nX-API-KEY: " + lumetra::teste::kChaveTeste + "\r\n\r\n";
}

// A fresh connection, one GET with the key, the whole answer read: its status and time.
std::pair<int, qint64> pedidoBemComportado(quint16 porta) {
    QElapsedTimer t;
    t.start();
    QTcpSocket s;
    s.connectToHost(QHostAddress::LocalHost, porta);
    QByteArray dados;
    bool pedido = false;
    QDeadlineTimer limite(20000);
    while (!limite.hasExpired()) {
        if (!pedido && s.state() == QAbstractSocket::ConnectedState) {
            s.write(pedidoBom());
            pedido = true;
        }
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        dados += s.readAll();
        const qsizetype fim = dados.indexOf("\r\n\r\n");
        if (fim >= 0) {
            const qsizetype cl = dados.indexOf("Content-Length: ");
            const qsizetype tamanho =
                cl < 0 ? 0 : dados.mid(cl + 16, dados.indexOf("\r\n", cl) - cl - 16).toLongLong();
            if (dados.size() >= fim + 4 + tamanho) break;
        }
        if (s.state() == QAbstractSocket::UnconnectedState && pedido) break;
    }
    const qint64 ms = t.elapsed();
    return {dados.startsWith("HTTP/1.1 ") ? dados.mid(9, 3).toInt() : 0, ms};
}

}  // namespace

class TesteServicoHostil : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase();
    void cleanupTestCase();
    void abuso_data();
    void abuso();

  private:
    QTemporaryDir _pasta;
    std::unique_ptr<Programa> _programa;
    quint16 _porta = 0;
};

void TesteServicoHostil::initTestCase() {
    // A thousand sockets of our own, beside Qt's.
    rlimit limite{};
    QVERIFY(getrlimit(RLIMIT_NOFILE, &limite) == 0);
    if (limite.rlim_cur < 4096) {
        limite.rlim_cur = std::min<rlim_t>(4096, limite.rlim_max);
        setrlimit(RLIMIT_NOFILE, &limite);
    }
    // The quote service is unreachable: the scan at start fails at once and the program serves
    // its answer without a scan, which is all that matters here.
    _programa = std::make_unique<Programa>(QStringLiteral("http://127.0.0.1:9"), _pasta);
    _programa->definir("LUMETRA_VARREDURA_CONEXOES_MAX", QString::number(kConexoesMax));
    _programa->definir("LUMETRA_VARREDURA_TEMPO_CONEXAO_S", QString::number(kTempoConexaoS));
    _programa->iniciar();
    QVERIFY2(_programa->aguardar([&] { return !_programa->endereco().isEmpty(); }),
             _programa->erros().constData());
    _porta = quint16(QUrl(_programa->endereco()).port());
    QVERIFY(_porta != 0);
    const auto [status, ms] = pedidoBemComportado(_porta);
    QCOMPARE(status, 200);
}

void TesteServicoHostil::cleanupTestCase() {
    _programa.reset();
}

void TesteServicoHostil::abuso_data() {
    QTest::addColumn<Abuso>("abuso");
    QTest::addColumn<int>("clientes");
    // What the service answers before closing, when the client hears it (a client still
    // sending may find the connection reset first); 0: it closes without answering.
    QTest::addColumn<int>("status");
    // Whether every hostile client must hear an answer (a refusal that only resets the
    // connection does not count).
    QTest::addColumn<bool>("ouvir");

    QTest::newRow("dois corpos de 1 GB em /upload") << Abuso::CorpoGrande << 2 << 413 << true;
    QTest::newRow("corpo de 1 GB no caminho, com a chave")
        << Abuso::CorpoGrandeComChave << 2 << 413 << true;
    QTest::newRow("corpo chunked sem fim") << Abuso::ChunkedSemFim << 1 << 413 << true;
    QTest::newRow("400 clientes lentos") << Abuso::Lentos << 400 << 0 << false;
    QTest::newRow("1000 sockets ociosos, acima do limite") << Abuso::Ociosos << 1000 << 0 << false;
    QTest::newRow("2000 campos") << Abuso::MuitosCampos << 1 << 431 << true;
    QTest::newRow("campo de 1 MiB") << Abuso::CabecaEnorme << 1 << 431 << true;
    QTest::newRow("20000 pedidos em sequência sem ler") << Abuso::PipelineSemLer << 1 << 0 << false;
    QTest::newRow("corpo recusado escondendo um pedido com a chave")
        << Abuso::CorpoEscondido << 1 << 413 << true;
    QTest::newRow("Connection: close e HTTP/1.0 seguidos de outro pedido")
        << Abuso::FecharESeguir << 2 << 200 << true;
    QTest::newRow("HEAD e GET na mesma conexão") << Abuso::HeadEGet << 1 << 200 << true;
    QTest::newRow("linhas terminadas em LF") << Abuso::SoLf << 1 << 400 << true;
    QTest::newRow("700 clientes lentos, acima do limite")
        << Abuso::LentosAcimaDoLimite << 700 << 0 << false;
    QTest::newRow("300 clientes com pedidos sem ler")
        << Abuso::SemLerComPedidos << 300 << 0 << false;
    QTest::newRow("sem ler, um pedido a cada 500 ms") << Abuso::SemLerDevagar << 1 << 0 << false;
    QTest::newRow("25 chaves erradas de outro endereço")
        << Abuso::ChavesErradas << 1 << 401 << true;
}

void TesteServicoHostil::abuso() {
    QFETCH(Abuso, abuso);
    QFETCH(int, clientes);
    QFETCH(int, status);
    QFETCH(bool, ouvir);

    const QByteArray chave = lumetra::teste::kChaveTeste;
    const int socketsAntes = _programa->sockets();
    std::vector<std::unique_ptr<Cliente>> hostis;
    for (int i = 0; i < clientes; ++i) {
        auto c = std::make_unique<Cliente>();
        c->socket = std::make_unique<QTcpSocket>();
        QByteArray cabeca;
        switch (abuso) {
            case Abuso::CorpoGrande:
                cabeca = "POST /upload HTTP/1.1\r\nHost: x\r\nContent-Length: 1073741824\r\n\r\n";
                c->aEnviar = 200 * 1024 * 1024;
                c->pedaco = QByteArray(64 * 1024, 'a');
                break;
            case Abuso::CorpoGrandeComChave:
                cabeca = QByteArray("POST ") + lumetra::servico::kCaminhoSinais +
                         " HTTP/1.1\r\nHost: x\r\nX-API-KEY: " + chave +
                         "\r\nContent-Length: 1073741824\r\n\r\n";
                c->aEnviar = 200 * 1024 * 1024;
                c->pedaco = QByteArray(64 * 1024, 'a');
                break;
            case Abuso::ChunkedSemFim:
                cabeca = "POST /upload HTTP/1.1\r\nHost: x\r\nTransfer-Encoding: chunked\r\n\r\n";
                c->aEnviar = std::numeric_limits<qint64>::max();
                c->pedaco = "10000\r\n" + QByteArray(0x10000, 'b') + "\r\n";
                break;
            case Abuso::Lentos:
                cabeca = "GET /api_app/api_sinais.php HTTP/1.1\r\n";
                break;
            case Abuso::Ociosos:
                break;
            case Abuso::MuitosCampos:
                cabeca = pedidoBom().chopped(2);
                for (int k = 0; k < 2000; ++k)
                    cabeca += "X-Campo-" + QByteArray::number(k) + ": v\r\n";
                cabeca += "\r\n";
                break;
            case Abuso::CabecaEnorme:
                cabeca = pedidoBom().chopped(2) + "X-Grande: " + QByteArray(1024 * 1024, 'c') +
                         "\r\n\r\n";
                break;
            case Abuso::PipelineSemLer:
                cabeca = pedidoBom().repeated(20000);
                break;
            case Abuso::CorpoEscondido:
                // The head in two parts, so that the program holds 4,040 bytes of it when the
                // rest arrives; the refused body's CRLFs then fill its first 8 KiB, and the GET
                // lies in what the socket has already taken beyond them.
                cabeca = "POST /upload HTTP/1.1\r\nHost: x\r\nX-Pad: " + QByteArray(4001, 'a');
                c->depois = "\r\nContent-Length: 8190\r\n\r\n" +
                            QByteArray(2070, '\r').replace("\r", "\r\n") + pedidoBom();
                break;
            case Abuso::FecharESeguir:
                cabeca = i == 0 ? pedidoBom().chopped(2) + "Connection: close\r\n\r\n"
                                : pedidoBom().replace("HTTP/1.1", "HTTP/1.0");
                cabeca += pedidoBom();
                break;
            case Abuso::HeadEGet:
                cabeca = pedidoBom().replace("GET ", "HEAD ") + pedidoBom();
                break;
            case Abuso::SoLf:
                cabeca = pedidoBom().replace("\r\n", "\n");
                break;
            case Abuso::LentosAcimaDoLimite:
                cabeca = "GET /api_app/api_sinais.php HTTP/1.1\r\n";
                break;
            case Abuso::SemLerComPedidos:
                cabeca = pedidoBom().repeated(2000);
                break;
            case Abuso::SemLerDevagar:
                cabeca = pedidoBom();
                break;
            case Abuso::ChavesErradas:
                cabeca = pedidoBom().replace(chave, "errada").repeated(25);
                break;
        }
        Cliente* p = c.get();
        QTcpSocket* s = p->socket.get();
        // The client reads what it is told (a refusal) unless it is one that never reads.
        const bool semLer = abuso == Abuso::PipelineSemLer || abuso == Abuso::SemLerComPedidos ||
                            abuso == Abuso::SemLerDevagar;
        s->setReadBufferSize(semLer ? 1 : 0);
        if (abuso == Abuso::ChavesErradas) QVERIFY(s->bind(QHostAddress("127.0.0.2")));
        if (abuso == Abuso::SemLerDevagar || abuso == Abuso::SemLerComPedidos) {
            // What the kernel holds for it fills after a few answers.
            QVERIFY(s->bind(QHostAddress::LocalHost));
            s->setSocketOption(QAbstractSocket::ReceiveBufferSizeSocketOption, 1);
        }
        connect(s, &QTcpSocket::connected, s, [s, cabeca, depois = c->depois] {
            s->write(cabeca);
            if (!depois.isEmpty()) QTimer::singleShot(200, s, [s, depois] { s->write(depois); });
        });
        connect(s, &QTcpSocket::readyRead, s, [p, s, semLer] {
            if (!semLer) p->recebido += s->readAll();
        });
        // Bodies are pushed as fast as the connection takes them.
        connect(s, &QTcpSocket::bytesWritten, s, [p, s](qint64 n) {
            p->enviados += n;
            if (p->aEnviar > 0 && s->bytesToWrite() < p->pedaco.size()) {
                p->aEnviar -= p->pedaco.size();
                s->write(p->pedaco);
            }
        });
        s->connectToHost(QHostAddress::LocalHost, _porta);
        hostis.push_back(std::move(c));
        if (i % 50 == 49) QCoreApplication::processEvents();
    }
    QTimer gotejar;
    if (abuso == Abuso::Lentos || abuso == Abuso::LentosAcimaDoLimite) {
        connect(&gotejar, &QTimer::timeout, this, [&hostis] {
            for (auto& c : hostis)
                if (c->socket->state() == QAbstractSocket::ConnectedState) c->socket->write("X");
        });
        gotejar.start(300);
    }
    if (abuso == Abuso::SemLerDevagar) {
        connect(&gotejar, &QTimer::timeout, this, [&hostis] {
            for (auto& c : hostis)
                if (c->socket->state() == QAbstractSocket::ConnectedState)
                    c->socket->write(pedidoBom());
        });
        gotejar.start(500);
    }
    QElapsedTimer desdeInicio;
    desdeInicio.start();

    // Let the abuse act for a while, watching the program's memory and sockets.
    qint64 memoriaKiB = 0;
    int sockets = 0;
    const auto observar = [&] {
        memoriaKiB = std::max(memoriaKiB, _programa->residenteKiB());
        sockets = std::max(sockets, _programa->sockets());
    };
    // 600,000 pipelined requests take the program a few seconds to answer up to each
    // connection's bound; the well-behaved client comes once it has.
    const int observarMs = abuso == Abuso::SemLerComPedidos ? 5000 : 1500;
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < observarMs) {
        QTest::qWait(50);
        observar();
    }

    // A well-behaved client meanwhile.
    qint64 melhorMs = std::numeric_limits<qint64>::max();
    for (int i = 0; i < 3; ++i) {
        const auto [s, ms] = pedidoBemComportado(_porta);
        QCOMPARE(s, 200);
        melhorMs = std::min(melhorMs, ms);
        observar();
    }

    // Every hostile connection ends on the program's side (a client that never reads may not
    // notice): refused at once, or closed when its time runs out.
    // A client that never reads gets no more time by sending requests: its deadline ran from
    // the last answer it took.
    const qint64 limiteFimMs =
        abuso == Abuso::SemLerDevagar ? (kTempoConexaoS + 5) * 1000 : (kTempoConexaoS + 30) * 1000;
    const bool todosFechados = QTest::qWaitFor(
        [&] {
            observar();
            return _programa->sockets() <= socketsAntes;
        },
        int(std::max<qint64>(0, limiteFimMs - desdeInicio.elapsed())));
    gotejar.stop();
    qint64 enviados = 0;
    for (const auto& c : hostis) enviados += c->enviados;
    const QString resumo = QStringLiteral(
                               "memória %1 KiB, sockets %2, bem-comportado %3 ms, "
                               "%4 bytes enviados pelos hostis")
                               .arg(memoriaKiB)
                               .arg(sockets)
                               .arg(melhorMs)
                               .arg(enviados);
    qInfo("%s", qPrintable(resumo));
    QVERIFY2(todosFechados, qPrintable(resumo));
    for (const auto& c : hostis) {
        const QByteArray& r = c->recebido;
        QVERIFY2(!ouvir || !r.isEmpty(), "closed without an answer");
        if (r.isEmpty()) continue;  // closed without an answer
        QVERIFY2(status != 0, r.left(200).constData());
        QVERIFY2(r.startsWith("HTTP/1.1 " + QByteArray::number(status)), r.left(200).constData());
        const QList<int> respostas = statusDe(r);
        switch (abuso) {
            case Abuso::HeadEGet: {
                // The HEAD's answer has the GET's length and no body: the next answer follows
                // its blank line at once.
                QCOMPARE(respostas, QList<int>({200, 200}));
                const qsizetype fim = r.indexOf("\r\n\r\n") + 4;
                QVERIFY2(r.mid(fim).startsWith("HTTP/1.1 200 "), r.constData());
                QVERIFY(r.left(fim).contains("Content-Length: "));
                QVERIFY(!r.left(fim).contains("Content-Length: 0\r\n"));
                break;
            }
            case Abuso::ChavesErradas:
                // 20 wrong keys heard, then 429 to that address until the minute is over.
                QCOMPARE(respostas, QList<int>(20, 401) + QList<int>(5, 429));
                QCOMPARE(r.count("WWW-Authenticate: X-API-KEY"), 20);
                QCOMPARE(r.count("Retry-After: "), 5);
                break;
            default:
                // One answer, and nothing read after it.
                QVERIFY2(respostas.size() == 1, r.constData());
                QVERIFY(r.contains("Connection: close"));
                break;
        }
    }
    QVERIFY2(melhorMs < kRespostaMaximaMs, qPrintable(resumo));
    // The listening socket, the clients within the cap, a quote request or two.
    QVERIFY2(sockets <= kConexoesMax + 8, qPrintable(resumo));
    if (!kComAsan) QVERIFY2(memoriaKiB < kMemoriaMaximaKiB, qPrintable(resumo));
    QVERIFY(_programa->processo().state() == QProcess::Running);
}

QTEST_GUILESS_MAIN(TesteServicoHostil)
#include "teste_servico_hostil.moc"
