// The scan service's pure pieces: universe files, the key check, the schedule and time texts,
// the lists and their order, the answer as the application reads it, the stored form, the retry
// rules and the settings.

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include "scan/agenda_varredura.h"
#include "scan/avaliacao_simbolo.h"
#include "chave_acesso.h"
#include "configuracao_servico.h"
#include "scan/listas.h"
#include "scan/varredura.h"
#include "scan/universo.h"

using namespace lumetra;
using namespace lumetra::servico;

// Feeds fixed inputs to the service's pure functions and compares the results with values worked
// out by hand, with no network and no running service. Most checks are table-driven: a data slot
// fills rows, and the slot it serves fetches one row, makes one call and compares. The rest build
// evaluations or settings in place through the small helpers below. The tests share no state and
// need no order; those that touch disk use their own temporary folders. This declaration lets the
// exchange enum travel as a column of such a table.
Q_DECLARE_METATYPE(lumetra::Bolsa)

namespace {

// Builds an evaluation with only the fields that the lists depend on; a test that needs the day's
// change sets it afterwards. The zero defaults suit situations that carry no buy price or trend
// strength.
AvaliacaoSimbolo avaliacao(const char* ticker, Situacao situacao, double atual,
                           double comprarEm = 0, double forca = 0) {
    AvaliacaoSimbolo a;
    a.ticker = QString::fromLatin1(ticker);
    a.situacao = situacao;
    a.atual = atual;
    a.comprarEm = comprarEm;
    a.forcaTendencia = forca;
    return a;
}

QStringList tickers(const std::vector<lumetra::ItemVarredura>& lista) {
    QStringList t;
    for (const auto& item : lista) t.append(item.ticker);
    return t;
}

QDateTime utc(int a, int m, int d, int h, int min) {
    return QDateTime(QDate(a, m, d), QTime(h, min), Qt::UTC);
}

// The file is closed, and so flushed, when the function returns, which lets the caller read it
// straight away. QVERIFY returns from this helper only: after a failed open the calling test is
// marked as failed but runs on.
void escrever(const QString& caminho, const QByteArray& conteudo) {
    QFile arquivo(caminho);
    QVERIFY(arquivo.open(QIODevice::WriteOnly | QIODevice::Truncate));
    arquivo.write(conteudo);
}

}  // namespace

// Qt Test pairs the slots by name: the one ending in _data runs first, then its partner once per
// row. Renaming one alone leaves the other without its table. Q_OBJECT in a source file is also
// why the .moc file is included at the end.
class TesteServicoPecas : public QObject {
    Q_OBJECT

  private slots:
    void universo_data();
    void universo();
    void universoArquivoAusente();
    void chave_data();
    void chave();
    void proximaExecucao_data();
    void proximaExecucao();
    void textos();
    void ordemDasListas();
    void respostaLidaPelaAplicacao();
    void blocoArmazenado();
    void blocoArmazenadoInvalido_data();
    void blocoArmazenadoInvalido();
    void repeticao_data();
    void repeticao();
    void esperas_data();
    void esperas();
    void situacaoDoSimbolo_data();
    void situacaoDoSimbolo();
    void configuracao();
    void configuracaoInvalida();
};

void TesteServicoPecas::universo_data() {
    QTest::addColumn<QString>("texto");
    QTest::addColumn<Bolsa>("bolsa");
    QTest::addColumn<QStringList>("simbolos");
    QTest::addColumn<int>("avisos");

    // Of seven lines, two symbols remain: the lower-case one is trimmed, cut at its # and
    // upper-cased, and the carriage return is dropped. The second PETR4.SA then counts as a repeat
    // and goes without a warning, and the order of first appearance is kept.
    QTest::newRow("comentários, brancos, minúsculas e repetidos")
        << "# cabeçalho\n\n petr4.sa  # Petrobras\r\nVALE3.SA\nPETR4.SA\n   \n#ITUB4.SA\n"
        << Bolsa::B3 << QStringList{"PETR4.SA", "VALE3.SA"} << 0;
    // PETR4 lacks the suffix and "PETR 4.SA" has a space inside, so each costs one warning. A bad
    // line does not stop the reading: VALE3.SA between them is kept.
    QTest::newRow("B3 sem .SA e lixo são avisados") << "PETR4\nVALE3.SA\nPETR 4.SA\n"
                                                    << Bolsa::B3 << QStringList{"VALE3.SA"} << 2;
    QTest::newRow("NASDAQ recusa símbolos da B3")
        << "AAPL\nPETR4.SA\nBRK-B\n"
        << Bolsa::Nasdaq << QStringList{"AAPL", "BRK-B"} << 1;
    // An empty text is not an error in itself, unlike a missing file, which gives one warning.
    QTest::newRow("vazio") << "" << Bolsa::Nasdaq << QStringList{} << 0;
}

