// The HTTP pieces of the scan service: reading a request head within its limits, the gzip form,
// HTTP dates, Accept-Encoding, and the answer's headers for caches.

#include <QtTest>

#include "apoio_servico.h"
#include "atendimento.h"
#include "cabeca_http.h"
#include "gzip.h"
#include "resposta_publicada.h"
#include "tentativas_chave.h"

using namespace lumetra::servico;
using Estado = LeituraCabeca::Estado;

// Lets the enum travel through a data table, in addColumn<Estado> and QFETCH. The macro
// specialises a Qt template, so it has to stay at global scope with the full name, outside the
// anonymous namespace below.
Q_DECLARE_METATYPE(lumetra::servico::LeituraCabeca::Estado)

using Campos = QList<QPair<QByteArray, QByteArray>>;

namespace {

// Serves both as the key that pedido() sends and as the one atender() is told to expect, so a
// request is authorised unless a test takes the field out.
const QByteArray kChave = lumetra::teste::kChaveTeste;
constexpr qint64 kAgoraS = 1796126400;  // Tue, 01 Dec 2026 12:00:00 GMT

// Builds an already parsed head, so lerCabeca() and its rules (a Host for HTTP/1.1, say) play no
// part in the tests that use it. The key goes in last: condicionais() relies on that order when it
// drops it with removeLast().
CabecaRequisicao pedido(QList<QPair<QByteArray, QByteArray>> campos, QByteArray metodo = "GET") {
    CabecaRequisicao c;
    c.metodo = metodo;
    c.alvo = kCaminhoSinais;
    c.campos = std::move(campos);
    c.campos.append({"X-API-KEY", kChave});
    return c;
}

// Splitting at LF leaves a CR at the end of each line, which trimmed() removes. The name must
// match in exact case and be followed by ": ". A field that is absent gives a null array, which
// callers test with isNull(); if it appears twice, the first one wins.
QByteArray campoDe(const QByteArray& cabecalho, const QByteArray& nome) {
    for (const QByteArray& linha : cabecalho.split('\n'))
        if (linha.startsWith(nome + ": ")) return linha.mid(nome.size() + 2).trimmed();
    return {};
}

}  // namespace

// Qt Test runs each private slot as a test, and a slot ending in _data fills the table for the
// slot of the same name, which then runs once per row. The class has no fields, so the tests share
// nothing but the constants above and can run alone or in any order.
class TesteServicoHttp : public QObject {
    Q_OBJECT

  private slots:
    void cabeca_data();
    void cabeca();
    void limitesDaCabeca();
    void gzip();
    void datas();
    void aceitaGzip_data();
    void aceitaGzip();
    void cache_data();
    void cache();
    void condicionais_data();
    void condicionais();
    void head();
    void tentativasPorEndereco();
};

