// lumetra_varredura run as a program: the application's scan client gets the computed lists
// from it (the entry price equal to what lumetra_analise prints), --uma-vez, the key and
// listening rules, TLS, and a key that never shows in its output.

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProcess>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QtTest>

#include "apoio_servico.h"
#include "programa_servico.h"
#include "scan/varredura.h"

using lumetra::teste::AmbienteCotacoes;
using lumetra::teste::ServidorHttpTeste;
using J = nlohmann::json;

namespace {

// The tests hand this key to the client side without giving it to Programa, so it has to be the
// key Programa starts the service with. The same bytes are then searched for in the program's
// output.
const QByteArray kChave = lumetra::teste::kChaveTeste;
using lumetra::teste::Programa;

// What lumetra_analise prints for a symbol against the same quote hosts.
J analisar(const QString& simbolo, const QString& url) {
    // The tool inherits this process's environment with the three quote addresses replaced, so its
    // price requests go to the test server.
    QProcess processo;
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    for (const char* v :
         {"LUMETRA_COTACAO_PRIMARIO_URL", "LUMETRA_COTACAO_SECUNDARIO_URL", "LUMETRA_COOKIE_URL"})
        ambiente.insert(v, url);
    processo.setProcessEnvironment(ambiente);
    processo.start(QStringLiteral(LUMETRA_ANALISE_BIN), {simbolo});
    // Waits in 20 ms turns of the event loop, for at most 60 s. The quote server answers on this
    // thread, so a blocking waitForFinished would leave the tool's requests unanswered.
    QElapsedTimer t;
    t.start();
    while (processo.state() != QProcess::NotRunning && t.elapsed() < 60000) QTest::qWait(20);
    const QByteArray saida = processo.readAllStandardOutput();
    // Exceptions are off: empty or cut-off output, as after a timeout, gives a discarded value,
    // which the caller must rule out with is_object() before using at().
    return J::parse(saida.constBegin(), saida.constEnd(), nullptr, false);
}

}  // namespace

// Each test starts the real program in a temporary folder of its own and judges it from outside,
// by its standard output, standard error, exit code and HTTP answers. No state passes from one
// test to another except through the global client configuration that clienteDaAplicacao sets.
class TesteServicoPrograma : public QObject {
    Q_OBJECT

  private slots:
    void clienteDaAplicacao();
    void umaVez();
    void escutaForaDoLoopback_data();
    void escutaForaDoLoopback();
    void tls();
    void listasDaDemo();
};

void TesteServicoPrograma::clienteDaAplicacao() {
    ServidorHttpTeste quotes;
    lumetra::teste::servirUniversoPequeno(quotes);
    // The analysis tool also asks for the session and the company data; they may fail.
    QTemporaryDir pasta;
    Programa programa(quotes.url(), pasta);
    programa.iniciar();
    // The answer is fetched once, without a retry, so both lists must be complete by now. Waiting
    // for the nasdaq line relies on b3 being done before it.
    QVERIFY2(
        programa.aguardar([&] { return programa.erros().contains("Varredura nasdaq concluída"); }),
        programa.erros().constData());
    const QString url = programa.endereco();
    QVERIFY(url.startsWith("http://127.0.0.1:"));

    // The application's client, configured as the application would be.
    AmbienteCotacoes ambiente(quotes);
    lumetra::plataforma().config.varreduraUrl = url;
    lumetra::plataforma().config.varreduraChave = QString::fromLatin1(kChave);
    const auto resposta = lumetra::teste::aguardar(lumetra::buscarVarredura());
    QVERIFY(resposta && resposta->ok());
    const lumetra::ResultadoVarredura& r = *resposta->resultado;
    // While a scan runs this text is a progress line such as "Varredura em andamento: 1 de 3"; a
    // finished scan has its time here instead.
    QVERIFY(!r.atualizadoEm.startsWith("Varredura"));
    // The total counts the symbols that were analysed, not those in the universe: B3 has three
    // symbols here, one is analysed, and that one is eligible.
    QCOMPARE(r.b3.totalAnalisado, 1);
    QCOMPARE(r.b3.aptas.size(), size_t(1));
    QCOMPARE(r.b3.aptas[0].ticker, QString("PETR4.SA"));
    QCOMPARE(r.nasdaq.totalAnalisado, 3);
    QCOMPARE(r.nasdaq.observacao.size(), size_t(2));

    // The eligible share opens on the detail screen with the same price and entry price.
    const J analise = analisar("PETR4.SA", quotes.url());
    QVERIFY(analise.is_object());
    QCOMPARE(analise.at("aptaCompra").get<bool>(), true);
    // The two numbers come from separate processes. QCOMPARE on doubles allows a relative
    // difference of about 1e-12, enough for rounding but far too little to hide a price that is
    // off by a cent.
    QCOMPARE(r.b3.aptas[0].comprarEm, analise.at("precoReferencia").get<double>());
    QCOMPARE(r.b3.aptas[0].atual, analise.at("precoAtual").get<double>());

    // A wrong key is refused.
    lumetra::plataforma().config.varreduraChave = QStringLiteral("errada");
    const auto recusada = lumetra::teste::aguardar(lumetra::buscarVarredura());
    // A refusal is still a response: the optional is set and ok() is false, with the HTTP status
    // in the error text. The key was changed without restarting anything, so the client has to
    // read it at each call.
    QVERIFY(recusada && !recusada->ok());
    QCOMPARE(recusada->erro, QString("Servidor indisponível (Código 401)."));

    // Comes last so that the output searched covers start-up, the scan, an accepted request and a
    // refused one.
    QVERIFY(!programa.saida().contains(kChave));
    QVERIFY(!programa.erros().contains(kChave));
}