void TesteServicoPecas::universo() {
    QFETCH(QString, texto);
    QFETCH(Bolsa, bolsa);
    QFETCH(QStringList, simbolos);
    QFETCH(int, avisos);
    const Universo u = lerUniverso(texto, bolsa);
    QCOMPARE(u.simbolos, simbolos);
    QCOMPARE(u.avisos.size(), avisos);
}

// A missing file comes back as an empty universe with a warning naming it, so whoever calls the
// reader must look at the warnings to tell it from an empty file.
void TesteServicoPecas::universoArquivoAusente() {
    QTemporaryDir pasta;
    const Universo u = lerArquivoUniverso(pasta.filePath("nao_existe.txt"), Bolsa::B3);
    QVERIFY(u.simbolos.isEmpty());
    QCOMPARE(u.avisos.size(), 1);
    QVERIFY(u.avisos.first().contains("nao_existe.txt"));

    // The shipped files read without a single warning.
    for (const auto& [arquivo, bolsa] :
         {std::pair{"b3.txt", Bolsa::B3}, std::pair{"nasdaq100.txt", Bolsa::Nasdaq}}) {
        const Universo enviado =
            lerArquivoUniverso(QStringLiteral(LUMETRA_UNIVERSO_DIR "/") + arquivo, bolsa);
        QVERIFY2(enviado.avisos.isEmpty(), qPrintable(enviado.avisos.join('\n')));
        // A lower bound rather than an exact count, so symbols can be added or removed without
        // touching the test, while a list cut short still fails.
        QVERIFY(enviado.simbolos.size() >= 100);
    }
}

void TesteServicoPecas::chave_data() {
    QTest::addColumn<QByteArray>("enviada");
    QTest::addColumn<QByteArray>("configurada");
    QTest::addColumn<bool>("confere");

    // The key is 32 bytes made of the same 16 twice. Its first half is therefore both a prefix and
    // a full period: a comparison that stopped at the shorter length, or wrapped around it, would
    // accept the half key and the doubled key below.
    const QByteArray k = "0123456789abcdef0123456789abcdef";
    QTest::newRow("igual") << k << k << true;
    QTest::newRow("ausente") << QByteArray() << k << false;
    // Index 31 is the final byte, changed from f to 0, so a comparison that ends one byte early
    // would fail here.
    QTest::newRow("último byte") << QByteArray(k).replace(31, 1, "0") << k << false;
    QTest::newRow("prefixo") << k.left(16) << k << false;
    QTest::newRow("repetida duas vezes") << k + k << k << false;
    QTest::newRow("maiúsculas") << k.toUpper() << k << false;
    // Two empty keys are equal as bytes, yet must not match: a service without a configured key
    // accepts nobody.
    QTest::newRow("nenhuma configurada") << QByteArray() << QByteArray() << false;
}

void TesteServicoPecas::chave() {
    QFETCH(QByteArray, enviada);
    QFETCH(QByteArray, configurada);
    QFETCH(bool, confere);
    QCOMPARE(chaveConfere(enviada, configurada), confere);
}