// `status` is 0 wherever the head is not refused. `manter` is compared only for heads that are
// ready, so its value in the other rows has no effect.
void TesteServicoHttp::cabeca_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<Estado>("estado");
    QTest::addColumn<int>("status");
    QTest::addColumn<bool>("manter");

    // Has no closing blank line, so each row can add fields before ending the head itself. It
    // already carries a Host, and its query string lets cabeca() check that caminho() leaves the
    // query out.
    const QByteArray g = "GET /api_app/api_sinais.php?x=1 HTTP/1.1\r\nHost: a\r\n";
    QTest::newRow("GET") << g + "\r\n" << Estado::Pronta << 0 << true;
    QTest::newRow("linhas em branco antes") << "\r\n\r\n" + g + "\r\n"
                                            << Estado::Pronta << 0 << true;
    QTest::newRow("incompleta") << g << Estado::Incompleta << 0 << false;
    // The field is a list of tokens compared without regard to case, and close wins over
    // keep-alive wherever it stands.
    QTest::newRow("Connection: close") << g + "Connection: keep-alive, Close\r\n\r\n"
                                       << Estado::Pronta << 0 << false;
    QTest::newRow("HTTP/1.0 keep-alive")
        << QByteArray("GET / HTTP/1.0\r\nConnection: Keep-Alive\r\n\r\n") << Estado::Pronta << 0
        << true;
    // The length is judged as a number, not as the text "0": two zeros still mean no body.
    QTest::newRow("Content-Length 0") << g + "Content-Length: 00\r\n\r\n"
                                      << Estado::Pronta << 0 << true;
    QTest::newRow("Content-Length 1")
        << g + "Content-Length: 1\r\n\r\nx" << Estado::Recusada << 413 << false;
    // Refused on the declared length alone, as no body byte is in the input. The lower-case name
    // shows that field names match in any case.
    QTest::newRow("Content-Length 1 GB, POST")
        << QByteArray("POST /upload HTTP/1.1\r\nHost: a\r\ncontent-length: 1073741824\r\n\r\n")
        << Estado::Recusada << 413 << false;
    QTest::newRow("Transfer-Encoding") << g + "Transfer-Encoding: chunked\r\n\r\n5\r\n"
                                       << Estado::Recusada << 413 << false;
    // Both lengths at once is how requests are smuggled past a proxy.
    QTest::newRow("Transfer-Encoding com Content-Length 0")
        << g + "Content-Length: 0\r\ntransfer-encoding: identity\r\n\r\n"
        << Estado::Recusada << 400 << false;
    QTest::newRow("Content-Length não numérico") << g + "Content-Length: 1e3\r\n\r\n"
                                                 << Estado::Recusada << 400 << false;
    QTest::newRow("Content-Length negativo") << g + "Content-Length: -1\r\n\r\n"
                                             << Estado::Recusada << 400 << false;
    // A well-formed length of 5 would give 413, as with length 1 above. The 400 shows that the bad
    // name is refused before its value counts for anything.
    QTest::newRow("branco antes dos dois-pontos") << g + "Content-Length : 5\r\n\r\n"
                                                  << Estado::Recusada << 400 << false;
    // A continuation line could be read as part of X-A by one program and as a field of its own by
    // another. It is refused as malformed, not joined to the line before and not taken for a real
    // Transfer-Encoding, which would give 413.
    QTest::newRow("linha dobrada") << g + "X-A: 1\r\n Transfer-Encoding: chunked\r\n\r\n"
                                   << Estado::Recusada << 400 << false;
    // The head does end in CRLF CRLF, so only the bare LF inside it is at fault. Accepting it
    // would leave open whether Transfer-Encoding is a field or part of X-A's value.
    QTest::newRow("LF sozinho") << g + "X-A: 1\nTransfer-Encoding: chunked\r\n\r\n"
                                << Estado::Recusada << 400 << false;
    // Refused as soon as it arrives, not after a wait for a CRLF CRLF that never comes.
    QTest::newRow("LF sozinho, cabeça sem fim ainda")
        << QByteArray("GET / HTTP/1.1\nHost: a\n") << Estado::Recusada << 400 << false;
    QTest::newRow("só LF") << QByteArray("GET / HTTP/1.1\nHost: a\n\n") << Estado::Recusada << 400
                           << false;
    QTest::newRow("CR sozinho") << g + "X-A: a\rb\r\n\r\n" << Estado::Recusada << 400 << false;
    // `g` already has "Host: a", so the lower-case line is a second Host.
    QTest::newRow("Host repetido") << g + "host: b\r\n\r\n" << Estado::Recusada << 400 << false;
    QTest::newRow("HTTP/1.1 sem Host")
        << QByteArray("GET / HTTP/1.1\r\n\r\n") << Estado::Recusada << 400 << false;
    // Version 1.0 needs no Host, and without keep-alive its connection closes after the answer,
    // hence false.
    QTest::newRow("HTTP/1.0 sem Host")
        << QByteArray("GET / HTTP/1.0\r\n\r\n") << Estado::Pronta << 0 << false;
    QTest::newRow("X-API-KEY repetida") << g + "X-API-KEY: a\r\nx-api-key: b\r\n\r\n"
                                        << Estado::Recusada << 400 << false;
    // Repetition is enough for a refusal, even when the two values agree and both mean no body.
    QTest::newRow("Content-Length repetido, igual")
        << g + "Content-Length: 0\r\nContent-Length: 0\r\n\r\n"
        << Estado::Recusada << 400 << false;
    // Every Connection line counts: stopping at the first would keep this connection open.
    QTest::newRow("Connection: close numa segunda linha")
        << g + "Connection: keep-alive\r\nConnection: close\r\n\r\n"
        << Estado::Pronta << 0 << false;
    QTest::newRow("HTTP/1.0 keep-alive e close")
        << QByteArray("GET / HTTP/1.0\r\nConnection: keep-alive\r\nConnection: close\r\n\r\n")
        << Estado::Pronta << 0 << false;
    // The letter after \x01 must not be a hexadecimal digit, or the compiler would take it into
    // the escape: "\x01b" is the single byte 0x1b.
    QTest::newRow("controle no valor") << g + "X-A: a\x01z\r\n\r\n"
                                       << Estado::Recusada << 400 << false;
    QTest::newRow("sem dois-pontos") << g + "X-A\r\n\r\n" << Estado::Recusada << 400 << false;
    QTest::newRow("alvo sem barra")
        << QByteArray("GET api HTTP/1.1\r\n\r\n") << Estado::Recusada << 400 << false;
    QTest::newRow("alvo absoluto")
        << QByteArray("GET http://a/api_app/api_sinais.php HTTP/1.1\r\n\r\n") << Estado::Recusada
        << 400 << false;
    QTest::newRow("espaços a mais")
        << QByteArray("GET  / HTTP/1.1\r\n\r\n") << Estado::Recusada << 400 << false;
    // The version is well formed but not served, so the answer is 505. That verdict comes before
    // the missing Host, which would give 400.
    QTest::newRow("HTTP/2.0") << QByteArray("GET / HTTP/2.0\r\n\r\n") << Estado::Recusada << 505
                              << false;
    QTest::newRow("sem versão") << QByteArray("GET /\r\n\r\n") << Estado::Recusada << 400 << false;
    // Too short for a version: Beast would wait for more bytes, the head has ended.
    QTest::newRow("versão curta") << QByteArray("GET / a\r\n\r\n") << Estado::Recusada << 400
                                  << false;
}