void TesteServicoPrograma::umaVez() {
    ServidorHttpTeste quotes;
    lumetra::teste::servirUniversoPequeno(quotes);
    QTemporaryDir pasta;
    Programa programa(quotes.url(), pasta);
    programa.iniciar({"--uma-vez"});
    QVERIFY(programa.terminar());
    QCOMPARE(programa.processo().exitCode(), 0);
    // The whole of standard output has to parse as one JSON document, so the scan's log lines must
    // stay on standard error.
    const J r = J::parse(programa.saida().toStdString(), nullptr, false);
    QVERIFY2(r.is_object(), programa.saida().constData());
    QCOMPARE(r.at("b3").at("aptas_compra").size(), size_t(1));
    QCOMPARE(r.at("nasdaq").at("total_analisado").get<int>(), 3);
    // Two of the three symbols were not analysed, and the scan still counts as complete with exit
    // code 0.
    QVERIFY(programa.erros().contains("Varredura b3 concluída: 3 símbolos, 1 analisados, 1 aptas"));

    // With the quote service gone the scan is dropped: exit code 1, and the answer printed is
    // still the stored one.
    Programa semCotacoes(QStringLiteral("http://127.0.0.1:9"), pasta);
    semCotacoes.iniciar({"--uma-vez"});
    QVERIFY(semCotacoes.terminar());
    QCOMPARE(semCotacoes.processo().exitCode(), 1);
    // Works because both runs share pasta, where the first left its scan. The whole answer is
    // compared, so a dropped scan must not alter any part of what is stored.
    QCOMPARE(J::parse(semCotacoes.saida().toStdString(), nullptr, false), r);
    QVERIFY(semCotacoes.erros().contains("Varredura nasdaq descartada"));
}

// In each row, escuta tells whether the program should get as far as listening, and mensagem is
// text that standard error must contain in either case.
void TesteServicoPrograma::escutaForaDoLoopback_data() {
    QTest::addColumn<QString>("endereco");
    QTest::addColumn<QStringList>("argumentos");
    QTest::addColumn<QString>("chave");
    QTest::addColumn<bool>("escuta");
    QTest::addColumn<QByteArray>("mensagem");

    const QString k = QString::fromLatin1(kChave);
    QTest::newRow("fora do loopback sem TLS")
        << "0.0.0.0" << QStringList{} << k << false << QByteArray("exige TLS");
    QTest::newRow("--sem-tls avisa") << "0.0.0.0" << QStringList{"--sem-tls"} << k << true
                                     << QByteArray("AVISO: servindo sem TLS");
    // Keeps the loopback address, which needs no TLS, so that the missing key is the one reason to
    // refuse.
    QTest::newRow("sem chave") << "127.0.0.1" << QStringList{} << QString() << false
                               << QByteArray("Configure a chave");
    // TLS is not set up here either, but the message has to name the bad address.
    QTest::newRow("endereço inválido")
        << "nao-e-ip" << QStringList{} << k << false << QByteArray("Endereço inválido");
}