// The current time and the expected run are in UTC, while the hour is local to the named zone. In
// the first row 12:00 UTC is 09:00 in São Paulo, so the 18:30 run is still ahead that day, at
// 21:30 UTC.
void TesteServicoPecas::proximaExecucao_data() {
    QTest::addColumn<QDateTime>("agora");
    QTest::addColumn<QString>("fuso");
    QTest::addColumn<QTime>("hora");
    QTest::addColumn<QDateTime>("esperado");

    const QString sp = "America/Sao_Paulo", ny = "America/New_York";
    // São Paulo is UTC-3 all year.
    QTest::newRow("mais tarde no mesmo dia")
        << utc(2026, 12, 16, 12, 0) << sp << QTime(18, 30) << utc(2026, 12, 16, 21, 30);
    // The next run is strictly later than now. If the exact minute counted, a schedule recomputed
    // as a run starts would give that same moment again.
    QTest::newRow("na hora exata vai para o dia seguinte")
        << utc(2026, 12, 16, 21, 30) << sp << QTime(18, 30) << utc(2026, 12, 17, 21, 30);
    // 22:00 UTC on Friday the 18th is 19:00 local, past 18:30. Saturday and Sunday are skipped,
    // which leaves Monday the 21st.
    QTest::newRow("sexta depois do fechamento vai para segunda")
        << utc(2026, 12, 18, 22, 0) << sp << QTime(18, 30) << utc(2026, 12, 21, 21, 30);
    QTest::newRow("sábado vai para segunda")
        << utc(2026, 12, 19, 10, 0) << sp << QTime(18, 30) << utc(2026, 12, 21, 21, 30);
    // The UTC date is already Saturday while São Paulo is still on Friday evening: it still
    // runs that Friday.
    QTest::newRow("dia local, não o UTC")
        << utc(2026, 12, 19, 1, 0) << sp << QTime(22, 30) << utc(2026, 12, 19, 1, 30);
    // New York: EST (UTC-5) in winter, EDT (UTC-4) after the second Sunday of March.
    QTest::newRow("Nova York no inverno")
        << utc(2026, 12, 16, 12, 0) << ny << QTime(16, 45) << utc(2026, 12, 16, 21, 45);
    // Friday 22:00 UTC is 17:00 EST, past the 16:45 run. The clocks change on Sunday the 8th, so
    // Monday's 16:45 is EDT, or 20:45 UTC. Adding whole days to Friday's 21:45 UTC would be an
    // hour late; the date has to move in local time and be converted afterwards.
    QTest::newRow("Nova York atravessa a mudança de horário")
        << utc(2026, 3, 6, 22, 0) << ny << QTime(16, 45) << utc(2026, 3, 9, 20, 45);
}

void TesteServicoPecas::proximaExecucao() {
    QFETCH(QDateTime, agora);
    QFETCH(QString, fuso);
    QFETCH(QTime, hora);
    QFETCH(QDateTime, esperado);
    const QDateTime proxima =
        lumetra::proximaExecucao(agora, {hora, QTimeZone(fuso.toLatin1())});
    QCOMPARE(proxima, esperado);
}

void TesteServicoPecas::textos() {
    // The text is in São Paulo time: 02:05 UTC less three hours is 23:05 of the day before, so the
    // date changes along with the hour.
    QCOMPARE(textoAtualizadoEm(utc(2026, 12, 16, 2, 5)), QString("15/12/2026 23:05"));
    QCOMPARE(textoAndamento(120, 380), QString("Varredura em andamento: 120 de 380"));
    QCOMPARE(lerHora("18:30"), std::optional(QTime(18, 30)));
    // Surrounding spaces and a one-digit hour are accepted, while an hour past 23 or another
    // separator gives no value at all.
    QCOMPARE(lerHora(" 9:05 "), std::optional(QTime(9, 5)));
    QVERIFY(!lerHora("24:00"));
    QVERIFY(!lerHora("18h30"));
}

