// The HTTP client against the local server: what goes out, what comes back.

#include <qcoro/qcorotask.h>

#include <QElapsedTimer>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QTimer>
#include <QtTest>
#include <optional>

#include "platform/cliente_http.h"
#include "support/servidor_http_teste.h"

using lumetra::ClienteHttp;
using lumetra::RequisicaoHttp;
using lumetra::RespostaHttp;
using lumetra::teste::Resposta;
using lumetra::teste::ServidorHttpTeste;
using Falha = RespostaHttp::Falha;

// Lets the failure kind and the prepared server answer travel as QTest data columns, which are
// stored as QVariant.
Q_DECLARE_METATYPE(RespostaHttp::Falha)
Q_DECLARE_METATYPE(lumetra::teste::Resposta)

namespace {

// Runs a request to its end inside a local event loop (with a safety limit for the test itself).
std::optional<RespostaHttp> executar(ClienteHttp& cliente, RequisicaoHttp requisicao,
                                     int limiteMs = 5000) {
    // Stays empty if the limit runs out first, so a caller's QVERIFY on the returned value tells
    // "never ended" apart from a request that ended in a failure.
    std::optional<RespostaHttp> resultado;
    QEventLoop laco;
    // The loop is the timer's context object, so a timer still pending when this function returns
    // is dropped with it.
    QTimer::singleShot(limiteMs, &laco, &QEventLoop::quit);
    QCoro::connect(cliente.get(std::move(requisicao)), &laco, [&](RespostaHttp r) {
        resultado = std::move(r);
        laco.quit();
    });
    // A request can end before the loop starts, for instance when its address is refused. A quit()
    // sent before exec() has no effect, so entering the loop then would wait out the whole limit.
    if (!resultado) laco.exec();
    return resultado;
}

// Collects the console lines written while it lives.
class CapturaConsole {
  public:
    // The handler is process-wide: while the object lives, messages are collected here and not
    // passed on to the previous handler, which the destructor puts back.
    CapturaConsole() { _anterior = qInstallMessageHandler(&CapturaConsole::tratar); }
    ~CapturaConsole() { qInstallMessageHandler(_anterior); }
    // Static because a message handler is a plain function with no object to store into. The list
    // therefore outlives each capture, and a test that counts lines has to clear it first.
    static QStringList& linhas() {
        static QStringList l;
        return l;
    }

  private:
    static void tratar(QtMsgType, const QMessageLogContext&, const QString& mensagem) {
        linhas().append(mensagem);
    }
    QtMessageHandler _anterior;
};

}  // namespace

// Each test builds its own client and, where it needs one, its own local server, then sends
// through executar and checks two sides: the response the client hands back and the requests the
// server recorded. The only state shared between tests is the list of captured console lines.
class TesteClienteHttp : public QObject {
    Q_OBJECT

  private slots:
    void cabecalhosSaoEnviadosComoDados();
    void semJarroDeCookies();
    void variosSetCookieJuntadosPorVirgula();
    void qualquerStatusEhResposta();
    void redirecionamentoNaoEhSeguido();
    void tempoLimiteCobreAPedidoInteiro_data();
    void tempoLimiteCobreAPedidoInteiro();
    void falhaDeConexao();
    void respostasQuebradas_data();
    void respostasQuebradas();
    void corpoDecodificadoPeloCharset_data();
    void corpoDecodificadoPeloCharset();
    void segredoSoPorHttpsOuLoopback_data();
    void segredoSoPorHttpsOuLoopback();
    void enderecoInvalidoEhRecusado();
};

