// The scan request against a local server: what is sent, what each answer becomes.

#include <QElapsedTimer>
#include <QEventLoop>
#include <QNetworkInterface>
#include <QProcess>
#include <QTcpServer>
#include <QTest>
#include <QTimer>
#include <memory>
#include <optional>

#include "platform/cliente_http.h"
#include "platform/plataforma.h"
#include "scan/varredura.h"
#include "support/servidor_http_teste.h"

using lumetra::RespostaVarredura;
using lumetra::teste::Resposta;
using lumetra::teste::ServidorHttpTeste;

namespace {

// The value stands out enough that finding it in a console line can only mean the key was written
// there; cleanup() relies on that after each test.
const QString kChave = QStringLiteral("k3y-de-teste-0123456789abcdefXYZ");
const QString kCaminho = QString::fromLatin1(lumetra::kCaminhoVarredura);

// Console lines written while a test runs, to prove the key is never among them.
QStringList& linhasConsole() {
    // A Qt message handler is a plain function and cannot capture state, so the lines live in this
    // static list. It outlasts a single test, which is why init() clears it.
    static QStringList linhas;
    return linhas;
}

// Stores the text and passes nothing on to the handler that was there before, so while it is
// installed these messages do not show in the test's own output.
void guardarLinha(QtMsgType, const QMessageLogContext&, const QString& texto) {
    linhasConsole() << texto;
}

// Runs one scan to its end (the task may also end before the first wait).
std::optional<RespostaVarredura> executar(int tempoLimiteMs = lumetra::kTempoLimiteVarreduraMs) {
    std::optional<RespostaVarredura> fim;
    QEventLoop laco;
    // Declared last and so destroyed first: if the wait gives up, the context goes before the loop
    // and the optional that the callback refers to, and QCoro then no longer calls it.
    QObject contexto;
    QCoro::connect(lumetra::buscarVarredura(tempoLimiteMs), &contexto,
                   [&fim, &laco](RespostaVarredura r) {
                       fim = std::move(r);
                       laco.quit();
                   });
    // A task that ends at once has already called quit(), which has no effect on a loop that is
    // not yet running. Entering exec() then would wait out the whole 20 seconds.
    if (!fim) {
        // Bounds the wait: if the scan never ends, the loop stops after 20 s and the empty
        // optional makes the caller's QVERIFY(r) fail instead of hanging the run.
        QTimer::singleShot(20000, &laco, &QEventLoop::quit);
        laco.exec();
    }
    return fim;
}

}  // namespace

// Lets a Resposta be a column type, as the refused answers need for addColumn and QFETCH.
Q_DECLARE_METATYPE(lumetra::teste::Resposta)

class TesteVarreduraBusca : public QObject {
    Q_OBJECT
  private slots:
    void init();
    void cleanup();

    void requisicaoEnviada();
    void respostaAceita_data();
    void respostaAceita();
    void respostaGzip();
    void respostaRecusada_data();
    void respostaRecusada();
    void tempoEsgotado();
    void semEnderecoNaoEnvia();
    void chaveNaoVaiPorHttpRemoto();

  private:
    void usarEndereco(const QString& url);

    std::unique_ptr<ServidorHttpTeste> _servidor;
    // The platform in place before the test, kept by usarEndereco() and handed back by cleanup().
    lumetra::Plataforma _anterior;
    QtMessageHandler _tratadorAnterior = nullptr;
};

// Replaces the whole platform, not just the address, and keeps the old one. Call it once per test:
// a second call would overwrite _anterior and the original would be lost. A test that needs
// another address changes plataforma().config instead, which cleanup() discards along with the
// rest.
void TesteVarreduraBusca::usarEndereco(const QString& url) {
    lumetra::Plataforma p;
    p.config.varreduraUrl = url;
    p.config.varreduraChave = kChave;
    p.http = std::make_shared<lumetra::ClienteHttp>();
    _anterior = lumetra::trocarPlataforma(std::move(p));
}

// Runs before each data row too. The server must be listening before its url() is read, and the
// list is emptied before the handler goes in, so that it holds this row's lines only.
void TesteVarreduraBusca::init() {
    _servidor = std::make_unique<ServidorHttpTeste>();
    QVERIFY(_servidor->escutando());
    usarEndereco(_servidor->url());
    linhasConsole().clear();
    _tratadorAnterior = qInstallMessageHandler(guardarLinha);
}