// The input is deliberately out of order and holds every situation used in this test file, so both
// the sorting and the sifting have work to do. The prices of the tied pair, 0.5 over 8 and 1 over
// 16, are exact in binary, which makes the tie a true one.
void TesteServicoPecas::ordemDasListas() {
    auto variacao = avaliacao("VAR3.SA", Situacao::Apta, 10.0, 10.2);
    variacao.variacaoDia = 1.23456;
    const std::vector<AvaliacaoSimbolo> avaliacoes = {
        avaliacao("LONGE3.SA", Situacao::Apta, 10.0, 11.0),  // 10 % away
        avaliacao("BBB3.SA", Situacao::Apta, 8.0, 8.5),      // 6.25 %
        variacao,                                            // 2 %
        avaliacao("AAA3.SA", Situacao::Apta, 16.0, 17.0),    // 6.25 %: ties go by ticker
        avaliacao("FRACA3.SA", Situacao::Observacao, 5.0, 0, 1.5),
        avaliacao("FORTE3.SA", Situacao::Observacao, 5.0, 0, 9.0),
        avaliacao("MEIO3.SA", Situacao::Observacao, 5.0, 0, 4.0),
        avaliacao("NEUTRA3.SA", Situacao::Neutra, 7.0),
        avaliacao("CURTA3.SA", Situacao::HistoricoCurto, 0),
        avaliacao("SUMIU3.SA", Situacao::NaoEncontrado, 0),
        avaliacao("FALHA3.SA", Situacao::Falha, 0),
    };
    const QDateTime fim = utc(2026, 12, 16, 21, 40);
    const BlocoMercado bloco = montarBloco(avaliacoes, fim);
    // Four apt, three under observation and one neutral make 8. Short history, not found and
    // failed do not count as analysed; the neutral one counts but appears in neither list.
    QCOMPARE(bloco.totalAnalisado, 8);
    QCOMPARE(bloco.concluidaEm, fim);
    QCOMPARE(tickers(bloco.aptas), (QStringList{"VAR3.SA", "AAA3.SA", "BBB3.SA", "LONGE3.SA"}));
    // Observation is ordered by trend strength, strongest first: 9.0, 4.0, 1.5.
    QCOMPARE(tickers(bloco.observacao), (QStringList{"FORTE3.SA", "MEIO3.SA", "FRACA3.SA"}));

    // Items carry exactly the answer's keys; the day's change is rounded to two places.
    const auto& apta = bloco.aptas[0];
    // The comparison is on the dumped text, so the order of the keys and the form of the numbers
    // are fixed too. The flag decides whether comprar_em is written: true for the apt list, false
    // for observation, where there is no buy price to show.
    QCOMPARE(lumetra::jsonItem(apta, true).dump(), std::string(R"({"ticker":"VAR3.SA","atual":10.0,"comprar_em":10.2,)"
                                      R"("variacao_dia":1.23})"));
    QCOMPARE(lumetra::jsonItem(bloco.observacao[0], false).dump(),
             std::string(R"({"ticker":"FORTE3.SA","atual":5.0,"variacao_dia":0.0})"));

    // The same evaluations in another order give the same lists.
    std::vector<AvaliacaoSimbolo> invertidas(avaliacoes.rbegin(), avaliacoes.rend());
    const BlocoMercado outro = montarBloco(invertidas, fim);
    QCOMPARE(outro.aptas, bloco.aptas);
    QCOMPARE(outro.observacao, bloco.observacao);
}

// The writer's output goes through the application's own reader, so a key renamed on one side only
// fails here.
void TesteServicoPecas::respostaLidaPelaAplicacao() {
    const BlocoMercado b3 = montarBloco({avaliacao("PETR4.SA", Situacao::Apta, 30.5, 30.71),
                                         avaliacao("VALE3.SA", Situacao::Observacao, 61.0),
                                         avaliacao("ITUB4.SA", Situacao::Neutra, 35.0)},
                                        utc(2026, 12, 16, 21, 40));
    const QByteArray corpo = respostaJson("16/12/2026 18:40", b3, std::nullopt);
    const auto lida = lumetra::lerRespostaVarredura(QString::fromUtf8(corpo));
    QVERIFY(lida);
    QCOMPARE(lida->atualizadoEm, QString("16/12/2026 18:40"));
    QCOMPARE(lida->b3.totalAnalisado, 3);
    QCOMPARE(lida->b3.aptas.size(), size_t(1));
    QCOMPARE(lida->b3.aptas[0].ticker, QString("PETR4.SA"));
    QCOMPARE(lida->b3.aptas[0].comprarEm, 30.71);
    QCOMPARE(lida->b3.observacao[0].atual, 61.0);
    // A market without a finished scan is an empty block, not a missing one.
    QCOMPARE(lida->nasdaq.totalAnalisado, 0);
    QVERIFY(lida->nasdaq.aptas.empty() && lida->nasdaq.observacao.empty());
    // Looks at the raw text as well, because the parsed values alone need not show whether the
    // empty lists were really written.
    QVERIFY(corpo.contains(R"("nasdaq":{"total_analisado":0,"aptas_compra":[],"observacao":[]})"));
}

