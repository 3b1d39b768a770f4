// The scan service against the local server as the quote service: the lists of a small
// universe, the HTTP side (key, paths, methods), progress of a first scan, the stored scan after
// a restart, a dropped scan that keeps the previous one, retries with back-off, and the bounds
// on concurrency and rate.

#include <QElapsedTimer>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSignalSpy>
#include <QtTest>

#include "apoio_servico.h"
#include "platform/armazenamento.h"
#include "scan/repositorio_varredura.h"
#include "servico.h"
#include "servidor_sinais.h"

using namespace lumetra;
using namespace lumetra::servico;
using lumetra::teste::AmbienteCotacoes;
using lumetra::teste::Resposta;
using lumetra::teste::ServidorHttpTeste;
using J = nlohmann::json;

namespace {

// Values lumetra_analise prints for PETR4.SA on the two-year fixture (tests/fixtures/analise).
J esperadoPetr4() {
    return J::parse(ServidorHttpTeste::lerFixture("analise/esperado.json").toStdString());
}

J lerResposta(const QByteArray& corpo) {
    return J::parse(corpo.constBegin(), corpo.constEnd(), nullptr, false);
}

QStringList tickers(const J& lista) {
    QStringList t;
    for (const auto& item : lista) t.append(QString::fromStdString(item.at("ticker")));
    return t;
}

struct Obtido {
    int status = 0;
    QByteArray corpo;
    QByteArray tipo;
    QByteArray permitido;
    QHash<QByteArray, QByteArray> cabecalhos;  // names in lower case
};

// One request of any method to the service, waited for in a local event loop. An
// Accept-Encoding among `extras` turns off Qt's own decoding, so the body comes as sent.
Obtido pedir(const QByteArray& metodo, const QString& url, const QByteArray& chave,
             const QList<QPair<QByteArray, QByteArray>>& extras = {}) {
    QNetworkAccessManager nam;
    QNetworkRequest requisicao{QUrl(url)};
    if (!chave.isNull()) requisicao.setRawHeader("X-API-KEY", chave);
    for (const auto& [nome, valor] : extras) requisicao.setRawHeader(nome, valor);
    std::unique_ptr<QNetworkReply> resposta(nam.sendCustomRequest(requisicao, metodo));
    QEventLoop laco;
    QObject::connect(resposta.get(), &QNetworkReply::finished, &laco, &QEventLoop::quit);
    QTimer::singleShot(10000, &laco, &QEventLoop::quit);
    if (!resposta->isFinished()) laco.exec();
    Obtido o;
    o.status = resposta->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    o.corpo = resposta->readAll();
    o.tipo = resposta->rawHeader("Content-Type");
    o.permitido = resposta->rawHeader("Allow");
    for (const auto& [nome, valor] : resposta->rawHeaderPairs())
        o.cabecalhos[nome.toLower()] = valor;
    return o;
}

// Every request the server gets, with the time since `relogio` started.
struct Chegadas {
    QElapsedTimer relogio;
    QList<QPair<QString, qint64>> lista;

    explicit Chegadas(ServidorHttpTeste& servidor) {
        relogio.start();
        QObject::connect(&servidor, &ServidorHttpTeste::requisicaoRecebida, &servidor,
                         [this](const lumetra::teste::Requisicao& r) {
                             lista.append({r.caminho, relogio.elapsed()});
                         });
    }
    QList<qint64> de(const QString& caminho) const {
        QList<qint64> tempos;
        for (const auto& [c, t] : lista)
            if (c == caminho) tempos.append(t);
        return tempos;
    }
};

const QDateTime kAgora(QDate(2026, 12, 1), QTime(12, 0), Qt::UTC);

}  // namespace

class TesteServico : public QObject {
    Q_OBJECT

  private slots:
    void universoPequeno();
    void acesso_data();
    void acesso();
    void respostaParaCaches();
    void andamentoDaPrimeiraVarredura();
    void reinicioServeVarreduraGravada();
    void varreduraGravadaIlegivel();
    void varreduraDescartadaMantemAnterior();
    void repeticaoComEspera();
    void concorrenciaLimitada_data();
    void concorrenciaLimitada();
    void taxaLimitada();
};

