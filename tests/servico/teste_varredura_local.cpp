// The program's own scan (no scan service configured): the same lists as the service program on
// the same universe and quote answers, the lists filling in as symbols are done, the stored scan
// shown at the next start without a request, a refresh only after the market's scan time,
// leaving in the middle of a scan, and an analysis the user asks for going ahead of the scan.

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QtTest>
#include <memory>

#include "sources/analise_completa.h"
#include "apoio_servico.h"
#include "unit/apoio_analise_gravada.h"
#include "scan/agenda_varredura.h"
#include "scan/estado_varredura.h"
#include "scan/sinais_publicados.h"

using lumetra::Bolsa;
using lumetra::ConfiguracaoVarredura;
using lumetra::EstadoVarredura;
using lumetra::ItemVarredura;
using lumetra::MercadoVarredura;
using lumetra::teste::AmbienteCotacoes;
using lumetra::teste::Resposta;
using lumetra::teste::ServidorHttpTeste;

namespace {

QStringList tickers(const std::vector<ItemVarredura>& itens) {
    QStringList t;
    for (const auto& i : itens) t.append(i.ticker);
    return t;
}

// The program's scan settings for a universe in `pasta`: no rate limit and short waits (the
// defaults would make a test wait seconds), the stored scan in a cache folder of its own.
ConfiguracaoVarredura configuracaoLocal(const QTemporaryDir& pasta,
                                        const QStringList& b3 = lumetra::teste::kUniversoB3,
                                        const QStringList& nasdaq =
                                            lumetra::teste::kUniversoNasdaq) {
    ConfiguracaoVarredura c;
    c.universoB3 = pasta.filePath("b3.txt");
    c.universoNasdaq = pasta.filePath("nasdaq.txt");
    lumetra::teste::escreverArquivo(c.universoB3, (b3.join('\n') + '\n').toUtf8());
    lumetra::teste::escreverArquivo(c.universoNasdaq, (nasdaq.join('\n') + '\n').toUtf8());
    c.banco = pasta.filePath("cache/varredura.sqlite");
    c.parametros.taxa = 0;
    c.parametros.tentativas = 2;
    c.parametros.esperaMs = 20;
    c.falhasMaxPercentual = 50;
    return c;
}

// lumetra_varredura --uma-vez on the same universe files and quote server: its answer read as
// the program reads a service's answer.
std::optional<lumetra::ResultadoVarredura> varreduraDoServico(const ServidorHttpTeste& quotes,
                                                              const ConfiguracaoVarredura& local,
                                                              const QTemporaryDir& pasta) {
    const QString ini = pasta.filePath("servico.ini");
    lumetra::teste::escreverArquivo(
        ini, QStringLiteral("[servicos]\ncotacao_primario_url = %1\ncotacao_secundario_url = "
                            "%1\ncookie_url = %1\n[varredura]\nuniverso_b3 = %2\n"
                            "universo_nasdaq = %3\ntaxa = 0\ntentativas = 2\nespera_ms = 20\n"
                            "falhas_max = 50\n[dados]\nbanco = %4\n")
                 .arg(quotes.url(), local.universoB3, local.universoNasdaq,
                      pasta.filePath("servico.sqlite"))
                 .toUtf8());
    QProcess programa;
    programa.start(QStringLiteral(LUMETRA_VARREDURA_BIN),
                   {QStringLiteral("--uma-vez"), QStringLiteral("--config"), ini});
    // The server answers on this thread: keep the event loop turning while the program runs.
    QElapsedTimer relogio;
    relogio.start();
    while (programa.state() != QProcess::NotRunning && relogio.elapsed() < 30000)
        QTest::qWait(20);
    if (programa.state() != QProcess::NotRunning) return std::nullopt;
    return lumetra::lerRespostaVarredura(QString::fromUtf8(programa.readAllStandardOutput()));
}

// Runs a task to its end in a local event loop.
void executar(QCoro::Task<> tarefa) {
    bool fim = false;
    QObject contexto;
    QCoro::connect(std::move(tarefa), &contexto, [&fim] { fim = true; });
    QElapsedTimer relogio;
    relogio.start();
    while (!fim && relogio.elapsed() < 20000) QTest::qWait(5);
    if (!fim) qFatal("task did not end");
}

// Waits (turning the event loop) until the state's scan has ended.
bool aguardarFim(EstadoVarredura& estado, int limiteMs = 20000) {
    QElapsedTimer relogio;
    relogio.start();
    while (estado.carregando() && relogio.elapsed() < limiteMs) QTest::qWait(10);
    return !estado.carregando();
}

// The recorded two-year chart with one more day: it opens at `abertura`, reaches `maxima` and
// `minima` and closes at `fechamento`.
QByteArray graficoComMaisUmDia(double abertura, double maxima, double minima, double fechamento) {
    auto corpo = nlohmann::json::parse(
        ServidorHttpTeste::lerFixture(QStringLiteral("analise/grafico_diario_2a.json")));
    auto& resultado = corpo["chart"]["result"][0];
    auto& tempos = resultado["timestamp"];
    tempos.push_back(tempos.back().get<qint64>() + 86400);
    auto& cotacao = resultado["indicators"]["quote"][0];
    cotacao["open"].push_back(abertura);
    cotacao["high"].push_back(maxima);
    cotacao["low"].push_back(minima);
    cotacao["close"].push_back(fechamento);
    if (cotacao.contains("volume")) cotacao["volume"].push_back(1000000);
    return QByteArray::fromStdString(corpo.dump());
}

// The UTC date of the recorded chart's last bar.
QString diaDaUltimaBarra() {
    const auto corpo = nlohmann::json::parse(
        ServidorHttpTeste::lerFixture(QStringLiteral("analise/grafico_diario_2a.json")));
    return lumetra::dataDaBarra(corpo["chart"]["result"][0]["timestamp"].back().get<qint64>());
}

// 2026-12-15, a Tuesday: 12:00 in São Paulo (both markets' scans of Monday are the latest due).
const QDateTime kTerca(QDate(2026, 12, 15), QTime(15, 0), Qt::UTC);

}  // namespace