void TesteVarreduraBusca::cleanup() {
    // Goes first because a failing check below returns from the function at once; the handler is
    // back in place even then.
    qInstallMessageHandler(_tratadorAnterior);
    // Since this runs after every test and data row, each refused, timed out or accepted answer
    // also checks that its path logs no key.
    for (const QString& linha : linhasConsole()) {
        QVERIFY2(!linha.contains(kChave), qPrintable(linha));
    }
    // The swap returns the test's platform, which is dropped here, so its address is out of use
    // before the server behind it is destroyed.
    lumetra::trocarPlataforma(std::move(_anterior));
    _servidor.reset();
}

void TesteVarreduraBusca::requisicaoEnviada() {
    // An empty object is the smallest body that still counts as a good answer, so this test can
    // look at the request alone.
    _servidor->responder(kCaminho, Resposta::json("{}"));
    const auto r = executar();
    QVERIFY(r && r->ok());

    // Besides ruling out repeats, this guards the at(0) below, which must not run on an empty
    // list.
    QCOMPARE(_servidor->requisicoes().size(), 1);
    const auto& req = _servidor->requisicoes().at(0);
    QCOMPARE(req.metodo, QByteArray("GET"));
    QCOMPARE(req.caminho, kCaminho);
    QCOMPARE(req.cabecalho("X-API-KEY"), kChave.toUtf8());
    QCOMPARE(req.cabecalho("Accept"), QByteArray("application/json"));
    // Looking a header up gives one value and would not reveal a second Accept line, so the raw
    // list is counted. Header names ignore case in HTTP, hence the insensitive comparison.
    int accepts = 0;
    for (const auto& [nome, valor] : req.cabecalhos) {
        if (nome.compare("accept", Qt::CaseInsensitive) == 0) ++accepts;
    }
    QCOMPARE(accepts, 1);
}

// The last column is compared only when the B3 eligible list has an item. In "total with fraction"
// and "no time stamp" its 0.0 is a filler; in "eligible without buy price" it is a real
// expectation.
void TesteVarreduraBusca::respostaAceita_data() {
    QTest::addColumn<QByteArray>("corpo");
    QTest::addColumn<QString>("atualizadoEm");
    QTest::addColumn<int>("totalB3");
    QTest::addColumn<QStringList>("aptasB3");
    QTest::addColumn<QStringList>("observacaoB3");
    QTest::addColumn<int>("totalNasdaq");
    QTest::addColumn<QStringList>("aptasNasdaq");
    QTest::addColumn<QStringList>("observacaoNasdaq");
    QTest::addColumn<double>("comprarEmPrimeiraApta");

    QTest::newRow("full answer") << ServidorHttpTeste::lerFixture("varredura/completa.json")
                                 << "15/12/2026 18:05" << 312 << QStringList{"PETR4.SA", "VALE3.SA"}
                                 << QStringList{"ITUB4.SA"} << 148 << QStringList{"AAPL"}
                                 << QStringList{"MSFT", "NVDA"} << 38.9;
    // A market that is absent reads as a total of 0 with two empty lists, not as an error.
    QTest::newRow("b3 only") << QByteArray(R"({"atualizado_em":"t","b3":{"total_analisado":7,
        "aptas_compra":[{"ticker":"WEGE3.SA","atual":40,"comprar_em":41}]}})")
                             << "t" << 7 << QStringList{"WEGE3.SA"} << QStringList{} << 0
                             << QStringList{} << QStringList{} << 41.0;
    // The fraction is cut, not rounded: 312.9 gives 312, where rounding would give 313.
    QTest::newRow("total with fraction")
        << QByteArray(R"({"b3":{"total_analisado":312.9}})") << "" << 312 << QStringList{}
        << QStringList{} << 0 << QStringList{} << QStringList{} << 0.0;
    QTest::newRow("no time stamp")
        << QByteArray(R"({"nasdaq":{"total_analisado":3,"observacao":[{"ticker":"TSLA"}]}})") << ""
        << 0 << QStringList{} << QStringList{} << 3 << QStringList{} << QStringList{"TSLA"} << 0.0;
    // A missing comprar_em becomes 0.0 and the item stays in the list.
    QTest::newRow("eligible without buy price")
        << QByteArray(R"({"b3":{"aptas_compra":[{"ticker":"BBAS3.SA","atual":27.5}]}})") << "" << 0
        << QStringList{"BBAS3.SA"} << QStringList{} << 0 << QStringList{} << QStringList{} << 0.0;
}

static QStringList tickers(const std::vector<lumetra::ItemVarredura>& itens) {
    QStringList lista;
    for (const auto& item : itens) lista << item.ticker;
    return lista;
}