void TesteServico::universoPequeno() {
    ServidorHttpTeste quotes;
    lumetra::teste::servirUniversoPequeno(quotes);
    AmbienteCotacoes ambiente(quotes);
    ambiente.relogio().agora = kAgora;
    QTemporaryDir pasta;
    Servico servico(lumetra::teste::configuracaoTeste(pasta));
    QSignalSpy terminadas(&servico, &Servico::varreduraTerminada);

    const auto completa = lumetra::teste::aguardar(servico.varrerUmaVez());
    QVERIFY(completa && *completa);
    QCOMPARE(terminadas.size(), 2);

    const J r = lerResposta(servico.resposta());
    QCOMPARE(QString::fromStdString(r.at("atualizado_em")), QString("01/12/2026 09:00"));
    // B3: PETR4.SA eligible at the engine's entry price; the short and the unknown symbols are
    // not analysed.
    const J& b3 = r.at("b3");
    QCOMPARE(b3.at("total_analisado").get<int>(), 1);
    QCOMPARE(tickers(b3.at("aptas_compra")), QStringList{"PETR4.SA"});
    QCOMPARE(tickers(b3.at("observacao")), QStringList{});
    const J esperado = esperadoPetr4();
    const J& petr4 = b3.at("aptas_compra")[0];
    QCOMPARE(petr4.at("comprar_em").get<double>(), esperado.at("precoReferencia").get<double>());
    QCOMPARE(petr4.at("atual").get<double>(), esperado.at("precoAtual").get<double>());
    QVERIFY(petr4.at("variacao_dia").is_number());
    // NASDAQ: two rising shares to watch, the faster one first; the falling one only counts.
    const J& nasdaq = r.at("nasdaq");
    QCOMPARE(nasdaq.at("total_analisado").get<int>(), 3);
    QCOMPARE(tickers(nasdaq.at("aptas_compra")), QStringList{});
    QCOMPARE(tickers(nasdaq.at("observacao")), (QStringList{"AAPL", "MSFT"}));
    const J& aapl = nasdaq.at("observacao")[0];
    QCOMPARE(aapl.at("atual").get<double>(), 100.0 * std::pow(1.004, 299));
    QCOMPARE(aapl.at("variacao_dia").get<double>(), 0.4);
    QVERIFY(!aapl.contains("comprar_em"));

    // The hourly chart is asked only for the eligible share; nothing is asked twice.
    QCOMPARE(quotes.requisicoesPara("/v8/finance/chart/PETR4.SA").size(), 2);
    for (const char* s : {"CURTA3.SA", "SUMIU3.SA", "AAPL", "MSFT", "INTC"})
        QCOMPARE(quotes.requisicoesPara(QStringLiteral("/v8/finance/chart/") + s).size(), 1);
}

void TesteServico::acesso_data() {
    QTest::addColumn<QByteArray>("metodo");
    QTest::addColumn<QString>("caminho");
    QTest::addColumn<QByteArray>("chave");
    QTest::addColumn<int>("status");

    const QByteArray certa = lumetra::teste::kChaveTeste;
    const QString sinais = kCaminhoSinais;
    QTest::newRow("chave certa") << QByteArray("GET") << sinais << certa << 200;
    QTest::newRow("com query") << QByteArray("GET") << sinais + "?x=1" << certa << 200;
    QTest::newRow("sem chave") << QByteArray("GET") << sinais << QByteArray() << 401;
    QTest::newRow("chave vazia") << QByteArray("GET") << sinais << QByteArray("") << 401;
    QTest::newRow("chave errada") << QByteArray("GET") << sinais
                                  << QByteArray(certa).replace(0, 1, "d") << 401;
    QTest::newRow("chave com sobra") << QByteArray("GET") << sinais << certa + "0" << 401;
    QTest::newRow("outro caminho")
        << QByteArray("GET") << QString("/api_app/outro.php") << certa << 404;
    QTest::newRow("raiz") << QByteArray("GET") << QString("/") << certa << 404;
    QTest::newRow("POST") << QByteArray("POST") << sinais << certa << 405;
    QTest::newRow("HEAD") << QByteArray("HEAD") << sinais << certa << 200;
    QTest::newRow("DELETE sem chave") << QByteArray("DELETE") << sinais << QByteArray() << 405;
}