class TesteVarreduraLocal : public QObject {
    Q_OBJECT

  private slots:
    void igualAoServico_data();
    void igualAoServico();
    void listasPreenchemAosPoucos();
    void varreduraGuardadaSemRequisicao();
    void novaVarreduraSoDepoisDoHorario();
    void sairNoMeioDaVarredura();
    void analiseDoUsuarioPassaNaFrente();
    void sinaisPublicadosSeguidos();
};

void TesteVarreduraLocal::igualAoServico_data() {
    QTest::addColumn<QStringList>("b3");
    QTest::addColumn<QStringList>("nasdaq");
    QTest::addColumn<QStringList>("recusados");  // daily charts refused twice with 429, then served

    QTest::newRow("small universe")
        << lumetra::teste::kUniversoB3 << lumetra::teste::kUniversoNasdaq << QStringList{};
    // Several rising shares at once: the watch list's order comes from the trend's strength.
    QTest::newRow("watch list order")
        << QStringList{"PETR4.SA"} << QStringList{"INTC", "MSFT", "AAPL", "NVDA", "AMD"}
        << QStringList{};
    QTest::newRow("429 twice, then served")
        << lumetra::teste::kUniversoB3 << lumetra::teste::kUniversoNasdaq
        << QStringList{"AAPL", "PETR4.SA"};
}

