// lumetra_analise run as a program against the local server: the two-year fixture gives the
// values computed independently by tests/fixtures/analise/referencia.py.

#include <QEventLoop>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <cmath>
#include <nlohmann/json.hpp>

#include "support/servidor_http_teste.h"
#include "unit/apoio_analise_gravada.h"

using lumetra::teste::Resposta;
using lumetra::teste::ServidorHttpTeste;
using J = nlohmann::json;

namespace {

// Each test sets up a local server, lets executar run the tool as a child process whose service
// addresses all point to that server, and then checks the exit code, the JSON on standard output
// or the requests the server recorded. Replies have to be registered before executar is called,
// because the server answers while executar waits in its event loop. Execucao brings the outcome
// back, and its codigo and saida are filled in only when terminou is true. An analysis that ends
// in an error still exits with 0 and prints JSON, while wrong usage exits with 2 and prints
// nothing on standard output.
struct Execucao {
    bool terminou = false;
    int codigo = -1;
    QByteArray saida;
};

// Runs the tool without blocking the event loop, so the server in this process can answer.
Execucao executar(const QStringList& argumentos, const QString& url) {
    // Declared before the process, so the folder outlives it and is removed only when the function
    // returns.
    QTemporaryDir configuracao;  // no lumetra.ini of the user's
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    // Both quote addresses and the cookie address lead to the same server, so its single list of
    // requests shows the order across all of them.
    ambiente.insert("LUMETRA_COTACAO_PRIMARIO_URL", url);
    ambiente.insert("LUMETRA_COTACAO_SECUNDARIO_URL", url);
    ambiente.insert("LUMETRA_COOKIE_URL", url);
    ambiente.insert("XDG_CONFIG_HOME", configuracao.path());
    // Fixes the child's local time zone, so conversions to local time do not vary with the machine
    // running the test.
    ambiente.insert("TZ", "America/Sao_Paulo");

    QProcess processo;
    processo.setProcessEnvironment(ambiente);
    QEventLoop laco;
    QObject::connect(&processo, &QProcess::finished, &laco, &QEventLoop::quit);
    // A program that cannot be started emits errorOccurred but not finished; without this
    // connection the loop would have only the timer to end it.
    QObject::connect(&processo, &QProcess::errorOccurred, &laco, &QEventLoop::quit);
    // Upper limit of 60 s for a child that hangs. With the loop as context object, the timer does
    // nothing once the loop is gone.
    QTimer::singleShot(60000, &laco, &QEventLoop::quit);
    processo.start(QStringLiteral(LUMETRA_ANALISE_BIN), argumentos);
    laco.exec();

    Execucao e;
    // False after the time limit, when the child is still running, and after a crash, when the
    // exit status is not NormalExit.
    e.terminou =
        processo.state() == QProcess::NotRunning && processo.exitStatus() == QProcess::NormalExit;
    if (!e.terminou) {
        processo.kill();
        // Waits for the killed child to be gone before processo is destroyed.
        processo.waitForFinished();
        return e;
    }
    e.codigo = processo.exitCode();
    e.saida = processo.readAllStandardOutput();
    return e;
}

// With exceptions turned off, malformed text gives a discarded value instead of throwing. That
// value is not an object, so the callers' is_object() checks catch it.
J lerJson(const QByteArray& texto) {
    return J::parse(texto.constBegin(), texto.constEnd(), nullptr, false);
}

// Same keys; numbers equal within 1e-9 (the reference computes in exact arithmetic), the rest
// exactly. Returns the first difference, or an empty text.
QString diferenca(const J& obtido, const J& esperado, const QString& caminho = {}) {
    if (esperado.is_object()) {
        if (!obtido.is_object()) return caminho + ": não é objeto";
        // Extra keys are looked for first, since the loop over the expected keys below would never
        // visit them.
        for (auto it = obtido.begin(); it != obtido.end(); ++it)
            if (!esperado.contains(it.key()))
                return caminho + "/" + QString::fromStdString(it.key()) + ": chave a mais";
        for (auto it = esperado.begin(); it != esperado.end(); ++it) {
            const QString sub = caminho + "/" + QString::fromStdString(it.key());
            if (!obtido.contains(it.key())) return sub + ": ausente";
            // Recurses with the path extended by the key, so the message names the exact field, as
            // in "/resumoDividendos/dataUltimoDividendo".
            if (const QString d = diferenca(obtido.at(it.key()), it.value(), sub); !d.isEmpty())
                return d;
        }
        return {};
    }
    if (esperado.is_number() && obtido.is_number()) {
        const double a = obtido.get<double>(), b = esperado.get<double>();
        // The tolerance is relative above 1 and absolute below it: 1e-6 for an expected 1000, 1e-9
        // for an expected 0.5.
        if (std::fabs(a - b) <= 1e-9 * std::max(1.0, std::fabs(b))) return {};
    } else if (obtido == esperado) {
        // An array reaches this comparison whole, so the numbers inside it must be equal without
        // the tolerance.
        return {};
    }
    return caminho + ": " + QString::fromStdString(obtido.dump()) + " em vez de " +
           QString::fromStdString(esperado.dump());
}

}  // namespace