void TesteServico::acesso() {
    QFETCH(QByteArray, metodo);
    QFETCH(QString, caminho);
    QFETCH(QByteArray, chave);
    QFETCH(int, status);

    AmbienteCotacoes ambiente(QStringLiteral("http://127.0.0.1:9"));
    QTemporaryDir pasta;
    Servico servico(lumetra::teste::configuracaoTeste(pasta));
    const quint16 porta = servico.servidor()->listen(QHostAddress::LocalHost, 0);
    QVERIFY(porta != 0);

    const Obtido o =
        pedir(metodo, QStringLiteral("http://127.0.0.1:%1%2").arg(porta).arg(caminho), chave);
    QCOMPARE(o.status, status);
    if (metodo == "HEAD") return;
    QCOMPARE(o.tipo, QByteArray("application/json; charset=utf-8"));
    const J corpo = lerResposta(o.corpo);
    QVERIFY(corpo.is_object());
    if (status == 200) {
        QCOMPARE(o.corpo, servico.resposta());
        QVERIFY(corpo.contains("b3") && corpo.contains("nasdaq"));
    } else {
        // Only an error text: no lists, no key.
        QCOMPARE(corpo.size(), size_t(1));
        QVERIFY(corpo.contains("erro"));
        QVERIFY(!o.corpo.contains(lumetra::teste::kChaveTeste));
    }
    if (status == 405) QCOMPARE(o.permitido, QByteArray("GET, HEAD"));
}

// The served answer as caches see it: gzip when asked, kept until the next scheduled scan, 304
// for a client that holds it.
void TesteServico::respostaParaCaches() {
    ServidorHttpTeste quotes;
    lumetra::teste::servirUniversoPequeno(quotes);
    AmbienteCotacoes ambiente(quotes);
    ambiente.relogio().agora = kAgora;  // 09:00 in São Paulo
    QTemporaryDir pasta;
    auto config = lumetra::teste::configuracaoTeste(pasta);
    config.horaB3 = QTime(9, 20);
    Servico servico(config);
    QVERIFY(*lumetra::teste::aguardar(servico.varrerUmaVez()));
    const quint16 porta = servico.servidor()->listen(QHostAddress::LocalHost, 0);
    const QString url = QStringLiteral("http://127.0.0.1:%1%2").arg(porta).arg(kCaminhoSinais);
    const QByteArray chave = lumetra::teste::kChaveTeste;

    const Obtido gz = pedir("GET", url, chave, {{"Accept-Encoding", "gzip"}});
    QCOMPARE(gz.status, 200);
    QCOMPARE(gz.cabecalhos.value("content-encoding"), QByteArray("gzip"));
    QCOMPARE(lumetra::teste::descomprimirGzip(gz.corpo), servico.resposta());
    QCOMPARE(gz.cabecalhos.value("last-modified"), QByteArray("Tue, 01 Dec 2026 12:00:00 GMT"));
    QCOMPARE(gz.cabecalhos.value("vary"), QByteArray("X-API-KEY, Accept-Encoding"));
    // B3's scan at 09:20 is twenty minutes away (less the moments this test took).
    const QByteArray cacheControl = gz.cabecalhos.value("cache-control");
    const int maxAge = cacheControl.mid(8, cacheControl.indexOf(',') - 8).toInt();
    QVERIFY2(maxAge > 1100 && maxAge <= 1200, cacheControl.constData());

    const Obtido mesma =
        pedir("GET", url, chave,
              {{"Accept-Encoding", "gzip"}, {"If-None-Match", gz.cabecalhos.value("etag")}});
    QCOMPARE(mesma.status, 304);
    QVERIFY(mesma.corpo.isEmpty());
    const Obtido simples = pedir("GET", url, chave, {{"Accept-Encoding", "identity"}});
    QCOMPARE(simples.corpo, servico.resposta());
    QVERIFY(simples.cabecalhos.value("etag") != gz.cabecalhos.value("etag"));
}