void TesteVarreduraLocal::igualAoServico() {
    QFETCH(QStringList, b3);
    QFETCH(QStringList, nasdaq);
    QFETCH(QStringList, recusados);

    ServidorHttpTeste quotes;
    lumetra::teste::servirUniversoPequeno(quotes);
    quotes.responder(lumetra::teste::caminhoDiario("NVDA"),
                     lumetra::teste::graficoGeometrico(1.006));
    quotes.responder(lumetra::teste::caminhoDiario("AMD"),
                     lumetra::teste::graficoGeometrico(1.001));
    // Each refused chart: 429 on its first two requests (of each run), then the chart.
    QHash<QString, int> pedidos;
    QHash<QString, Resposta> originais;
    for (const QString& s : recusados) {
        const QString caminho = lumetra::teste::caminhoDiario(s);
        originais[caminho] = s == "AAPL" ? lumetra::teste::graficoGeometrico(1.004)
                                         : Resposta::json(ServidorHttpTeste::lerFixture(
                                               "analise/grafico_diario_2a.json"));
        quotes.responder(caminho, Resposta::texto("Too Many Requests", "text/plain", 429));
    }
    connect(&quotes, &ServidorHttpTeste::requisicaoRecebida, this,
            [&](const lumetra::teste::Requisicao& r) {
                const QString& caminho = r.caminho;
                if (originais.contains(caminho) && ++pedidos[caminho] == 3)
                    quotes.responder(caminho, originais[caminho]);
            });

    QTemporaryDir pasta;
    const ConfiguracaoVarredura config = configuracaoLocal(pasta, b3, nasdaq);
    const auto servico = varreduraDoServico(quotes, config, pasta);
    QVERIFY(servico);
    for (const QString& caminho : originais.keys()) QCOMPARE(pedidos[caminho], 3);
    // The same refusals for the program's scan.
    for (auto it = originais.cbegin(); it != originais.cend(); ++it)
        quotes.responder(it.key(), Resposta::texto("Too Many Requests", "text/plain", 429));
    pedidos.clear();
    const int pedidosAntes = quotes.requisicoes().size();

    AmbienteCotacoes ambiente(quotes);
    // The service's program runs on the system clock, which also picks the hourly bars that
    // refine an entry price.
    ambiente.relogio().agora = QDateTime::currentDateTimeUtc();
    EstadoVarredura estado(config);
    QVERIFY(estado.local());
    executar(estado.atualizar(false));
    QVERIFY(aguardarFim(estado));
    QVERIFY(!estado.erro());
    for (Bolsa bolsa : lumetra::kBolsas) {
        const MercadoVarredura& meu = estado.mercado(bolsa);
        const MercadoVarredura& dele = servico->mercado(bolsa);
        QCOMPARE(tickers(meu.aptas), tickers(dele.aptas));
        QCOMPARE(tickers(meu.observacao), tickers(dele.observacao));
        QCOMPARE(meu, dele);  // prices, entry prices, day's changes and totals too
    }
    QVERIFY(!estado.mercado(Bolsa::Nasdaq).observacao.empty());
    // The same requests as the service: each refused chart three times, the rest once.
    QCOMPARE(quotes.requisicoes().size() - pedidosAntes, pedidosAntes);
    for (const QString& caminho : originais.keys()) QCOMPARE(pedidos[caminho], 3);
}