class TesteFerramentaAnalise : public QObject {
    Q_OBJECT

  private slots:
    void graficoDeDoisAnos();
    void analiseQueTerminaEmErro();
    void erroDeUso_data();
    void erroDeUso();
};

void TesteFerramentaAnalise::graficoDeDoisAnos() {
    ServidorHttpTeste servidor;
    lumetra::teste::servirAnalisePetr4(servidor);
    const QByteArray a3 = lumetra::teste::kCookieAnalise;
    const QString grafico = QStringLiteral("/v8/finance/chart/PETR4.SA");

    const Execucao e = executar({QStringLiteral("PETR4.SA")}, servidor.url());
    QVERIFY(e.terminou);
    QCOMPARE(e.codigo, 0);
    const J saida = lerJson(e.saida);
    QVERIFY2(saida.is_object(), e.saida.constData());
    // The fixture must itself parse to an object; the check below reports a bad fixture as such,
    // not as a difference in the tool's output.
    const J esperado = lerJson(ServidorHttpTeste::lerFixture("analise/esperado.json"));
    QVERIFY(esperado.is_object());
    const QString d = diferenca(saida, esperado);
    QVERIFY2(d.isEmpty(), qPrintable(d));

    // One request of each form, in the order of the analysis, the session on the quote.
    QStringList caminhos;
    // The recorded path includes the query string, so the comparison also fixes the parameters and
    // their order.
    for (const auto& r : servidor.requisicoes()) caminhos << r.caminho;
    QCOMPARE(caminhos,
             (QStringList{"/", "/v1/test/getcrumb", "/v1/finance/search?q=PETR4.SA",
                          "/v7/finance/quote?symbols=PETR4.SA&crumb=haT3oykhHqZ",
                          grafico + "?range=2y&interval=1d&events=div",
                          grafico + "?range=2y&interval=1d", grafico + "?range=15d&interval=60m"}));
    // Index 3 is the quote request. The list comparison above has already ended the test if there
    // were fewer requests.
    QCOMPARE(servidor.requisicoes().at(3).cabecalho("cookie"), a3);
}

// A symbol the chart service does not know is a result, not a failure of the program: the message
// goes in "erro" and the other fields keep placeholder values.
void TesteFerramentaAnalise::analiseQueTerminaEmErro() {
    ServidorHttpTeste servidor;
    servidor.responder("/v8/finance/chart/XPTO9.SA?range=2y&interval=1d",
                       Resposta::json(R"({"chart":{"result":null,"error":{"code":"Not Found"}}})"));
    const Execucao e = executar({QStringLiteral("XPTO9.SA")}, servidor.url());
    QVERIFY(e.terminou);
    QCOMPARE(e.codigo, 0);
    const J saida = lerJson(e.saida);
    QVERIFY2(saida.is_object(), e.saida.constData());
    QCOMPARE(QString::fromStdString(saida.at("erro").get<std::string>()),
             QStringLiteral("Ativo não encontrado. Verifique o código ou nome da empresa."));
    // No company name was served, so the symbol takes its place.
    QCOMPARE(saida.at("nomeEmpresa"), J("XPTO9.SA"));
    QCOMPARE(saida.at("conclusaoFundamentalista"), J("Inconclusivo (Dados Indisponíveis)"));
    QCOMPARE(saida.at("corConclusao"), J("#FF94A3B8"));
    QCOMPARE(saida.at("resumoDividendos").at("dataUltimoDividendo"), J("-"));
    // J() is JSON null: the key has to be present and null, because at() throws when it is absent.
    QCOMPARE(saida.at("estocasticoLento"), J());
    QCOMPARE(saida.at("historicoSinal"), J());
}

void TesteFerramentaAnalise::erroDeUso_data() {
    QTest::addColumn<QStringList>("argumentos");
    QTest::newRow("sem símbolo") << QStringList{};
    QTest::newRow("dois símbolos") << QStringList{"PETR4.SA", "VALE3.SA"};
    // An empty string still counts as one argument, so this row needs more than a check on the
    // number of arguments.
    QTest::newRow("símbolo vazio") << QStringList{""};
    QTest::newRow("opção") << QStringList{"--ajuda"};
}

// Arguments are refused before any network use: the server must have recorded no request.
void TesteFerramentaAnalise::erroDeUso() {
    QFETCH(QStringList, argumentos);
    ServidorHttpTeste servidor;
    const Execucao e = executar(argumentos, servidor.url());
    QVERIFY(e.terminou);
    QCOMPARE(e.codigo, 2);
    QVERIFY(e.saida.isEmpty());
    QVERIFY(servidor.requisicoes().isEmpty());
}

// QProcess and the event loops need an application object, but no display.
QTEST_GUILESS_MAIN(TesteFerramentaAnalise)
#include "teste_ferramenta_analise.moc"