// Goes through dumped text and back rather than handing over the JSON object, as stored data
// would. The 250 milliseconds in the finish time check that the stored date keeps them: with whole
// seconds only, the comparison of concluidaEm would fail.
void TesteServicoPecas::blocoArmazenado() {
    const BlocoMercado bloco =
        montarBloco({avaliacao("AAPL", Situacao::Apta, 190.25, 191.5),
                     avaliacao("MSFT", Situacao::Observacao, 410.0, 0, 3.0)},
                    QDateTime(QDate(2026, 12, 16), QTime(21, 50, 7, 250), Qt::UTC));
    const auto texto = bloco.paraArmazenar().dump();
    const auto lido = BlocoMercado::deArmazenado(nlohmann::ordered_json::parse(texto));
    QVERIFY(lido);
    QCOMPARE(lido->concluidaEm, bloco.concluidaEm);
    QCOMPARE(lido->totalAnalisado, 2);
    QCOMPARE(lido->aptas, bloco.aptas);
    QCOMPARE(lido->observacao, bloco.observacao);
}

// Every row is well-formed JSON, so the parser accepts it and the refusal has to come from
// deArmazenado. One bad part rejects the whole block: an item without a ticker is not just
// skipped, and a total given as text is not converted.
void TesteServicoPecas::blocoArmazenadoInvalido_data() {
    QTest::addColumn<QByteArray>("texto");
    QTest::newRow("não é objeto") << QByteArray("[1]");
    QTest::newRow("sem data") << QByteArray(
        R"({"total_analisado":1,"aptas_compra":[],"observacao":[]})");
    QTest::newRow("data inválida") << QByteArray(
        R"({"concluida_em":"ontem","total_analisado":1,"aptas_compra":[],"observacao":[]})");
    QTest::newRow("item sem ticker")
        << QByteArray(R"({"concluida_em":"2026-12-16T21:50:07.250Z","total_analisado":1,)"
                      R"("aptas_compra":[{"atual":1}],"observacao":[]})");
    QTest::newRow("total em texto")
        << QByteArray(R"({"concluida_em":"2026-12-16T21:50:07.250Z","total_analisado":"1",)"
                      R"("aptas_compra":[],"observacao":[]})");
}

void TesteServicoPecas::blocoArmazenadoInvalido() {
    QFETCH(QByteArray, texto);
    QVERIFY(!BlocoMercado::deArmazenado(nlohmann::ordered_json::parse(texto.toStdString())));
}

// The failure kind travels as an int, so the enum needs no metatype declaration; the test casts it
// back. With no transport failure the status decides: 429 and the 5xx rows are worth another try,
// the other statuses are not.
void TesteServicoPecas::repeticao_data() {
    QTest::addColumn<int>("falha");
    QTest::addColumn<int>("status");
    QTest::addColumn<bool>("repetir");
    using F = lumetra::RespostaHttp::Falha;
    QTest::newRow("429") << int(F::Nenhuma) << 429 << true;
    QTest::newRow("500") << int(F::Nenhuma) << 500 << true;
    QTest::newRow("503") << int(F::Nenhuma) << 503 << true;
    QTest::newRow("200") << int(F::Nenhuma) << 200 << false;
    QTest::newRow("404") << int(F::Nenhuma) << 404 << false;
    QTest::newRow("401") << int(F::Nenhuma) << 401 << false;
    // Status 0 means that no answer came, so the failure kind decides. A lost connection or a
    // timeout may pass; a refused request would be refused again.
    QTest::newRow("conexão") << int(F::Conexao) << 0 << true;
    QTest::newRow("tempo esgotado") << int(F::TempoEsgotado) << 0 << true;
    QTest::newRow("recusada") << int(F::Recusada) << 0 << false;
}