void TesteServicoHttp::cabeca() {
    QFETCH(QByteArray, bytes);
    QFETCH(Estado, estado);
    QFETCH(int, status);
    QFETCH(bool, manter);

    const LeituraCabeca l = lerCabeca(bytes);
    QCOMPARE(l.estado, estado);
    QCOMPARE(l.status, status);
    // Only a ready head has its size and fields checked; for the others the state and the status
    // are all that counts.
    if (estado != Estado::Pronta) return;
    // Each ready row holds exactly one head, so every byte must be consumed, including blank lines
    // sent before the request line.
    QCOMPARE(l.consumidos, bytes.size());
    QCOMPARE(l.cabeca.manterConexao(), manter);
    // The rows that ask for "/" stop here; what follows is about the target and Host in `g`.
    if (l.cabeca.alvo.startsWith("/api_app")) {
        QCOMPARE(l.cabeca.metodo, QByteArray("GET"));
        QCOMPARE(l.cabeca.caminho(), QByteArrayView(kCaminhoSinais));
        QCOMPARE(l.cabeca.campo("host"), QByteArray("a"));
        // A missing field is null, so a caller can tell it from one sent with an empty value.
        QVERIFY(l.cabeca.campo("X-Nada").isNull());
    }
}

// The head's size and field count are bounded whether or not its end has arrived, and a
// second, pipelined request stays for the next read.
void TesteServicoHttp::limitesDaCabeca() {
    // At most 256 bytes and 4 fields, small enough to reach each bound by hand.
    const LimitesCabeca limites{256, 4};
    // HTTP/1.0: no Host needed, so the fields below are all the head has.
    const QByteArray linha = "GET / HTTP/1.0\r\n";
    // The request line is 16 bytes, so this makes 255, still under the bound and free to go on.
    // The next line makes 272 with no end in sight and is refused without waiting for one.
    QCOMPARE(lerCabeca(linha + QByteArray(239, 'a'), limites).estado, Estado::Incompleta);
    QCOMPARE(lerCabeca(linha + QByteArray(256, 'a'), limites).status, 431);
    // A complete head is held to the same bound: 16 + 5 + 240 + 4 = 265 bytes.
    QCOMPARE(lerCabeca(linha + "X-A: " + QByteArray(240, 'a') + "\r\n\r\n", limites).status, 431);
    // 600 bytes of blank lines. They are skipped before a request but still count towards the
    // size, or a client could send them for ever.
    QCOMPARE(lerCabeca(QByteArray(300, '\r').replace("\r", "\r\n"), limites).status, 431);
    QByteArray quatro = linha;
    for (int i = 0; i < 4; ++i) quatro += "X-" + QByteArray::number(i) + ": v\r\n";
    // Exactly four fields pass. The fifth is refused for the count alone: that head is only 58
    // bytes long.
    QCOMPARE(lerCabeca(quatro + "\r\n", limites).estado, Estado::Pronta);
    QCOMPARE(lerCabeca(quatro + "X-4: v\r\n\r\n", limites).status, 431);

    const QByteArray dois = linha + "\r\n" + "GET /b HTTP/1.0\r\n\r\n";
    const LeituraCabeca primeira = lerCabeca(dois);
    // 16 bytes of request line and 2 of blank line. The caller must resume from here, as the next
    // line does, to find the second request.
    QCOMPARE(primeira.consumidos, linha.size() + 2);
    QCOMPARE(lerCabeca(QByteArrayView(dois).sliced(primeira.consumidos)).cabeca.alvo,
             QByteArray("/b"));
}