void TesteClienteHttp::cabecalhosSaoEnviadosComoDados() {
    ServidorHttpTeste servidor;
    // The route is registered with its query, and the trailing crumb= with no value must reach the
    // server untouched.
    servidor.responder("/v7/finance/quote?symbols=PETR4.SA&crumb=", Resposta::json("{}"));
    ClienteHttp cliente;

    RequisicaoHttp req;
    req.url = servidor.url() + "/v7/finance/quote?symbols=PETR4.SA&crumb=";
    req.cabecalhos = {
        {"User-Agent", "Mozilla/5.0"}, {"Cookie", ""}, {"Accept", "application/json"}};
    const auto resposta = executar(cliente, req);
    QVERIFY(resposta);
    QCOMPARE(resposta->falha, Falha::Nenhuma);
    QCOMPARE(resposta->status, 200);

    QCOMPARE(servidor.requisicoes().size(), 1);
    const auto& enviada = servidor.requisicoes().first();
    QCOMPARE(enviada.metodo, QByteArray("GET"));
    QCOMPARE(enviada.caminho, QString("/v7/finance/quote?symbols=PETR4.SA&crumb="));
    QCOMPARE(enviada.cabecalho("user-agent"), QByteArray("Mozilla/5.0"));
    QCOMPARE(enviada.cabecalho("accept"), QByteArray("application/json"));
    // The empty session cookie still goes out, as an empty header.
    QVERIFY(enviada.temCabecalho("cookie"));
    QCOMPARE(enviada.cabecalho("cookie"), QByteArray(""));
    // Counts without regard to case, so that a second Cookie header added by the network layer
    // under another spelling would be noticed.
    int cookies = 0;
    for (const auto& par : enviada.cabecalhos)
        cookies += par.first.compare("cookie", Qt::CaseInsensitive) == 0;
    QCOMPARE(cookies, 1);
}

void TesteClienteHttp::semJarroDeCookies() {
    ServidorHttpTeste servidor;
    servidor.responder("/", Resposta::texto("ok").comCabecalho("Set-Cookie", "B=abc; Path=/"));
    servidor.responder("/depois", Resposta::texto("ok"));
    // One client serves all three requests, because a cookie jar would only show itself when the
    // same client goes back to the same server.
    ClienteHttp cliente;

    // The braces give address, headers, time limit in ms and the secret mark, in that order. A
    // time limit of 0 means none, so only the limit in executar applies.
    QVERIFY(executar(cliente, {servidor.url() + "/", {}, 0, false}));
    QVERIFY(executar(cliente, {servidor.url() + "/depois", {}, 0, false}));
    QVERIFY(executar(cliente, {servidor.url() + "/depois", {{"Cookie", "A3=x"}}, 0, false}));

    QCOMPARE(servidor.requisicoes().size(), 3);
    // A cookie the server set is not sent back on its own; only the listed one goes.
    QVERIFY(!servidor.requisicoes().at(1).temCabecalho("cookie"));
    // The value is exactly the listed one: the server's B=abc is not merged into it.
    QCOMPARE(servidor.requisicoes().at(2).cabecalho("cookie"), QByteArray("A3=x"));
}

void TesteClienteHttp::variosSetCookieJuntadosPorVirgula() {
    ServidorHttpTeste servidor;
    // Three headers with the same name, one of them in capitals, must come back as a single entry.
    servidor.responder(
        "/", Resposta::texto("", "text/html", 404)
                 .comCabecalho("Set-Cookie",
                               "A1=d=AQAB&S=AQAA; Expires=Wed, 21 Oct 2026 07:28:00 GMT; Path=/")
                 .comCabecalho("Set-Cookie", "A3=d=AQAB; Domain=.example.com")
                 .comCabecalho("SET-COOKIE", "B=xyz")
                 .comCabecalho("X-Outro", "1"));
    ClienteHttp cliente;

    const auto resposta = executar(cliente, {servidor.url() + "/", {}, 0, false});
    QVERIFY(resposta);
    QCOMPARE(resposta->falha, Falha::Nenhuma);
    QCOMPARE(resposta->status, 404);
    // Joined with a comma and a blank in order of arrival. The comma in the Expires date looks the
    // same as a joint, so whoever splits this value has to cope with pieces that are halves of a
    // date.
    QCOMPARE(resposta->cabecalho("Set-Cookie"),
             QByteArray("A1=d=AQAB&S=AQAA; Expires=Wed, 21 Oct 2026 07:28:00 GMT; Path=/, "
                        "A3=d=AQAB; Domain=.example.com, B=xyz"));
    int setCookies = 0;
    for (const auto& [nome, valor] : resposta->cabecalhos) {
        // Names are stored in lower case, while the lookup accepts any case, as "Set-Cookie" above
        // shows.
        QCOMPARE(nome, nome.toLower());
        setCookies += nome == "set-cookie";
    }
    QCOMPARE(setCookies, 1);
    QCOMPARE(resposta->cabecalho("x-outro"), QByteArray("1"));
    // A null value marks a header that was not sent, as opposed to one sent empty.
    QVERIFY(resposta->cabecalho("x-ausente").isNull());
}