// A slow quote service: the lists fill in as symbols are done, in the lists' order, with the
// progress text the service uses.
void TesteVarreduraLocal::listasPreenchemAosPoucos() {
    ServidorHttpTeste quotes;
    lumetra::teste::servirUniversoPequeno(quotes);
    const QStringList nasdaq = {"INTC", "MSFT", "AAPL"};
    for (const char* s : {"MSFT", "AAPL", "INTC"}) {
        Resposta r = lumetra::teste::graficoGeometrico(QByteArray(s) == "INTC"   ? 0.997
                                                       : QByteArray(s) == "AAPL" ? 1.004
                                                                                 : 1.002);
        r.atrasoMs = 300;
        quotes.responder(lumetra::teste::caminhoDiario(s), r);
    }
    AmbienteCotacoes ambiente(quotes);
    ambiente.relogio().agora = kTerca;
    QTemporaryDir pasta;
    ConfiguracaoVarredura config = configuracaoLocal(pasta, {}, nasdaq);
    config.parametros.concorrencia = 1;
    EstadoVarredura estado(config);

    QStringList textos;
    QList<QStringList> listas;
    QStringList redesenhados;
    bool registroParcial = false;  // a market record shown before the market was judged whole
    const auto anotar = [&] {
        registroParcial |= estado.carregando() && estado.mercado(Bolsa::Nasdaq).historico;
        if (textos.isEmpty() || textos.last() != estado.atualizadoEm()) {
            textos.append(estado.atualizadoEm());
            listas.append(tickers(estado.mercado(Bolsa::Nasdaq).observacao));
        }
    };
    connect(&estado, &EstadoVarredura::mudou, this, [&] {
        anotar();
        redesenhados.append(estado.atualizadoEm());
    });
    connect(&estado, &EstadoVarredura::andamentoMudou, this, anotar);
    executar(estado.atualizar(false));
    QVERIFY(estado.carregando());
    QCOMPARE(estado.andamento(), std::optional(std::pair(0, 3)));
    QVERIFY(aguardarFim(estado));

    QCOMPARE(textos.mid(0, 4), (QStringList{"Varredura em andamento: 0 de 3",
                                            "Varredura em andamento: 1 de 3",
                                            "Varredura em andamento: 2 de 3",
                                            lumetra::textoAtualizadoEm(kTerca)}));
    QCOMPARE(listas.mid(0, 4), (QList<QStringList>{{}, {}, {"MSFT"}, {"AAPL", "MSFT"}}));
    // The market's record speaks of every share judged: it comes with the complete lists.
    QVERIFY(!registroParcial);
    QCOMPARE(estado.mercado(Bolsa::Nasdaq).historico, (lumetra::ResumoSinal{0, {}, {}}));
    // The lists are redrawn when they change, not for INTC's step, which only moves the progress.
    QVERIFY(!redesenhados.contains("Varredura em andamento: 1 de 3"));
    QVERIFY(redesenhados.contains("Varredura em andamento: 2 de 3"));
    QVERIFY(!estado.andamento());
}

// The next start shows the stored lists at once, with their time, and asks nothing while they
// are current.
void TesteVarreduraLocal::varreduraGuardadaSemRequisicao() {
    ServidorHttpTeste quotes;
    lumetra::teste::servirUniversoPequeno(quotes);
    AmbienteCotacoes ambiente(quotes);
    ambiente.relogio().agora = kTerca;
    QTemporaryDir pasta;
    const ConfiguracaoVarredura config = configuracaoLocal(pasta);
    MercadoVarredura b3, nasdaq;
    {
        EstadoVarredura primeira(config);
        executar(primeira.atualizar(false));
        QVERIFY(aguardarFim(primeira));
        b3 = primeira.mercado(Bolsa::B3);
        nasdaq = primeira.mercado(Bolsa::Nasdaq);
    }
    QCOMPARE(tickers(b3.aptas), QStringList{"PETR4.SA"});
    quotes.limpar();

    ambiente.relogio().agora = kTerca.addSecs(3600);
    EstadoVarredura segunda(config);
    executar(segunda.atualizar(false));
    QVERIFY(!segunda.carregando());
    QCOMPARE(segunda.mercado(Bolsa::B3), b3);
    QCOMPARE(segunda.mercado(Bolsa::Nasdaq), nasdaq);
    QCOMPARE(segunda.atualizadoEm(), lumetra::textoAtualizadoEm(kTerca));
    QTest::qWait(100);
    QVERIFY(quotes.requisicoes().isEmpty());

    // The refresh button asks for a new scan whatever the time.
    executar(segunda.atualizar(true));
    QVERIFY(segunda.carregando());
    QVERIFY(aguardarFim(segunda));
    QVERIFY(!quotes.requisicoes().isEmpty());
}