void TesteServicoHttp::gzip() {
    // The published check value of CRC-32 for these nine digits.
    QCOMPARE(crc32("123456789"), quint32(0xCBF43926));
    QCOMPARE(crc32(""), quint32(0));
    QByteArray grande;
    // The remainders repeat every 1,000 numbers, which is 3,890 bytes of text, well inside
    // deflate's 32 KiB window. The data is therefore the same in each run and sure to shrink below
    // the half asked for at the end.
    for (int i = 0; i < 20000; ++i) grande += QByteArray::number(i * 7919 % 1000) + ',';
    // The empty input matters too: it must still give a complete gzip stream that unpacks to
    // nothing.
    for (const QByteArray& dados : {QByteArray(), QByteArray("{}"), grande}) {
        const QByteArray gz = comprimirGzip(dados);
        QVERIFY(gz.startsWith("\x1f\x8b\x08"));
        QCOMPARE(lumetra::teste::descomprimirGzip(gz), dados);
    }
    QVERIFY(comprimirGzip(grande).size() < grande.size() / 2);
}

void TesteServicoHttp::datas() {
    QCOMPARE(dataHttp(784111777), QByteArray("Sun, 06 Nov 1994 08:49:37 GMT"));
    QCOMPARE(dataHttp(kAgoraS), QByteArray("Tue, 01 Dec 2026 12:00:00 GMT"));
    QCOMPARE(lerDataHttp("Sun, 06 Nov 1994 08:49:37 GMT"), std::optional<qint64>(784111777));
    QCOMPARE(lerDataHttp(dataHttp(kAgoraS)), std::optional<qint64>(kAgoraS));
    // Only the fixed-length GMT form is read. The two older HTTP forms are refused, as are a day
    // or hour out of range, an unknown month, another zone and an empty text. Each gives an empty
    // optional, not a guessed date.
    for (const char* ruim : {"Sunday, 06-Nov-94 08:49:37 GMT", "Sun Nov  6 08:49:37 1994",
                             "Sun, 31 Feb 1994 08:49:37 GMT", "Sun, 06 Nov 1994 25:49:37 GMT",
                             "Sun, 06 Xyz 1994 08:49:37 GMT", "Sun, 06 Nov 1994 08:49:37 UTC", ""})
        QVERIFY2(!lerDataHttp(ruim), ruim);
}

void TesteServicoHttp::aceitaGzip_data() {
    QTest::addColumn<QByteArray>("valor");
    QTest::addColumn<bool>("aceita");
    QTest::newRow("gzip") << QByteArray("gzip") << true;
    QTest::newRow("lista de Qt") << QByteArray("gzip, deflate") << true;
    QTest::newRow("maiúsculas e peso") << QByteArray("deflate, GZIP;q=0.5") << true;
    QTest::newRow("qualquer") << QByteArray("*") << true;
    QTest::newRow("peso zero") << QByteArray("gzip;q=0") << false;
    // A weight given to gzip by name decides over the one given to "*", in either order; the row
    // with "*;q=0, gzip" shows the same rule in favour of gzip.
    QTest::newRow("peso zero e qualquer") << QByteArray("gzip;q=0, *") << false;
    QTest::newRow("qualquer e peso zero") << QByteArray("*, gzip;q=0") << false;
    QTest::newRow("qualquer com peso zero") << QByteArray("*;q=0") << false;
    QTest::newRow("qualquer recusado, gzip nomeado") << QByteArray("*;q=0, gzip") << true;
    QTest::newRow("peso pequeno") << QByteArray("gzip;q=0.001") << true;
    QTest::newRow("peso 0.000") << QByteArray("gzip; q=0.000, identity") << false;
    QTest::newRow("só identity") << QByteArray("identity") << false;
    QTest::newRow("br") << QByteArray("br") << false;
    // With no value at all the plain form is sent, though HTTP would allow any coding.
    QTest::newRow("nada") << QByteArray() << false;
}