void TesteClienteHttp::qualquerStatusEhResposta() {
    ServidorHttpTeste servidor;
    servidor.responder("/erro", Resposta::json(R"({"erro":"interno"})", 500));
    servidor.responder("/negado", Resposta::texto("sem acesso", "text/plain", 401));
    ClienteHttp cliente;

    const auto erro = executar(cliente, {servidor.url() + "/erro", {}, 0, false});
    QVERIFY(erro);
    // An HTTP error status is not a failure: the server did answer, and the body stays readable.
    QVERIFY(erro->respondeu());
    QCOMPARE(erro->status, 500);
    QCOMPARE(erro->corpo, QString(R"({"erro":"interno"})"));

    const auto negado = executar(cliente, {servidor.url() + "/negado", {}, 0, false});
    QVERIFY(negado);
    QVERIFY(negado->respondeu());
    QCOMPARE(negado->status, 401);
    QCOMPARE(negado->corpo, QString("sem acesso"));

    // No route is registered for this path; the local server answers 404 by itself, and that too
    // counts as a response.
    const auto ausente = executar(cliente, {servidor.url() + "/nada", {}, 0, false});
    QVERIFY(ausente);
    QCOMPARE(ausente->falha, Falha::Nenhuma);
    QCOMPARE(ausente->status, 404);
}

void TesteClienteHttp::redirecionamentoNaoEhSeguido() {
    ServidorHttpTeste servidor;
    // The target lies on the same server, so a followed redirect would show up as a second
    // recorded request. The caller gets the 302 itself, with its cookie.
    servidor.responder("/", Resposta::texto("", "text/html", 302)
                                .comCabecalho("Location", (servidor.url() + "/destino").toUtf8())
                                .comCabecalho("Set-Cookie", "B=1"));
    servidor.responder("/destino", Resposta::texto("chegou"));
    ClienteHttp cliente;

    const auto resposta = executar(cliente, {servidor.url() + "/", {}, 0, false});
    QVERIFY(resposta);
    QCOMPARE(resposta->status, 302);
    QCOMPARE(resposta->cabecalho("set-cookie"), QByteArray("B=1"));
    QCOMPARE(servidor.requisicoes().size(), 1);
}

void TesteClienteHttp::tempoLimiteCobreAPedidoInteiro_data() {
    QTest::addColumn<int>("atrasoMs");
    QTest::addColumn<bool>("semResposta");
    QTest::addColumn<int>("limiteMs");
    QTest::addColumn<Falha>("esperado");

    QTest::newRow("lento") << 2000 << false << 300 << Falha::TempoEsgotado;
    // No delay is needed here: the server takes the request and stays silent, so only the client's
    // limit can end it.
    QTest::newRow("nunca responde") << 0 << true << 300 << Falha::TempoEsgotado;
    QTest::newRow("a tempo") << 50 << false << 2000 << Falha::Nenhuma;
    // The answer comes after 600 ms, twice the limit of the first rows, to show that 0 switches
    // the limit off and does not mean "at once".
    QTest::newRow("sem limite espera") << 600 << false << 0 << Falha::Nenhuma;
}