void TesteServicoPrograma::escutaForaDoLoopback() {
    QFETCH(QString, endereco);
    QFETCH(QStringList, argumentos);
    QFETCH(QString, chave);
    QFETCH(bool, escuta);
    QFETCH(QByteArray, mensagem);

    QTemporaryDir pasta;
    // The quote service never answers: only the start-up matters here.
    Programa programa(QStringLiteral("http://127.0.0.1:9"), pasta);
    programa.definir("LUMETRA_VARREDURA_ENDERECO", endereco);
    programa.definir("LUMETRA_VARREDURA_CHAVE", chave);
    programa.iniciar(argumentos);
    if (escuta) {
        // A printed address is the sign that the program is listening; no request is sent.
        QVERIFY(programa.aguardar([&] { return !programa.endereco().isEmpty(); }));
        QVERIFY(programa.endereco().startsWith("http://0.0.0.0:"));
    } else {
        QVERIFY(programa.terminar());
        // Exit code 2 stands for refused settings, apart from the 1 that a dropped scan gives in
        // umaVez.
        QCOMPARE(programa.processo().exitCode(), 2);
        QVERIFY(programa.saida().isEmpty());
    }
    QVERIFY2(programa.erros().contains(mensagem), programa.erros().constData());
    // The row without a key is left out because contains() is true for an empty array, which would
    // fail the check.
    if (!chave.isEmpty()) QVERIFY(!programa.erros().contains(chave.toLatin1()));
}

void TesteServicoPrograma::tls() {
    QTemporaryDir pasta;
    Programa programa(QStringLiteral("http://127.0.0.1:9"), pasta);
    const QString fixtures = QStringLiteral(LUMETRA_FIXTURES_DIR "/servico/");
    // With a certificate and its private key set, the program serves HTTPS even on loopback, and
    // the address it prints must say so.
    programa.definir("LUMETRA_VARREDURA_CERTIFICADO", fixtures + "tls_teste.crt");
    programa.definir("LUMETRA_VARREDURA_CHAVE_PRIVADA", fixtures + "tls_teste.key");
    programa.iniciar();
    QVERIFY(programa.aguardar([&] { return !programa.endereco().isEmpty(); }));
    const QString url = programa.endereco();
    QVERIFY2(url.startsWith("https://127.0.0.1:"), qPrintable(url));

    // A client that trusts the test certificate gets the answer over TLS.
    QNetworkAccessManager nam;
    QNetworkRequest requisicao(QUrl(url + "/api_app/api_sinais.php"));
    QSslConfiguration ssl = QSslConfiguration::defaultConfiguration();
    // Trust is added to a copy of the default configuration and applies to this request alone. No
    // TLS error is ignored, so NoError below also means that the certificate passed verification.
    ssl.addCaCertificates(fixtures + "tls_teste.crt");
    requisicao.setSslConfiguration(ssl);
    requisicao.setRawHeader("X-API-KEY", kChave);
    // Declared after nam and so destroyed before it; nam is the reply's parent and would otherwise
    // delete it first, leaving this pointer to delete it again.
    std::unique_ptr<QNetworkReply> resposta(nam.get(requisicao));
    QTRY_VERIFY_WITH_TIMEOUT(resposta->isFinished(), 20000);
    QCOMPARE(resposta->error(), QNetworkReply::NoError);
    QCOMPARE(resposta->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 200);
    const J corpo = J::parse(resposta->readAll().toStdString(), nullptr, false);
    // Checks the shape alone: with no quote service and a new folder there are no computed lists
    // to compare.
    QVERIFY(corpo.is_object() && corpo.contains("b3"));

    // Plain HTTP on the TLS port gets nothing.
    QNetworkReply* simples = nam.get(
        QNetworkRequest(QUrl(QString(url).replace("https", "http") + "/api_app/api_sinais.php")));
    QTRY_VERIFY_WITH_TIMEOUT(simples->isFinished(), 20000);
    QVERIFY(simples->error() != QNetworkReply::NoError);
    // A failing check above returns before this line; the reply is then freed by nam, its parent.
    delete simples;
}