void TesteServicoHttp::aceitaGzip() {
    QFETCH(QByteArray, valor);
    QFETCH(bool, aceita);
    // The full name is needed: inside the class, a bare aceitaGzip would find this test slot,
    // which takes no argument.
    QCOMPARE(lumetra::servico::aceitaGzip(valor), aceita);
}

void TesteServicoHttp::cache_data() {
    QTest::addColumn<bool>("concluida");
    QTest::addColumn<qint64>("proxima");  // seconds from now; -1: nothing scheduled
    QTest::addColumn<QByteArray>("cacheControl");

    // Ends every answer that follows a finished scan; the row for a first scan still running goes
    // without it.
    const QByteArray resto = ", stale-while-revalidate=300, stale-if-error=86400";
    // The time left until the next scan, held between 300 and 3,600 seconds: 1,200 passes as it
    // is, 10 and -5 rise to 300, and 200,000 falls to 3,600.
    QTest::newRow("próxima em 20 min") << true << qint64(1200) << "max-age=1200" + resto;
    QTest::newRow("próxima em 10 s: o mínimo") << true << qint64(10) << "max-age=300" + resto;
    QTest::newRow("próxima já passou") << true << qint64(-5) << "max-age=300" + resto;
    QTest::newRow("fim de semana: o máximo") << true << qint64(200000) << "max-age=3600" + resto;
    QTest::newRow("nada agendado") << true << qint64(-1) << "max-age=300" + resto;
    // Until a scan has finished the answer is provisional, so it is kept for 10 seconds and the
    // next scan's time is ignored.
    QTest::newRow("primeira varredura em andamento")
        << false << qint64(1200) << QByteArray("max-age=10");
}

void TesteServicoHttp::cache() {
    QFETCH(bool, concluida);
    QFETCH(qint64, proxima);
    QFETCH(QByteArray, cacheControl);

    // The scan ended a minute before the fixed present, which is where the 11:59:00 in
    // Last-Modified comes from. With no finished scan there is no such field.
    const auto r = RespostaPublicada::criar(
        "{}",
        concluida ? std::optional(QDateTime::fromSecsSinceEpoch(kAgoraS - 60, Qt::UTC))
                  : std::nullopt,
        proxima == -1 ? std::nullopt : std::optional(kAgoraS + proxima));
    const Atendimento a = atender(pedido({}), r.get(), kChave, kAgoraS, dataHttp(kAgoraS), {});
    QVERIFY(a.cabecalho.startsWith("HTTP/1.1 200 OK\r\n"));
    QCOMPARE(campoDe(a.cabecalho, "Cache-Control"), cacheControl);
    QCOMPARE(campoDe(a.cabecalho, "Vary"), QByteArray("X-API-KEY, Accept-Encoding"));
    QCOMPARE(campoDe(a.cabecalho, "Date"), QByteArray("Tue, 01 Dec 2026 12:00:00 GMT"));
    QCOMPARE(campoDe(a.cabecalho, "Last-Modified"),
             concluida ? QByteArray("Tue, 01 Dec 2026 11:59:00 GMT") : QByteArray());
    QCOMPARE(campoDe(a.cabecalho, "ETag"), r->etag);
    QCOMPARE(a.corpo, QByteArray("{}"));
}