void TesteClienteHttp::tempoLimiteCobreAPedidoInteiro() {
    QFETCH(int, atrasoMs);
    QFETCH(bool, semResposta);
    QFETCH(int, limiteMs);
    QFETCH(Falha, esperado);

    ServidorHttpTeste servidor;
    Resposta r = Resposta::json("[1]");
    r.atrasoMs = atrasoMs;
    r.semResposta = semResposta;
    servidor.responder("/lento", r);
    ClienteHttp cliente;

    QElapsedTimer relogio;
    relogio.start();
    // The longest delay, 2 s, is below the 5 s that executar waits by default, so an empty result
    // would mean the client itself hung.
    const auto resposta = executar(cliente, {servidor.url() + "/lento", {}, limiteMs, false});
    const qint64 decorrido = relogio.elapsed();
    QVERIFY(resposta);
    QCOMPARE(resposta->falha, esperado);
    // A coarse Qt timer may be off by 5 percent, 15 ms on a limit of 300, which the 20 ms of slack
    // in the lower bound covers.
    if (esperado == Falha::TempoEsgotado) {
        QCOMPARE(resposta->status, 0);
        // Well before the slow answer (2 s) would have come.
        QVERIFY2(decorrido >= limiteMs - 20 && decorrido < 1500,
                 qPrintable(QString::number(decorrido)));
    } else {
        QCOMPARE(resposta->status, 200);
        QCOMPARE(resposta->corpo, QString("[1]"));
    }
}

void TesteClienteHttp::falhaDeConexao() {
    ClienteHttp cliente;
    // The temporary server is used only to get a free port. It is gone at the end of the block, so
    // nothing listens on that address when the request goes out.
    QString semServidor;
    {
        ServidorHttpTeste temporario;
        semServidor = temporario.url();
    }
    const auto recusada = executar(cliente, {semServidor + "/", {}, 2000, false});
    QVERIFY(recusada);
    QCOMPARE(recusada->falha, Falha::Conexao);
    QVERIFY(!recusada->respondeu());

    // Second way to fail: the connection is accepted and then closed without a byte of answer. It
    // is reported with the same kind as a refused one.
    ServidorHttpTeste servidor;
    Resposta fecha;
    fecha.fecharSemResposta = true;
    servidor.responder("/", fecha);
    const auto fechada = executar(cliente, {servidor.url() + "/", {}, 2000, false});
    QVERIFY(fechada);
    QCOMPARE(fechada->falha, Falha::Conexao);
}