void TesteServicoPecas::repeticao() {
    QFETCH(int, falha);
    QFETCH(int, status);
    QFETCH(bool, repetir);
    lumetra::RespostaHttp r;
    r.falha = lumetra::RespostaHttp::Falha(falha);
    r.status = status;
    QCOMPARE(valeRepetir(r), repetir);
}

// The wait is the base doubled once per attempt, counted from 0: for attempt 2, 2000 times 4 is
// 8000 ms. Attempt 12 would give 2000 times 4096, over two hours, and is cut to 600000 ms.
void TesteServicoPecas::esperas_data() {
    QTest::addColumn<int>("tentativa");
    QTest::addColumn<int>("esperaMs");
    QTest::addColumn<QByteArray>("retryAfter");
    QTest::addColumn<int>("esperado");
    QTest::newRow("primeira") << 0 << 2000 << QByteArray() << 2000;
    QTest::newRow("dobra") << 2 << 2000 << QByteArray() << 8000;
    QTest::newRow("teto de dez minutos") << 12 << 2000 << QByteArray() << 600000;
    // Retry-After is in seconds and the wait in milliseconds, and the longer one wins: 7 s beats
    // 2000 ms, while in the next row 1 s does not shorten 8000 ms.
    QTest::newRow("Retry-After maior manda") << 0 << 2000 << QByteArray("7") << 7000;
    QTest::newRow("Retry-After menor não encurta") << 2 << 2000 << QByteArray("1") << 8000;
    // The header has a ceiling of its own, 120000 ms, lower than the one for doubling, so a server
    // asking for a day cannot stall the scan.
    QTest::newRow("Retry-After limitado") << 0 << 10 << QByteArray("86400") << 120000;
    QTest::newRow("Retry-After em data é ignorado")
        << 0 << 10 << QByteArray("Wed, 16 Dec 2026 07:00:00 GMT") << 10;
}

void TesteServicoPecas::esperas() {
    QFETCH(int, tentativa);
    QFETCH(int, esperaMs);
    QFETCH(QByteArray, retryAfter);
    QFETCH(int, esperado);
    QCOMPARE(esperaAntesDeRepetir(tentativa, esperaMs, retryAfter), esperado);
}

void TesteServicoPecas::situacaoDoSimbolo_data() {
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("erro");
    QTest::addColumn<int>("situacao");
    QTest::newRow("404") << 404 << lumetra::mensagemErroStatus(404) << int(Situacao::NaoEncontrado);
    // With status 200 the error text alone tells the situations apart. The rows use the
    // application's constants instead of literal texts, so rewording a message does not break the
    // mapping.
    QTest::newRow("result nulo") << 200 << lumetra::kErroAtivoNaoEncontrado
                                 << int(Situacao::NaoEncontrado);
    QTest::newRow("poucos dias") << 200 << lumetra::kErroHistoricoInsuficiente
                                 << int(Situacao::HistoricoCurto);
    QTest::newRow("poucas semanas")
        << 200 << lumetra::kErroHistoricoSemanal << int(Situacao::HistoricoCurto);
    QTest::newRow("429 esgotado") << 429 << lumetra::mensagemErroStatus(429)
                                  << int(Situacao::Falha);
    QTest::newRow("corpo ruim") << 200 << lumetra::kErroFalhaConexao << int(Situacao::Falha);
}

void TesteServicoPecas::situacaoDoSimbolo() {
    QFETCH(int, status);
    QFETCH(QString, erro);
    QFETCH(int, situacao);
    lumetra::RespostaHttp diaria;
    diaria.status = status;
    lumetra::SinalTecnico sinal;
    sinal.erro = erro;
    const AvaliacaoSimbolo a = avaliacaoDe("X", diaria, sinal);
    QCOMPARE(int(a.situacao), situacao);
    // None of these situations counts as analysed, and the original error text is kept for whoever
    // reports it.
    QVERIFY(!a.analisada());
    QCOMPARE(a.erro, erro);
}