void TesteVarreduraBusca::respostaAceita() {
    QFETCH(QByteArray, corpo);
    _servidor->responder(kCaminho, Resposta::json(corpo));
    const auto r = executar();
    QVERIFY(r);
    QVERIFY2(r->ok(), qPrintable(r->erro));
    QVERIFY(r->erro.isEmpty());

    // Dereferencing the result relies on the ok() check above, and the reference stays valid
    // because r lives to the end of the function.
    const lumetra::ResultadoVarredura& v = *r->resultado;
    QTEST(v.atualizadoEm, "atualizadoEm");
    QTEST(v.b3.totalAnalisado, "totalB3");
    QTEST(tickers(v.b3.aptas), "aptasB3");
    QTEST(tickers(v.b3.observacao), "observacaoB3");
    QTEST(v.nasdaq.totalAnalisado, "totalNasdaq");
    QTEST(tickers(v.nasdaq.aptas), "aptasNasdaq");
    QTEST(tickers(v.nasdaq.observacao), "observacaoNasdaq");
    // front() on an empty vector is undefined behaviour, so rows without eligible B3 items skip
    // this check.
    if (!v.b3.aptas.empty())
        QTEST(v.b3.aptas.front().comprarEm, "comprarEmPrimeiraApta");
}

// The scan service sends its answer gzipped to a client that accepts it, as Qt's client does
// by itself; the answer is read the same.
void TesteVarreduraBusca::respostaGzip() {
    const QByteArray corpo =
        R"({"atualizado_em":"01/12/2026 18:40","b3":{"total_analisado":2,)"
        R"("aptas_compra":[{"ticker":"PETR4.SA","atual":30.5,"comprar_em":30.1}],"observacao":[]},)"
        R"("nasdaq":{"total_analisado":1,"aptas_compra":[],"observacao":[{"ticker":"AAPL","atual":190}]}})";
    QProcess gzip;
    // With -c the result goes to standard output, and -n leaves the name and time out of the gzip
    // header. The program must be on the PATH, or waitForStarted() fails the test.
    gzip.start(QStringLiteral("gzip"), {QStringLiteral("-cn")});
    QVERIFY(gzip.waitForStarted());
    gzip.write(corpo);
    // gzip reads until end of input; without this it would keep waiting and waitForFinished()
    // would time out.
    gzip.closeWriteChannel();
    QVERIFY(gzip.waitForFinished());
    const QByteArray comprimido = gzip.readAllStandardOutput();
    // These two bytes open every gzip stream. The check makes sure that compressed data is really
    // served, so a failed compression is not mistaken for a reading error.
    QVERIFY(comprimido.startsWith("\x1f\x8b"));
    _servidor->responder(kCaminho,
                         Resposta::json(comprimido).comCabecalho("Content-Encoding", "gzip"));

    const auto r = executar();
    QVERIFY(r);
    QVERIFY2(r->ok(), qPrintable(r->erro));
    QVERIFY(r->resultado->atualizadoEm == "01/12/2026 18:40");
    QCOMPARE(tickers(r->resultado->b3.aptas), QStringList{"PETR4.SA"});
    QCOMPARE(r->resultado->b3.aptas.front().comprarEm, 30.1);
    QCOMPARE(tickers(r->resultado->nasdaq.observacao), QStringList{"AAPL"});
    // The client has to offer gzip by itself; this shows that the compressed answer was one it had
    // asked for.
    QVERIFY(_servidor->requisicoes().at(0).cabecalho("Accept-Encoding").contains("gzip"));
}

// Three outcomes are told apart: an HTTP error status gives a message with its code, an answered
// but unreadable body gives the connection message, and no answer at all gives the unreachable
// service message.
void TesteVarreduraBusca::respostaRecusada_data() {
    QTest::addColumn<Resposta>("resposta");
    QTest::addColumn<QString>("erro");

    const QString conexao = lumetra::mensagemFalhaConexaoVarredura();
    const QByteArray valido = ServidorHttpTeste::lerFixture("varredura/completa.json");
    Resposta fechada;
    fechada.fecharSemResposta = true;

    QTest::newRow("503") << Resposta::texto("Service Unavailable", "text/html", 503)
                         << "Servidor indisponível (Código 503).";
    QTest::newRow("401 with a JSON body")
        << Resposta::json(R"({"erro":"chave"})", 401) << "Servidor indisponível (Código 401).";
    // The body alone would be accepted, so this row shows that the status decides before the
    // content does.
    QTest::newRow("500 with a valid answer")
        << Resposta::json(valido, 500) << "Servidor indisponível (Código 500).";
    QTest::newRow("not JSON") << Resposta::texto("<html>ok</html>", "text/html") << conexao;
    QTest::newRow("empty body") << Resposta::json("") << conexao;
    QTest::newRow("total as text")
        << Resposta::json(R"({"b3":{"total_analisado":"312"}})") << conexao;
    // The first element is good, yet the 42 after it makes the whole answer fail; no partial list
    // is kept.
    QTest::newRow("element not an object")
        << Resposta::json(R"({"nasdaq":{"observacao":[{"ticker":"AAPL"},42]}})") << conexao;
    // Nothing answered: the service is named, not the user's internet.
    QTest::newRow("closed without answer") << fechada << lumetra::mensagemServicoInacessivel();
}