// A broken server ends every request in a failure, by the time-out at the latest; a body above
// the bound is refused while it arrives, a declared one before any of it is read.
void TesteClienteHttp::respostasQuebradas_data() {
    QTest::addColumn<Resposta>("resposta");
    QTest::addColumn<qint64>("tamanhoMaximo");
    QTest::addColumn<int>("limiteMs");
    QTest::addColumn<Falha>("esperado");

    const qint64 padrao = lumetra::kTamanhoMaximoCorpo;
    const QByteArray corpo(64 * 1024, 'x');
    // Makes a sound JSON answer of 64 KiB and lets each row spoil one aspect of it, so a row's
    // result can be put down to that aspect alone.
    auto com = [&](auto&& ajustar) {
        Resposta r = Resposta::json(corpo);
        ajustar(r);
        return r;
    };
    // The reset is noticed as it happens and reported as a connection failure, not left to the 400
    // ms limit.
    QTest::newRow("reset no meio do corpo")
        << com([](Resposta& r) { r.resetarNoCorpo = true; }) << padrao << 400 << Falha::Conexao;
    // The whole body arrives, but the client still waits for the 1000 bytes announced on top of
    // it, and nothing but the time limit ends that wait.
    QTest::newRow("Content-Length maior que o corpo, conexão aberta")
        << com([](Resposta& r) { r.comprimentoDeclarado = r.corpo.size() + 1000; }) << padrao << 400
        << Falha::TempoEsgotado;
    // Data keeps arriving every 20 ms, so a limit on silence would not fire; the limit has to
    // count from the start of the request.
    QTest::newRow("corpo gotejando além do tempo")
        << com([](Resposta& r) { r.gotejarMs = 20; }) << padrao << 400 << Falha::TempoEsgotado;
    // Too many header fields have no failure kind of their own here: the request ends by its time
    // limit, as it does for the oversized header line below.
    QTest::newRow("101 campos de cabeçalho") << com([](Resposta& r) {
        for (int i = 0; i < 101; ++i)
            r.comCabecalho("Set-Cookie", "c" + QByteArray::number(i) + "=1");
    }) << padrao << 400 << Falha::TempoEsgotado;
    QTest::newRow("linha de cabeçalho de 100 KiB")
        << com([](Resposta& r) { r.comCabecalho("X-Grande", QByteArray(100 * 1024, 'a')); })
        << padrao << 400 << Falha::TempoEsgotado;

    // The local server writes 100 MB from the test's own thread: a long limit, so that only the
    // bound can end these.
    static const QByteArray cemMb(100 * 1024 * 1024, ' ');
    QTest::newRow("100 MB declarados: recusado antes de ler")
        << Resposta::json(cemMb) << padrao << 30000 << Falha::Excessiva;
    // With no declared length the client cannot refuse at the start; it has to count the bytes as
    // they come in and stop once the bound is passed.
    QTest::newRow("100 MB sem Content-Length: recusado ao passar do limite") << [] {
        Resposta r = Resposta::json(cemMb);
        r.semComprimento = true;
        return r;
    }() << padrao << 30000 << Falha::Excessiva;
    // The bound is inclusive: a body of 65536 bytes passes with a limit of 65536 and is refused
    // with 65535, whether or not its length was declared.
    QTest::newRow("no limite exato")
        << Resposta::json(corpo) << qint64(corpo.size()) << 30000 << Falha::Nenhuma;
    QTest::newRow("um byte além, declarado")
        << Resposta::json(corpo) << qint64(corpo.size() - 1) << 30000 << Falha::Excessiva;
    QTest::newRow("um byte além, sem Content-Length")
        << com([](Resposta& r) { r.semComprimento = true; }) << qint64(corpo.size() - 1)
        << 30000 << Falha::Excessiva;
}

void TesteClienteHttp::respostasQuebradas() {
    QFETCH(Resposta, resposta);
    QFETCH(qint64, tamanhoMaximo);
    QFETCH(int, limiteMs);
    QFETCH(Falha, esperado);

    ServidorHttpTeste servidor;
    servidor.responder("/quebrada", resposta);
    ClienteHttp cliente;
    RequisicaoHttp requisicao{servidor.url() + "/quebrada", {}, limiteMs, false};
    // Set by name after the braces, which leave it out; the other tests run with its default.
    requisicao.tamanhoMaximo = tamanhoMaximo;

    // The outer wait is 10 s longer than the request's own limit, so the client's time-out comes
    // first and an empty result really means that the request never ended.
    const auto r = executar(cliente, requisicao, limiteMs + 10000);
    QVERIFY2(r, "the request never ended");
    QCOMPARE(r->falha, esperado);
    if (esperado == Falha::Nenhuma) {
        QCOMPARE(r->corpoBruto.size(), resposta.corpo.size());
    } else {
        // A failure hands over nothing of what had arrived: no partial body, and status 0 even if
        // a status line was already received.
        QVERIFY(r->corpoBruto.isEmpty());
        QCOMPARE(r->status, 0);
    }
}