void TesteServicoHttp::condicionais_data() {
    QTest::addColumn<Campos>("campos");
    QTest::addColumn<int>("status");
    QTest::addColumn<bool>("gzip");

    // Built only for its tags, which the rows quote. condicionais() builds another answer from the
    // same arguments, so the rows hold only while equal input gives equal tags.
    const auto r = RespostaPublicada::criar(
        "{\"a\":1}", QDateTime::fromSecsSinceEpoch(kAgoraS - 60, Qt::UTC), std::nullopt);
    using C = Campos;
    QTest::newRow("sem condição") << C{} << 200 << false;
    QTest::newRow("gzip") << C{{"Accept-Encoding", "gzip, deflate"}} << 200 << true;
    QTest::newRow("If-None-Match igual") << C{{"If-None-Match", r->etag}} << 304 << false;
    // The comparison ignores the weak mark W/ and looks through the whole list, not just its first
    // tag.
    QTest::newRow("If-None-Match fraco")
        << C{{"If-None-Match", "\"x\", W/" + r->etag}} << 304 << false;
    QTest::newRow("If-None-Match *") << C{{"If-None-Match", "*"}} << 304 << false;
    QTest::newRow("If-None-Match gzip")
        << C{{"Accept-Encoding", "gzip"}, {"If-None-Match", r->etagGzip}} << 304 << true;
    // Without Accept-Encoding the plain form is chosen, and the gzip form's tag does not stand for
    // it, so the body is sent in full.
    QTest::newRow("tag da outra forma") << C{{"If-None-Match", r->etagGzip}} << 200 << false;
    QTest::newRow("If-None-Match outro") << C{{"If-None-Match", "\"outro\""}} << 200 << false;
    QTest::newRow("If-Modified-Since igual")
        << C{{"If-Modified-Since", dataHttp(kAgoraS - 60)}} << 304 << false;
    // Last-Modified is kAgoraS - 60. A copy dated that very second is current; one dated a second
    // earlier is not.
    QTest::newRow("If-Modified-Since antes")
        << C{{"If-Modified-Since", dataHttp(kAgoraS - 61)}} << 200 << false;
    QTest::newRow("If-Modified-Since ilegível")
        << C{{"If-Modified-Since", "ontem"}} << 200 << false;
    // Two If-None-Match lines are one list.
    QTest::newRow("If-None-Match em duas linhas")
        << C{{"If-None-Match", "\"outro\""}, {"If-None-Match", r->etag}} << 304 << false;
    // The date alone would give 304, being later than the last change. Once If-None-Match is
    // present the date is not consulted.
    QTest::newRow("a tag decide antes da data")
        << C{{"If-None-Match", "\"outro\""}, {"If-Modified-Since", dataHttp(kAgoraS)}} << 200
        << false;
}

void TesteServicoHttp::condicionais() {
    QFETCH(Campos, campos);
    QFETCH(int, status);
    QFETCH(bool, gzip);

    const auto r = RespostaPublicada::criar(
        "{\"a\":1}", QDateTime::fromSecsSinceEpoch(kAgoraS - 60, Qt::UTC), std::nullopt);
    const Atendimento a = atender(pedido(campos), r.get(), kChave, kAgoraS, dataHttp(kAgoraS), {});
    QVERIFY2(a.cabecalho.startsWith("HTTP/1.1 " + QByteArray::number(status)),
             a.cabecalho.constData());
    // The tag names the chosen form, on a 304 as well as a 200, so a cache knows which of its
    // copies is still good.
    QCOMPARE(campoDe(a.cabecalho, "ETag"), gzip ? r->etagGzip : r->etag);
    QVERIFY(r->etag != r->etagGzip);
    QCOMPARE(campoDe(a.cabecalho, "Content-Encoding"),
             gzip && status == 200 ? QByteArray("gzip") : QByteArray());
    QVERIFY(!campoDe(a.cabecalho, "Cache-Control").isEmpty());
    // A 304 describes no body, so Content-Length is left out altogether, not sent as 0.
    // Content-Encoding is absent for the same reason.
    if (status == 304) {
        QVERIFY(a.corpo.isEmpty());
        QVERIFY(campoDe(a.cabecalho, "Content-Length").isNull());
    } else {
        QCOMPARE(a.corpo, gzip ? r->corpoGzip : r->corpo);
        QCOMPARE(campoDe(a.cabecalho, "Content-Length").toLongLong(), a.corpo.size());
    }

    // Without the key: 401 whatever the conditions, and no cache keeps it.
    CabecaRequisicao semChave = pedido(campos);
    // Takes out the key, which pedido() put last; the row's conditions stay.
    semChave.campos.removeLast();
    const Atendimento recusado = atender(semChave, r.get(), kChave, kAgoraS, dataHttp(kAgoraS), {});
    QVERIFY(recusado.cabecalho.startsWith("HTTP/1.1 401 "));
    QVERIFY(campoDe(recusado.cabecalho, "WWW-Authenticate").startsWith("X-API-KEY "));
    QCOMPARE(campoDe(recusado.cabecalho, "Cache-Control"), QByteArray("no-store"));
    // Neither the tag nor the content may show in a refusal, even when the request quotes the
    // right tag.
    QVERIFY(campoDe(recusado.cabecalho, "ETag").isNull());
    QVERIFY(!recusado.corpo.contains("\"a\""));
}