// The demo's quote fixtures, scanned by the service, give the lists the demo was made to show,
// with the entry prices the detail screen computes (the demo's own check holds its fixed scan
// answer to those prices).
void TesteServicoPrograma::listasDaDemo() {
#ifndef LUMETRA_PYTHON
    QSKIP("no Python 3 for the demo server");
#else
    const QString demo = QStringLiteral(LUMETRA_DEMO_DIR);
    QProcess servidor;
    QProcessEnvironment ambienteDemo = QProcessEnvironment::systemEnvironment();
    ambienteDemo.insert("LUMETRA_DEMO_CHAVE", "demo");
    servidor.setProcessEnvironment(ambienteDemo);
    // Port 0 lets the system pick a free port, so the address is known only from the first line
    // the server prints. canReadLine() holds back the read until that line is whole.
    servidor.start(QStringLiteral(LUMETRA_PYTHON), {demo + "/servidor_demo.py", "--porta", "0"});
    QVERIFY(servidor.waitForStarted());
    QTRY_VERIFY_WITH_TIMEOUT(servidor.canReadLine(), 20000);
    const QString url = QString::fromUtf8(servidor.readLine()).trimmed();

    QTemporaryDir pasta;
    QStringList b3, nasdaq;
    const QDir cotacoes(demo + "/fixtures/cotacoes");
    for (const QString& acao : cotacoes.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        // A folder without a daily chart would count in the universe but could not be analysed,
        // breaking the total checked below. The suffix picks the market: PETR4.SA goes to b3, AAPL
        // to nasdaq.
        if (!QFile::exists(cotacoes.filePath(acao + "/diario.json"))) continue;
        (acao.endsWith(".SA") ? b3 : nasdaq).append(acao);
    }
    // A moved or empty fixture folder would otherwise leave nothing to compare.
    QVERIFY(!b3.isEmpty() && !nasdaq.isEmpty());
    lumetra::teste::escreverArquivo(pasta.filePath("demo_b3.txt"), b3.join('\n').toUtf8());
    lumetra::teste::escreverArquivo(pasta.filePath("demo_nasdaq.txt"), nasdaq.join('\n').toUtf8());
    Programa programa(url, pasta);
    programa.definir("LUMETRA_VARREDURA_UNIVERSO_B3", pasta.filePath("demo_b3.txt"));
    programa.definir("LUMETRA_VARREDURA_UNIVERSO_NASDAQ", pasta.filePath("demo_nasdaq.txt"));
    programa.iniciar({"--uma-vez"});
    // The result is kept and checked after the demo server is stopped, because a failing QVERIFY
    // returns from the function at once.
    const bool terminou = programa.terminar();
    servidor.kill();
    servidor.waitForFinished();
    QVERIFY(terminou);
    QCOMPARE(programa.processo().exitCode(), 0);
    const J obtido = J::parse(programa.saida().toStdString(), nullptr, false);
    QVERIFY2(obtido.is_object(), programa.erros().constData());

    QFile arquivo(demo + "/fixtures/varredura/sinais.json");
    QVERIFY(arquivo.open(QIODevice::ReadOnly));
    const J prometido = J::parse(arquivo.readAll().toStdString());
    // Keying by ticker sorts both sides alike, so the comparison covers which shares are listed
    // and their prices, not the order of the lists.
    const auto porTicker = [](const J& lista) {
        std::map<std::string, J> m;
        for (const auto& item : lista) m[item.at("ticker")] = item;
        return m;
    };
    for (const auto& [mercado, universo] : {std::pair{"b3", b3}, std::pair{"nasdaq", nasdaq}}) {
        const J& bloco = obtido.at(mercado);
        QCOMPARE(bloco.at("total_analisado").get<int>(), int(universo.size()));
        for (const char* lista : {"aptas_compra", "observacao"}) {
            const auto calculados = porTicker(bloco.at(lista));
            const auto esperados = porTicker(prometido.at(mercado).at(lista));
            QStringList a, b;
            for (const auto& [t, _] : calculados) a.append(QString::fromStdString(t));
            for (const auto& [t, _] : esperados) b.append(QString::fromStdString(t));
            // Equal names are required first, so that calculados.at(t) below finds every ticker
            // and cannot throw.
            QCOMPARE(a, b);
            for (const auto& [t, item] : esperados) {
                QCOMPARE(calculados.at(t).at("atual").get<double>(),
                         item.at("atual").get<double>());
                // The entry price is compared just for the items whose expected entry has one.
                if (item.contains("comprar_em"))
                    QCOMPARE(calculados.at(t).at("comprar_em").get<double>(),
                             item.at("comprar_em").get<double>());
            }
        }
    }
#endif
}

// Runs the tests under a QCoreApplication: the event loop that the processes and the network need,
// without a display.
QTEST_GUILESS_MAIN(TesteServicoPrograma)
#include "teste_servico_programa.moc"