void TesteClienteHttp::corpoDecodificadoPeloCharset_data() {
    QTest::addColumn<QByteArray>("contentType");
    QTest::addColumn<QByteArray>("corpo");
    QTest::addColumn<QString>("esperado");

    const QString acao = QStringLiteral("A\u00e7\u00e3o");
    // With no charset each byte is one character: E7 is ç and E3 is ã.
    QTest::newRow("texto sem charset é Latin-1")
        << QByteArray("text/plain") << QByteArray("A\xe7\xe3o") << acao;
    // C3 A7 would be ç in UTF-8 but comes out as the two characters Ã and §: the bytes are not
    // examined to guess the charset.
    QTest::newRow("texto sem charset, bytes UTF-8 lidos como Latin-1")
        << QByteArray("text/plain") << QByteArray("A\xc3\xa7") << QStringLiteral("A\u00c3\u00a7");
    QTest::newRow("JSON sem charset é UTF-8")
        << QByteArray("application/json") << QByteArray("\"A\xc3\xa7\xc3\xa3o\"")
        << QString("\"" + acao + "\"");
    // A charset that is given wins over the UTF-8 default for JSON.
    QTest::newRow("JSON com charset Latin-1")
        << QByteArray("application/json; charset=ISO-8859-1") << QByteArray("\"A\xe7\xe3o\"")
        << QString("\"" + acao + "\"");
    QTest::newRow("texto com charset UTF-8 entre aspas")
        << QByteArray("text/html; charset=\"utf-8\"") << QByteArray("A\xc3\xa7\xc3\xa3o") << acao;
    // Bytes 80, 93 and 94 tell this charset from Latin-1, where they are control codes; here they
    // are the euro sign and the curly quotes.
    QTest::newRow("windows-1252") << QByteArray("text/plain;charset=windows-1252")
                                  << QByteArray("\x80 \x93x\x94 \xe7")
                                  << QStringLiteral("\u20ac \u201cx\u201d \u00e7");
    QTest::newRow("sem Content-Type")
        << QByteArray() << QByteArray("\xe9") << QStringLiteral("\u00e9");
}

void TesteClienteHttp::corpoDecodificadoPeloCharset() {
    QFETCH(QByteArray, contentType);
    QFETCH(QByteArray, corpo);
    QFETCH(QString, esperado);

    ServidorHttpTeste servidor;
    Resposta r;
    r.corpo = corpo;
    // A null type stands for "no header at all", the last row of the table, so the test is isNull
    // and not isEmpty.
    if (!contentType.isNull()) r.cabecalhos = {{"Content-Type", contentType}};
    servidor.responder("/corpo", r);
    ClienteHttp cliente;

    const auto resposta = executar(cliente, {servidor.url() + "/corpo", {}, 0, false});
    QVERIFY(resposta);
    QCOMPARE(resposta->corpoBruto, corpo);
    QCOMPARE(resposta->corpo, esperado);
    // The same pair goes straight through the decoding function as well, so the client and the
    // function cannot drift apart unnoticed.
    QCOMPARE(lumetra::decodificarCorpo(corpo, contentType), esperado);
}

// A request marked as carrying a secret may go out over https or to the machine itself. Over plain
// http to a remote host it is refused, while the same address without the mark is allowed.
void TesteClienteHttp::segredoSoPorHttpsOuLoopback_data() {
    QTest::addColumn<QString>("endereco");
    QTest::addColumn<bool>(
        "viaProxy");  // remote addresses are reached through the local server as a proxy
    QTest::addColumn<bool>("levaSegredo");
    QTest::addColumn<bool>("recusada");

    QTest::newRow("http remoto com segredo")
        << "http://sinais.exemplo.com.br/api" << true << true << true;
    QTest::newRow("http remoto por IP com segredo")
        << "http://192.0.2.7:8080/api" << true << true << true;
    QTest::newRow("http remoto sem segredo")
        << "http://sinais.exemplo.com.br/api" << true << false << false;
    QTest::newRow("https remoto com segredo")
        << "https://sinais.exemplo.com.br/api" << true << true << false;
    // PORTA is replaced in the test, since the server's port is known only once it runs.
    QTest::newRow("loopback IPv4 com segredo")
        << "http://127.0.0.1:PORTA/api" << false << true << false;
    QTest::newRow("localhost com segredo")
        << "http://localhost:PORTA/api" << false << true << false;
}