// A stored scan is redone only once the market's scan time has passed: B3 at 18:30 São Paulo,
// NASDAQ at 16:45 New York, weekdays.
void TesteVarreduraLocal::novaVarreduraSoDepoisDoHorario() {
    ServidorHttpTeste quotes;
    lumetra::teste::servirUniversoPequeno(quotes);
    AmbienteCotacoes ambiente(quotes);
    QTemporaryDir pasta;
    const ConfiguracaoVarredura config = configuracaoLocal(pasta);
    const auto iniciarEm = [&](const QDateTime& agora) {
        quotes.limpar();
        lumetra::teste::servirUniversoPequeno(quotes);
        ambiente.relogio().agora = agora;
        EstadoVarredura estado(config);
        executar(estado.atualizar(false));
        aguardarFim(estado);
        QStringList pedidos;
        for (const auto& r : quotes.requisicoes()) pedidos.append(r.caminho.section('/', -1).section('?', 0, 0));
        pedidos.removeDuplicates();
        return pedidos;
    };
    // Tuesday 12:00 São Paulo: nothing stored, both scanned.
    QCOMPARE(iniciarEm(kTerca).size(), 6);
    // Tuesday 18:29 São Paulo (16:29 New York): both current.
    QCOMPARE(iniciarEm(QDateTime(QDate(2026, 12, 15), QTime(21, 29), Qt::UTC)), QStringList{});
    // 18:31 São Paulo: B3's time has passed, NASDAQ's (16:45 New York) not yet.
    QCOMPARE(iniciarEm(QDateTime(QDate(2026, 12, 15), QTime(21, 31), Qt::UTC)),
             lumetra::teste::kUniversoB3);
    // 16:46 New York: now NASDAQ.
    QCOMPARE(iniciarEm(QDateTime(QDate(2026, 12, 15), QTime(21, 46), Qt::UTC)),
             lumetra::teste::kUniversoNasdaq);
    // Saturday: Friday's scans are due, both again; on Sunday nothing new is due.
    QCOMPARE(iniciarEm(QDateTime(QDate(2026, 12, 19), QTime(15, 0), Qt::UTC)).size(), 6);
    QCOMPARE(iniciarEm(QDateTime(QDate(2026, 12, 20), QTime(23, 0), Qt::UTC)), QStringList{});
}

// Closing the program in the middle of a scan: the state goes away at once, and nothing more
// is asked of the quote service.
void TesteVarreduraLocal::sairNoMeioDaVarredura() {
    ServidorHttpTeste quotes;
    Resposta lenta = lumetra::teste::graficoGeometrico(1.002);
    lenta.atrasoMs = 2000;
    quotes.responderPadrao(lenta);
    AmbienteCotacoes ambiente(quotes);
    ambiente.relogio().agora = kTerca;
    QTemporaryDir pasta;
    QStringList muitas;
    for (int i = 0; i < 40; ++i) muitas.append(QStringLiteral("ACAO%1").arg(i));
    auto estado = std::make_unique<EstadoVarredura>(configuracaoLocal(pasta, {}, muitas));
    executar(estado->atualizar(false));
    QTRY_COMPARE(quotes.requisicoes().size(), 4);

    QElapsedTimer relogio;
    relogio.start();
    estado.reset();
    QCoreApplication::processEvents();
    QVERIFY2(relogio.elapsed() < 1000, qPrintable(QString::number(relogio.elapsed())));
    QTest::qWait(2500);
    QCOMPARE(quotes.requisicoes().size(), 4);
}