void TesteServico::andamentoDaPrimeiraVarredura() {
    ServidorHttpTeste quotes;
    quotes.responderPadrao(lumetra::teste::graficoGeometrico(1.004));
    AmbienteCotacoes ambiente(quotes);
    QTemporaryDir pasta;
    auto config = lumetra::teste::configuracaoTeste(pasta, {"A.SA", "B.SA"}, {"C"});
    config.concorrencia = 1;
    Servico servico(config);
    QCOMPARE(QString::fromStdString(lerResposta(servico.resposta()).at("atualizado_em")),
             QString("Nenhuma varredura concluída"));

    QStringList vistos;
    quotes.responderPadrao(lumetra::teste::graficoGeometrico(1.004));
    connect(&quotes, &ServidorHttpTeste::requisicaoRecebida, this, [&] {
        const J r = lerResposta(servico.resposta());
        vistos.append(QString::fromStdString(r.at("atualizado_em")));
        QCOMPARE(r.at("b3").at("observacao").size(), size_t(0));
        QCOMPARE(r.at("nasdaq").at("total_analisado").get<int>(), 0);
    });
    const auto completa = lumetra::teste::aguardar(servico.varrerUmaVez());
    QVERIFY(completa && *completa);
    QCOMPARE(vistos,
             (QStringList{"Varredura em andamento: 0 de 3", "Varredura em andamento: 1 de 3",
                          "Varredura em andamento: 2 de 3"}));
    const J fim = lerResposta(servico.resposta());
    QCOMPARE(QString::fromStdString(fim.at("atualizado_em")), QString("15/01/2026 09:00"));
    QCOMPARE(tickers(fim.at("b3").at("observacao")), (QStringList{"A.SA", "B.SA"}));
}

void TesteServico::reinicioServeVarreduraGravada() {
    ServidorHttpTeste quotes;
    lumetra::teste::servirUniversoPequeno(quotes);
    AmbienteCotacoes ambiente(quotes);
    ambiente.relogio().agora = kAgora;
    QTemporaryDir pasta;
    const auto config = lumetra::teste::configuracaoTeste(pasta);
    QByteArray primeira;
    {
        Servico servico(config);
        const auto completa = lumetra::teste::aguardar(servico.varrerUmaVez());
        QVERIFY(completa && *completa);
        primeira = servico.resposta();
    }

    // The quote service now never answers: the restarted service's own scan hangs, and its
    // answer is the stored scan from the first moment, also while that scan runs.
    quotes.limpar();
    Resposta nenhuma;
    nenhuma.semResposta = true;
    quotes.responderPadrao(nenhuma);
    ambiente.relogio().agora = kAgora.addDays(1);
    auto reiniciado = std::make_unique<Servico>(config);
    QCOMPARE(reiniciado->resposta(), primeira);
    const quint16 porta = reiniciado->servidor()->listen(QHostAddress::LocalHost, 0);
    reiniciado->iniciar();
    QTRY_VERIFY(!quotes.requisicoes().isEmpty());
    const Obtido o =
        pedir("GET", QStringLiteral("http://127.0.0.1:%1%2").arg(porta).arg(kCaminhoSinais),
              lumetra::teste::kChaveTeste);
    QCOMPARE(o.status, 200);
    QCOMPARE(o.corpo, primeira);
    // Stopping in the middle of a scan is safe.
    reiniciado.reset();
    QTest::qWait(50);
}

// A stored scan that cannot be read is served as no scan, and kept aside before a new scan
// could overwrite it.
void TesteServico::varreduraGravadaIlegivel() {
    AmbienteCotacoes ambiente(QStringLiteral("http://127.0.0.1:9"));
    QTemporaryDir pasta;
    const auto config = lumetra::teste::configuracaoTeste(pasta);
    {
        lumetra::ArmazenamentoChaveValor armazenamento(config.banco);
        QVERIFY(armazenamento.gravarTexto("varredura_b3_v1", R"({"concluida_em":[[[)"));
    }
    Servico servico(config);
    const J r = lerResposta(servico.resposta());
    QCOMPARE(r.at("b3").at("total_analisado").get<int>(), 0);
    QCOMPARE(QString::fromStdString(r.at("atualizado_em")), QString("Nenhuma varredura concluída"));
    lumetra::ArmazenamentoChaveValor armazenamento(config.banco);
    QCOMPARE(armazenamento.chavesComPrefixo("varredura_b3_v1.ilegivel").size(), 1);
}