void TesteClienteHttp::segredoSoPorHttpsOuLoopback() {
    QFETCH(QString, endereco);
    QFETCH(bool, viaProxy);
    QFETCH(bool, levaSegredo);
    QFETCH(bool, recusada);

    ServidorHttpTeste servidor;
    servidor.responder("/api", Resposta::json("[]"));
    // A proxied request names the full remote address or, for a tunnel, host and port, so it need
    // not match the /api route; the default answer covers it.
    servidor.responderPadrao(Resposta::json("[]"));
    // Declared before the client, which receives a pointer to it, so it is destroyed after the
    // client.
    QNetworkAccessManager gerenciador;
    if (viaProxy)
        gerenciador.setProxy(
            QNetworkProxy(QNetworkProxy::HttpProxy, "127.0.0.1", servidor.porta()));
    ClienteHttp cliente(&gerenciador);

    const QByteArray segredo = "chave-super-secreta-123";
    RequisicaoHttp req;
    req.url = QString(endereco).replace("PORTA", QString::number(servidor.porta()));
    req.cabecalhos = {{"X-API-KEY", segredo}};
    req.levaSegredo = levaSegredo;
    req.tempoLimiteMs = 3000;

    // The list is static and may hold lines from an earlier row, which would upset the count
    // below.
    CapturaConsole::linhas().clear();
    std::optional<RespostaHttp> resposta;
    {
        // The block ends the capture before any check runs, so QTest's own messages go to its
        // usual handler again.
        CapturaConsole captura;
        resposta = executar(cliente, req);
    }
    QVERIFY(resposta);
    const QStringList linhas = CapturaConsole::linhas();
    // Holds for each row, sent or refused: the header value must not reach the console.
    for (const QString& linha : linhas) QVERIFY2(!linha.contains(segredo), qPrintable(linha));

    if (recusada) {
        // A refusal happens before any traffic, so the server has seen nothing, and exactly one
        // console line names the host.
        QCOMPARE(resposta->falha, Falha::Recusada);
        QCOMPARE(servidor.requisicoes().size(), 0);
        QCOMPARE(linhas.size(), 1);
        QVERIFY2(linhas.first().contains(QUrl(req.url).host()), qPrintable(linhas.first()));
        return;
    }
    // Only the refusal is ruled out here, because the https row is not expected to complete; the
    // status is checked further down for plain http alone.
    QVERIFY(resposta->falha != Falha::Recusada);
    // Retries for a while, so a request recorded slightly after the client has finished still
    // counts.
    QTRY_COMPARE(servidor.requisicoes().size(), 1);
    const auto& enviada = servidor.requisicoes().first();
    if (req.url.startsWith("https")) {
        // Through a proxy, https opens a tunnel: the request left for the remote host.
        QCOMPARE(enviada.metodo, QByteArray("CONNECT"));
        QVERIFY(enviada.alvo.startsWith("sinais.exemplo.com.br:443"));
    } else {
        QCOMPARE(resposta->status, 200);
        // The header does arrive unchanged where sending is allowed; the rule blocks the whole
        // request and never strips the secret from it.
        QCOMPARE(enviada.cabecalho("x-api-key"), segredo);
    }
}

void TesteClienteHttp::enderecoInvalidoEhRecusado() {
    ClienteHttp cliente;
    // An empty address, one without a scheme, and two schemes other than http and https: each must
    // end as a refusal, with no exception and no endless wait.
    for (const QString& url : {QString(), QString("nada"), QString("file:///etc/passwd"),
                               QString("ftp://127.0.0.1/x")}) {
        // Takes in whatever the client writes about the refusal; the lines are not checked in this
        // test.
        CapturaConsole captura;
        const auto resposta = executar(cliente, {url, {}, 0, false});
        QVERIFY(resposta);
        QCOMPARE(resposta->falha, Falha::Recusada);
    }
}

// Supplies a main with a QCoreApplication but no GUI, enough for the event loop in executar.
QTEST_GUILESS_MAIN(TesteClienteHttp)
#include "teste_cliente_http.moc"