// HEAD: the GET's head, Content-Length included, and no body; errors the same way.
void TesteServicoHttp::head() {
    const auto r = RespostaPublicada::criar(
        "{\"a\":1}", QDateTime::fromSecsSinceEpoch(kAgoraS - 60, Qt::UTC), std::nullopt);
    // One answer, one key and one fixed time for all the requests, so that the heads of GET and
    // HEAD can be compared byte for byte, Date included.
    const auto responder = [&r](const CabecaRequisicao& c) {
        return atender(c, r.get(), kChave, kAgoraS, dataHttp(kAgoraS), {});
    };
    const Atendimento get = responder(pedido({}));
    const Atendimento head = responder(pedido({}, "HEAD"));
    QCOMPARE(head.status, 200);
    QCOMPARE(head.cabecalho, get.cabecalho);
    QCOMPARE(campoDe(head.cabecalho, "Content-Length").toLongLong(), r->corpo.size());
    QVERIFY(head.corpo.isEmpty());

    CabecaRequisicao outro = pedido({}, "HEAD");
    outro.alvo = "/outro";
    const Atendimento naoHa = responder(outro);
    QCOMPARE(naoHa.status, 404);
    // The length of the error text a GET would receive, though HEAD gets none of it. An unknown
    // path is no reason to close the connection either.
    QVERIFY(campoDe(naoHa.cabecalho, "Content-Length").toInt() > 0);
    QVERIFY(naoHa.corpo.isEmpty());
    QVERIFY(!naoHa.fechar);

    // The key is right and the path exists, so the method alone is refused. Unlike HEAD, POST does
    // receive the error text.
    const Atendimento post = responder(pedido({}, "POST"));
    QCOMPARE(post.status, 405);
    QCOMPARE(campoDe(post.cabecalho, "Allow"), QByteArray("GET, HEAD"));
    QVERIFY(!post.corpo.isEmpty());
}

// Wrong keys are counted per address over a sliding minute; an IPv4 client seen through an
// IPv6 socket is the same client.
void TesteServicoHttp::tentativasPorEndereco() {
    // Three mistakes within 60,000 ms. The tests pass the time in as an argument, so a minute goes
    // by without any waiting.
    TentativasChave t(3, 60000);
    const QHostAddress a(QStringLiteral("192.0.2.1"));
    const QHostAddress mesmo(QStringLiteral("::ffff:192.0.2.1"));
    const QHostAddress b(QStringLiteral("192.0.2.2"));
    for (int i = 0; i < 3; ++i) {
        // Asked before each mistake, at 0, 1,000 and 2,000 ms: with two or fewer recorded there is
        // no wait.
        QCOMPARE(t.espera(a, 1000 * i), 0);
        t.errou(a, 1000 * i);
    }
    QCOMPARE(t.espera(a, 3000), 57);  // until the first one, at 0 s, is a minute old
    QCOMPARE(t.espera(mesmo, 3000), 57);
    QCOMPARE(t.espera(b, 3000), 0);
    // One millisecond is left and is rounded up to a full second; rounding down would announce no
    // wait while the address is still held back.
    QCOMPARE(t.espera(a, 59999), 1);
    QCOMPARE(t.espera(a, 60000), 0);
    t.errou(a, 60000);  // the 2nd and 3rd are still in the minute
    // The mistakes that count are now those at 1,000, 2,000 and 60,000 ms. The oldest leaves at
    // 61,000, so 500 ms remain, rounded up to 1 second; from then on two are left and the address
    // may try again.
    QCOMPARE(t.espera(a, 60500), 1);
    QCOMPARE(t.espera(a, 61000), 0);
}

// Runs the slots under a QCoreApplication, so no display is needed. The .moc include that follows
// is required because a class with Q_OBJECT is defined in this .cpp.
QTEST_GUILESS_MAIN(TesteServicoHttp)
#include "teste_servico_http.moc"