void TesteServico::varreduraDescartadaMantemAnterior() {
    ServidorHttpTeste quotes;
    lumetra::teste::servirUniversoPequeno(quotes);
    AmbienteCotacoes ambiente(quotes);
    ambiente.relogio().agora = kAgora;
    QTemporaryDir pasta;
    const auto config = lumetra::teste::configuracaoTeste(pasta);
    Servico servico(config);
    QVERIFY(*lumetra::teste::aguardar(servico.varrerUmaVez()));
    const J antes = lerResposta(servico.resposta());

    // A day later the quote service fails halfway through the NASDAQ symbols: that market's
    // scan is dropped and its previous lists stay, stored and served; B3 is replaced.
    ambiente.relogio().agora = kAgora.addDays(1);
    quotes.responder(lumetra::teste::caminhoDiario("MSFT"), Resposta::json("{}", 500));
    Resposta fechada;
    fechada.fecharSemResposta = true;
    quotes.responder(lumetra::teste::caminhoDiario("INTC"), fechada);
    QSignalSpy terminadas(&servico, &Servico::varreduraTerminada);
    const auto completa = lumetra::teste::aguardar(servico.varrerUmaVez());
    QVERIFY(completa && !*completa);
    QCOMPARE(terminadas.size(), 2);
    QCOMPARE(terminadas[0][1].toBool(), true);   // b3
    QCOMPARE(terminadas[1][1].toBool(), false);  // nasdaq

    const J depois = lerResposta(servico.resposta());
    QCOMPARE(depois.at("nasdaq"), antes.at("nasdaq"));
    QCOMPARE(QString::fromStdString(depois.at("atualizado_em")), QString("02/12/2026 09:00"));

    RepositorioVarredura repositorio(config.banco);
    const auto nasdaq = repositorio.ler(Bolsa::Nasdaq);
    const auto b3 = repositorio.ler(Bolsa::B3);
    QVERIFY(nasdaq && b3);
    QCOMPARE(nasdaq->concluidaEm, kAgora);
    QCOMPARE(tickers(J::parse(lumetra::jsonMercado(*nasdaq).at("observacao").dump())),
             (QStringList{"AAPL", "MSFT"}));
    QCOMPARE(b3->concluidaEm, kAgora.addDays(1));
}

void TesteServico::repeticaoComEspera() {
    ServidorHttpTeste quotes;
    lumetra::teste::servirUniversoPequeno(quotes);
    const QString aapl = lumetra::teste::caminhoDiario("AAPL");
    const QString msft = lumetra::teste::caminhoDiario("MSFT");
    // AAPL: two 503 answers, then its chart. MSFT: 429 every time.
    const Resposta graficoAapl = lumetra::teste::graficoGeometrico(1.004);
    quotes.responder(aapl, Resposta::json("{}", 503));
    quotes.responder(msft, Resposta::texto("Too Many Requests", "text/plain", 429));
    int pedidosAapl = 0;
    connect(&quotes, &ServidorHttpTeste::requisicaoRecebida, this,
            [&](const lumetra::teste::Requisicao& r) {
                if (r.caminho == aapl && ++pedidosAapl == 3) quotes.responder(aapl, graficoAapl);
            });
    Chegadas chegadas(quotes);
    AmbienteCotacoes ambiente(quotes);
    QTemporaryDir pasta;
    auto config = lumetra::teste::configuracaoTeste(pasta, {}, lumetra::teste::kUniversoNasdaq);
    config.tentativas = 3;
    config.esperaMs = 60;
    config.falhasMaxPercentual = 50;
    Servico servico(config);

    const auto completa = lumetra::teste::aguardar(servico.varrerUmaVez());
    QVERIFY(completa && *completa);
    const J nasdaq = lerResposta(servico.resposta()).at("nasdaq");
    QCOMPARE(tickers(nasdaq.at("observacao")), QStringList{"AAPL"});
    QCOMPARE(nasdaq.at("total_analisado").get<int>(), 2);  // AAPL and INTC; MSFT failed

    // Waits of 60 and 120 ms before AAPL's retries; MSFT tried once and retried three times,
    // the last wait 240 ms. Timers may fire up to 5 % early.
    const auto esperou = [](const QList<qint64>& t, qsizetype i, qint64 ms) {
        return t[i] - t[i - 1] >= ms * 95 / 100;
    };
    const QList<qint64> ta = chegadas.de(aapl), tm = chegadas.de(msft);
    QCOMPARE(ta.size(), 3);
    QCOMPARE(tm.size(), 4);
    const QString tempos =
        QStringLiteral("AAPL %1, MSFT %2")
            .arg(QString::number(ta[1] - ta[0]) + " " + QString::number(ta[2] - ta[1]),
                 QString::number(tm[1] - tm[0]) + " " + QString::number(tm[2] - tm[1]) + " " +
                     QString::number(tm[3] - tm[2]));
    QVERIFY2(esperou(ta, 1, 60) && esperou(ta, 2, 120), qPrintable(tempos));
    QVERIFY2(esperou(tm, 1, 60) && esperou(tm, 2, 120) && esperou(tm, 3, 240), qPrintable(tempos));
    QCOMPARE(chegadas.de(lumetra::teste::caminhoDiario("INTC")).size(), 1);
}