void TesteVarreduraBusca::respostaRecusada() {
    QFETCH(Resposta, resposta);
    _servidor->responder(kCaminho, resposta);
    const auto r = executar();
    QVERIFY(r);
    QVERIFY(!r->ok());
    QTEST(r->erro, "erro");
    // The flag must be set exactly when the message is the unreachable service one. In this table
    // that is the closed connection row; for the others both sides are false.
    QCOMPARE(r->semConexao, r->erro == lumetra::mensagemServicoInacessivel());
}

void TesteVarreduraBusca::tempoEsgotado() {
    Resposta muda;
    muda.semResposta = true;
    _servidor->responder(kCaminho, muda);

    QElapsedTimer relogio;
    relogio.start();
    const auto r = executar(300);
    QVERIFY(r);
    QCOMPARE(r->erro, lumetra::mensagemServicoInacessivel());
    QVERIFY(r->semConexao);
    // The lower bound sits a little under the 300 ms limit, so a timer firing slightly early
    // passes but an immediate failure does not. The upper bound is far below the 20 s guard in
    // executar(), so that guard cannot pass for the time limit.
    QVERIFY2(relogio.elapsed() >= 250, qPrintable(QString::number(relogio.elapsed())));
    QVERIFY2(relogio.elapsed() < 5000, qPrintable(QString::number(relogio.elapsed())));
    // One request shows both that the server was reached and that the time limit is not followed
    // by another try.
    QCOMPARE(_servidor->requisicoes().size(), 1);
}

void TesteVarreduraBusca::semEnderecoNaoEnvia() {
    _servidor->responder(kCaminho, Resposta::json("{}"));
    // Changes the live configuration after init() has filled it in; the server stays up, so a
    // request sent anyway would be recorded.
    lumetra::plataforma().config.varreduraUrl.clear();

    const auto r = executar();
    QVERIFY(r);
    QCOMPARE(r->erro, lumetra::mensagemFalhaConexaoVarredura());
    // Runs the event loop a little longer, so that a request sent late has time to arrive before
    // its absence is checked.
    QTest::qWait(100);
    QVERIFY(_servidor->requisicoes().isEmpty());
    // Exactly one line is expected, and it names the setting that is empty; an extra message of
    // any kind fails the test.
    QCOMPARE(linhasConsole().size(), 1);
    QVERIFY(linhasConsole().at(0).contains("varredura_url"));
}

// The key goes to loopback or over https only: plain http to this machine's own network
// address must not even connect.
void TesteVarreduraBusca::chaveNaoVaiPorHttpRemoto() {
    QHostAddress externo;
    for (const QHostAddress& a : QNetworkInterface::allAddresses()) {
        if (!a.isLoopback() && a.protocol() == QAbstractSocket::IPv4Protocol) {
            externo = a;
            break;
        }
    }
    if (externo.isNull()) QSKIP("no non-loopback IPv4 address on this machine");

    QTcpServer ouvinte;
    // Listening on every IPv4 address includes the one chosen above, so a connection attempt would
    // succeed. A count of zero then means that none was made, not that it failed.
    QVERIFY(ouvinte.listen(QHostAddress::AnyIPv4));
    // Connections are counted, not requests: even opening a socket without sending anything would
    // fail the test.
    int conexoes = 0;
    connect(&ouvinte, &QTcpServer::newConnection, this, [&conexoes] { ++conexoes; });
    lumetra::plataforma().config.varreduraUrl =
        QStringLiteral("http://%1:%2").arg(externo.toString()).arg(ouvinte.serverPort());

    const auto r = executar(2000);
    QVERIFY(r);
    QCOMPARE(r->erro, lumetra::mensagemFalhaConexaoVarredura());
    QTest::qWait(100);
    QCOMPARE(conexoes, 0);
}

QTEST_GUILESS_MAIN(TesteVarreduraBusca)
#include "teste_varredura_busca.moc"