// Each setting is given in a different place, or in none, so that every expected value below shows
// which source won and which folder a relative path was resolved against.
void TesteServicoPecas::configuracao() {
    QTemporaryDir programa, outra;
    escrever(QDir(programa.path()).filePath(kArquivoIniServico),
             "[servidor]\nporta = 9001\nchave = do_arquivo\n"
             "[varredura]\nuniverso_b3 = meus/b3.txt\nconcorrencia = 2\ntaxa = 2.5\n"
             "[agenda]\nb3 = 19:05\n"
             "[servicos]\ncotacao_primario_url = http://127.0.0.1:1/\n");
    const QString segundo = QDir(outra.path()).filePath("outro.ini");
    escrever(segundo, "[servidor]\nporta = 9002\n[dados]\nbanco = varredura.sqlite\n");

    QProcessEnvironment ambiente;
    ambiente.insert("LUMETRA_VARREDURA_CHAVE", "do_ambiente");
    ambiente.insert("LUMETRA_VARREDURA_ESPERA_MS", "15");
    ambiente.insert("LUMETRA_COTACAO_SECUNDARIO_URL", "http://127.0.0.1:2");
    ambiente.insert("LUMETRA_VARREDURA_HORA_NASDAQ", "");  // empty: not given

    // The order of the file list is the order of precedence: porta is 9001 in the first file and
    // 9002 in the second, while keys that only the first one gives survive.
    const ConfiguracaoServico c = ConfiguracaoServico::carregar(
        programa.path(), {QDir(programa.path()).filePath(kArquivoIniServico), segundo}, ambiente);
    QVERIFY2(c.erros.isEmpty(), qPrintable(c.erros.join('\n')));
    QCOMPARE(c.porta, 9002);                       // the later file wins
    QCOMPARE(c.chave, QByteArray("do_ambiente"));  // the environment wins over files
    QCOMPARE(c.universoB3, QDir(programa.path()).filePath("meus/b3.txt"));  // from its file
    // No source gives this path, so the default applies, relative to the program's folder. The
    // database path below comes from the second file and is resolved against that file's folder
    // instead.
    QCOMPARE(c.universoNasdaq, QDir(programa.path()).filePath("universo/nasdaq100.txt"));
    QCOMPARE(c.banco, QDir(outra.path()).filePath("varredura.sqlite"));
    QCOMPARE(c.concorrencia, 2);
    QCOMPARE(c.taxa, 2.5);
    QCOMPARE(c.esperaMs, 15);
    QCOMPARE(c.horaB3, QTime(19, 5));
    // The blank variable leaves the default hour in place; it neither clears the setting nor
    // counts as an error.
    QCOMPARE(c.horaNasdaq, QTime(16, 45));
    QCOMPARE(c.endereco, QString("127.0.0.1"));
    // The quote hosts use the application's keys and variables.
    QCOMPARE(c.cotacoes.cotacaoPrimarioUrl, QString("http://127.0.0.1:1"));
    QCOMPARE(c.cotacoes.cotacaoSecundarioUrl, QString("http://127.0.0.1:2"));
    QCOMPARE(c.cotacoes.cookieUrl, QString("https://fc.yahoo.com"));
}

// Four values are bad and the key is good. Each bad one adds one error and leaves its default in
// place, so loading never stops at the first; the caller has to check the errors, since the
// returned settings look usable.
void TesteServicoPecas::configuracaoInvalida() {
    QProcessEnvironment ambiente;
    ambiente.insert("LUMETRA_VARREDURA_PORTA", "70000");
    ambiente.insert("LUMETRA_VARREDURA_CONCORRENCIA", "0");
    ambiente.insert("LUMETRA_VARREDURA_HORA_B3", "18h");
    ambiente.insert("LUMETRA_VARREDURA_TAXA", "-1");
    ambiente.insert("LUMETRA_VARREDURA_CHAVE", "segredo_que_nao_aparece");
    const ConfiguracaoServico c = ConfiguracaoServico::carregar(QString(), {}, ambiente);
    QCOMPARE(c.erros.size(), 4);
    QCOMPARE(c.porta, 8787);
    QCOMPARE(c.concorrencia, 4);
    QCOMPARE(c.horaB3, QTime(18, 30));
    QCOMPARE(c.taxa, 5.0);
    // Error texts may end up in a log, so the key must not appear in them even when other settings
    // fail.
    QVERIFY(!c.erros.join(' ').contains("segredo"));
}

QTEST_GUILESS_MAIN(TesteServicoPecas)
#include "teste_servico_pecas.moc"