void TesteServico::concorrenciaLimitada_data() {
    QTest::addColumn<int>("concorrencia");
    QTest::newRow("um por vez") << 1;
    QTest::newRow("três") << 3;
    QTest::newRow("mais que os símbolos") << 8;
}

void TesteServico::concorrenciaLimitada() {
    QFETCH(int, concorrencia);
    ServidorHttpTeste quotes;
    Resposta lenta = lumetra::teste::graficoGeometrico(1.004);
    lenta.atrasoMs = 400;
    quotes.responderPadrao(lenta);
    Chegadas chegadas(quotes);
    AmbienteCotacoes ambiente(quotes);
    QTemporaryDir pasta;
    auto config = lumetra::teste::configuracaoTeste(pasta, {}, {"A", "B", "C", "D", "E"});
    config.concorrencia = concorrencia;
    Servico servico(config);
    const auto completa = lumetra::teste::aguardar(servico.varrerUmaVez());
    QVERIFY(completa && *completa);

    // With every answer 400 ms late, the requests that arrive within the first 200 ms are the
    // symbols in flight at once.
    QCOMPARE(chegadas.lista.size(), 5);
    int iniciais = 0;
    for (const auto& [caminho, tempo] : chegadas.lista)
        if (tempo < chegadas.lista.first().second + 200) ++iniciais;
    QCOMPARE(iniciais, std::min(concorrencia, 5));
}

void TesteServico::taxaLimitada() {
    ServidorHttpTeste quotes;
    quotes.responderPadrao(lumetra::teste::graficoGeometrico(1.004));
    Chegadas chegadas(quotes);
    AmbienteCotacoes ambiente(quotes);
    QTemporaryDir pasta;
    auto config = lumetra::teste::configuracaoTeste(pasta, {}, {"A", "B", "C", "D", "E"});
    config.concorrencia = 5;
    config.taxa = 10;  // one request every 100 ms
    Servico servico(config);
    const auto completa = lumetra::teste::aguardar(servico.varrerUmaVez());
    QVERIFY(completa && *completa);

    // Request i cannot leave before i slots of 100 ms have passed since the scan began (timers
    // may fire up to 5 % early); a late one only makes the rate lower.
    QCOMPARE(chegadas.lista.size(), 5);
    for (qsizetype i = 0; i < chegadas.lista.size(); ++i) {
        const qint64 chegada = chegadas.lista[i].second;
        QVERIFY2(chegada >= i * 95, qPrintable(QStringLiteral("%1: %2 ms").arg(i).arg(chegada)));
    }
}

QTEST_GUILESS_MAIN(TesteServico)
#include "teste_servico.moc"