// An analysis the user asks for during a scan goes ahead of the scan's queued requests: while it
// runs, the scan starts no new request (only those already on their way may still arrive).
void TesteVarreduraLocal::analiseDoUsuarioPassaNaFrente() {
    ServidorHttpTeste quotes;
    lumetra::teste::servirAnalisePetr4(quotes, 80);
    Resposta lenta = lumetra::teste::graficoGeometrico(1.002);
    lenta.atrasoMs = 150;
    QStringList muitas;
    for (int i = 0; i < 30; ++i) {
        muitas.append(QStringLiteral("ACAO%1").arg(i));
        quotes.responder(lumetra::teste::caminhoDiario(muitas.last()), lenta);
    }
    struct Chegada {
        QString caminho;
        bool daVarredura;
    };
    QList<Chegada> chegadas;
    connect(&quotes, &ServidorHttpTeste::requisicaoRecebida, this,
            [&](const lumetra::teste::Requisicao& r) {
                chegadas.append({r.caminho, r.caminho.contains("ACAO")});
            });
    AmbienteCotacoes ambiente(quotes);
    ambiente.relogio().agora = kTerca;
    QTemporaryDir pasta;
    EstadoVarredura estado(configuracaoLocal(pasta, {}, muitas));
    executar(estado.atualizar(false));
    QTRY_VERIFY(chegadas.size() >= 8);

    const qsizetype inicio = chegadas.size();
    const auto analise = lumetra::teste::aguardar(lumetra::analisarAtivo("PETR4.SA"));
    QVERIFY(analise);
    QVERIFY(analise->sinal.sinalCalculado);
    const qsizetype fim = chegadas.size();
    QVERIFY(estado.carregando());
    // The analysis makes several requests one after another (80 ms each): a scan left alone
    // would have started some ten requests meanwhile (4 in flight, 150 ms each).
    qsizetype daVarredura = 0, daAnalise = 0;
    for (qsizetype i = inicio; i < fim; ++i) ++(chegadas[i].daVarredura ? daVarredura : daAnalise);
    QVERIFY(daAnalise >= 5);
    QVERIFY2(daVarredura <= 4, qPrintable(QString::number(daVarredura)));
    // Then the scan goes on to its end.
    QVERIFY(aguardarFim(estado, 30000));
    QCOMPARE(estado.mercado(Bolsa::Nasdaq).totalAnalisado, 30);
}

// A share listed as eligible is kept as published; a later scan follows it on the next day's
// bar, and the record of the published signals outlives restarts and a cleared cache.
void TesteVarreduraLocal::sinaisPublicadosSeguidos() {
    ServidorHttpTeste quotes;
    lumetra::teste::servirUniversoPequeno(quotes);
    AmbienteCotacoes ambiente(quotes);
    ambiente.relogio().agora = kTerca;
    QTemporaryDir pasta;
    ConfiguracaoVarredura config = configuracaoLocal(pasta);
    config.bancoPublicados = pasta.filePath("dados/sinais_publicados.sqlite");

    const auto varrer = [](EstadoVarredura& estado, bool pedidoDoUsuario) {
        executar(estado.atualizar(pedidoDoUsuario));
        return aguardarFim(estado) && !estado.erro();
    };
    double comprarEm = 0;
    {
        EstadoVarredura estado(config);
        QVERIFY(varrer(estado, false));
        const MercadoVarredura& b3 = estado.mercado(Bolsa::B3);
        QCOMPARE(tickers(b3.aptas), QStringList{"PETR4.SA"});
        comprarEm = b3.aptas[0].comprarEm;
        // The replay of the recorded chart: one trade, closed at the target.
        const auto& historico = b3.aptas[0].historico;
        QVERIFY(historico);
        QCOMPARE(historico->operacoes, 1);
        QCOMPARE(historico->acertoPct, 100.0);
        QCOMPARE(*historico->resultadoMedioPct, 10.0);  // fuzzy: 10.000000000000009
        QCOMPARE(b3.historico, b3.aptas[0].historico);  // the market's other shares never fired
        QVERIFY(!b3.publicados);  // published, not closed yet
    }

    // The next day opens at the entry price and reaches the target (+10 %) without the stop.
    quotes.responder(lumetra::teste::caminhoDiario("PETR4.SA"),
                     Resposta::json(graficoComMaisUmDia(comprarEm, comprarEm * 1.12,
                                                        comprarEm * 0.99, comprarEm * 1.11)));
    const lumetra::RegistroPublicados esperado{diaDaUltimaBarra(), 1, 100.0};
    {
        EstadoVarredura estado(config);
        QVERIFY(varrer(estado, true));
        QCOMPARE(estado.mercado(Bolsa::B3).publicados, esperado);
    }
    // The cache is the scan's; the published signals are not in it.
    QVERIFY(QFile::remove(config.banco));
    {
        EstadoVarredura estado(config);
        QVERIFY(varrer(estado, false));
        QCOMPARE(estado.mercado(Bolsa::B3).publicados, esperado);
    }
}

QTEST_GUILESS_MAIN(TesteVarreduraLocal)
#include "teste_varredura_local.moc"
