// The quote service client: every request form as sent, the session set-up against the local
// server, and the price-series rule.

#include <QtTest>

#include "sources/cliente_cotacoes.h"
#include "sources/respostas_cotacoes.h"
#include "apoio_analise.h"

using lumetra::RequisicaoHttp;
using lumetra::SessaoCotacoes;
using lumetra::teste::AmbienteCotacoes;
using lumetra::teste::Resposta;
using lumetra::teste::ServidorHttpTeste;
using Cabecalhos = QList<QPair<QByteArray, QByteArray>>;

// QTest keeps each data column as a QVariant, so a type used as a column needs a metatype.
// Cabecalhos goes in through its alias because the comma inside QPair<QByteArray, QByteArray>
// would split the macro argument in two.
Q_DECLARE_METATYPE(RequisicaoHttp)
Q_DECLARE_METATYPE(Cabecalhos)
Q_DECLARE_METATYPE(lumetra::teste::Resposta)

namespace {

// Expected on the two set-up requests, cookie page and crumb; the other forms carry the short
// agent below.
const QByteArray kDesktop = "Mozilla/5.0 (Windows NT 10.0; Win64; x64) AppleWebKit/537.36";
const QByteArray kCurto = "Mozilla/5.0";
// Built from kCurto at start-up, so it has to stay below it: such objects in one source file are
// initialised in the order of their definitions.
const Cabecalhos kJson = {{"User-Agent", kCurto}, {"Accept", "application/json"}};

// The order of the entries matters, since the lists are compared element by element. An empty
// cookie still yields a Cookie entry.
Cabecalhos comCookie(const QByteArray& cookie) {
    return {{"User-Agent", kCurto}, {"Cookie", cookie}, {"Accept", "application/json"}};
}

}  // namespace

// QTest runs each private slot as a test and first calls the slot of the same name plus _data, if
// there is one, to fill its table. The request forms, the cookie choice and the price series are
// checked on returned values alone. The slot sessao runs the whole chain against a local server:
// cookie page, crumb, then a quote request built from the resulting session.
class TesteClienteCotacoes : public QObject {
    Q_OBJECT

  private slots:
    void formasDeRequisicao_data();
    void formasDeRequisicao();
    void cookieEscolhido_data();
    void cookieEscolhido();
    void sessao_data();
    void sessao();
    void sessaoSemConexao();
    void serieDePrecos();
};

// The requests are built here, while hosts is alive, and the rows keep the finished objects. The
// test slot therefore compares plain values and needs no configuration of its own.
void TesteClienteCotacoes::formasDeRequisicao_data() {
    QTest::addColumn<RequisicaoHttp>("requisicao");
    QTest::addColumn<QString>("url");
    QTest::addColumn<Cabecalhos>("cabecalhos");
    QTest::addColumn<int>("tempoLimiteMs");

    // Distinct hosts, so that each form shows which one it goes to.
    AmbienteCotacoes hosts("https://p.test");
    // Assigned after hosts is constructed, so that these two values stand over whatever it put in
    // place. The port also has to survive into the finished URL.
    lumetra::plataforma().config.cotacaoSecundarioUrl = QStringLiteral("https://s.test:8443");
    lumetra::plataforma().config.cookieUrl = QStringLiteral("https://c.test");
    // The crumb holds / and +, which are expected escaped in the query (a%2Fb%2Bc); the cookie's =
    // and & travel in a header and stay as they are.
    const SessaoCotacoes sessao{QStringLiteral("A3=d=AQAB&S=x"), QByteArray("a/b+c")};
    const int k20s = lumetra::kTempoLimiteAnaliseMs;
    // Pins the constant to a number; without this the rows using k20s would only compare it with
    // itself.
    QCOMPARE(k20s, 20000);
    const SessaoCotacoes vazia;

    QTest::newRow("página do cookie") << lumetra::requisicaoPaginaCookie() << "https://c.test/"
                                      << Cabecalhos{{"User-Agent", kDesktop}} << k20s;
    QTest::newRow("crumb") << lumetra::requisicaoCrumb(QStringLiteral("B=x"))
                           << "https://p.test/v1/test/getcrumb"
                           << Cabecalhos{{"User-Agent", kDesktop}, {"Cookie", "B=x"}} << k20s;
    QTest::newRow("diário 2 anos")
        << lumetra::requisicaoGraficoDiario("PETR4.SA")
        << "https://p.test/v8/finance/chart/PETR4.SA?range=2y&interval=1d" << kJson << k20s;
    // This form leaves ^ and = alone but turns the space into %20 and & into %26. The candle form
    // further down differs: there ^ becomes %5E.
    QTest::newRow("diário, símbolo de índice e de câmbio ficam; & e espaço codificados")
        << lumetra::requisicaoGraficoDiario("^BVSP BRL=X&a")
        << "https://p.test/v8/finance/chart/^BVSP%20BRL=X%26a?range=2y&interval=1d" << kJson
        << k20s;
    QTest::newRow("horário 15 dias")
        << lumetra::requisicaoGraficoHorario("AAPL")
        << "https://p.test/v8/finance/chart/AAPL?range=15d&interval=60m" << kJson << k20s;
    QTest::newRow("dividendos")
        << lumetra::requisicaoGraficoDividendos("ITSA4.SA")
        << "https://p.test/v8/finance/chart/ITSA4.SA?range=2y&interval=1d&events=div" << kJson
        << 10000;
    QTest::newRow("diário recente")
        << lumetra::requisicaoGraficoRecente("VALE3.SA")
        << "https://p.test/v8/finance/chart/VALE3.SA?range=5d&interval=1d" << kJson << 10000;
    QTest::newRow("velas, símbolo codificado")
        << lumetra::requisicaoGraficoVelas("^BVSP")
        << "https://p.test/v8/finance/chart/%5EBVSP?range=10d&interval=60m"
        << Cabecalhos{{"User-Agent", kCurto}} << 12000;
    // A bare # would start the URL fragment and cut the rest of the symbol off the query, hence
    // %23.
    QTest::newRow("busca de identidade, símbolo codificado")
        << lumetra::requisicaoBuscaIdentidade("BRK-B#x")
        << "https://s.test:8443/v1/finance/search?q=BRK-B%23x" << kJson << k20s;
    // The text is escaped as UTF-8, so ú becomes the two bytes %C3%BA. The slash is escaped too,
    // while parentheses and * pass unchanged.
    QTest::newRow("busca de empresas, texto codificado")
        << lumetra::requisicaoBuscaEmpresas(QStringLiteral("Itaú s/a (ON)*"))
        << "https://s.test:8443/v1/finance/search?q=Ita%C3%BA%20s%2Fa%20(ON)*"
           "&quotesCount=10&newsCount=0"
        << kJson << 10000;
    QTest::newRow("cotação, crumb codificado")
        << lumetra::requisicaoCotacao("PETR4.SA", sessao)
        << "https://s.test:8443/v7/finance/quote?symbols=PETR4.SA&crumb=a%2Fb%2Bc"
        << comCookie("A3=d=AQAB&S=x") << k20s;
    // An empty session does not shorten the request: crumb= stays with nothing after it and the
    // Cookie header is listed with an empty value.
    QTest::newRow("cotação, sessão vazia")
        << lumetra::requisicaoCotacao("PETR4.SA", vazia)
        << "https://s.test:8443/v7/finance/quote?symbols=PETR4.SA&crumb=" << comCookie("") << k20s;
    QTest::newRow("resumo da cotação")
        << lumetra::requisicaoResumoCotacao("AAPL", sessao)
        << "https://s.test:8443/v10/finance/quoteSummary/AAPL?modules=defaultKeyStatistics,"
           "financialData,cashflowStatementHistory&crumb=a%2Fb%2Bc"
        << comCookie("A3=d=AQAB&S=x") << k20s;
}

void TesteClienteCotacoes::formasDeRequisicao() {
    QFETCH(RequisicaoHttp, requisicao);
    QFETCH(QString, url);
    QFETCH(Cabecalhos, cabecalhos);
    QFETCH(int, tempoLimiteMs);
    QCOMPARE(requisicao.url, url);
    QCOMPARE(requisicao.cabecalhos, cabecalhos);
    QCOMPARE(requisicao.tempoLimiteMs, tempoLimiteMs);
    // None of the forms is marked as carrying a secret, so the HTTP client's https-or-loopback
    // rule does not apply to them.
    QVERIFY(!requisicao.levaSegredo);
}

// The input is the Set-Cookie value with several headers already joined by commas. The value is
// split at commas, the first piece holding A3= or B= is taken, and what stands before its first ;
// is the cookie.
void TesteClienteCotacoes::cookieEscolhido_data() {
    QTest::addColumn<QString>("setCookie");
    QTest::addColumn<QString>("cookie");

    // The comma inside the expiry date splits the value; the first piece still holds "B=".
    QTest::newRow("B com data de expiração")
        << "B=fab8ri1ij9&b=3&s=qv; expires=Thu, 17-Dec-2027 12:00:00 GMT; path=/; "
           "domain=.yahoo.com"
        << "B=fab8ri1ij9&b=3&s=qv";
    // The date commas give extra pieces here: the A3 piece is the third, after "GUC=AQEBCAFn;
    // Expires=Wed" and the rest of that date. The blanks on both sides of the chosen cookie are
    // trimmed.
    QTest::newRow("A3 depois de outro cookie")
        << "GUC=AQEBCAFn; Expires=Wed, 16 Dec 2027 12:00:00 GMT; Path=/, "
           " A3=d=AQABBK&S=AQAAAp ; Expires=Wed, 16 Dec 2027 12:00:00 GMT; Path=/"
        << "A3=d=AQABBK&S=AQAAAp";
    // Position decides, not the name: B=primeiro comes before A3=segundo, so A3 gets no
    // preference.
    QTest::newRow("o primeiro pedaço que tiver A3= ou B= vence")
        << "x=1, B=primeiro; path=/, A3=segundo"
        << "B=primeiro";
    // The fallback differs from the normal path in that it does not trim: the leading blank is
    // part of the expected cookie.
    QTest::newRow("nem A3 nem B: tudo até o primeiro ;, sem aparar") << " GUC=xyz; Path=/, outro=1"
                                                                     << " GUC=xyz";
    // B= stands behind a ; here, so the result is x=1, the text before the first ;, and not
    // B=dentro.
    QTest::newRow("pedaço escolhido vazio: volta ao valor inteiro") << "x=1; B=dentro, y=2"
                                                                    << "x=1";
    QTest::newRow("sem ;") << "B=so"
                           << "B=so";
}

void TesteClienteCotacoes::cookieEscolhido() {
    QFETCH(QString, setCookie);
    QFETCH(QString, cookie);
    QCOMPARE(lumetra::escolherCookieSessao(setCookie), cookie);
}

// Each row pairs the cookie page's headers with the crumb answer and gives the session expected
// from them. pedeCrumb tells whether the crumb address may be asked at all.
void TesteClienteCotacoes::sessao_data() {
    QTest::addColumn<QList<QByteArray>>("setCookies");  // one Set-Cookie header each
    QTest::addColumn<Resposta>("crumb");
    QTest::addColumn<QString>("cookie");
    QTest::addColumn<QByteArray>("crumbEsperado");
    QTest::addColumn<bool>("pedeCrumb");

    const Resposta gravado = lumetra::teste::respostaGravada("getCrumb-getcrumb.json");
    // The server has a good crumb ready, so an empty crumb in the session means it was not
    // fetched: without a cookie the set-up stops after the first page.
    QTest::newRow("sem set-cookie: nem crumb")
        << QList<QByteArray>{} << gravado << "" << QByteArray() << false;
    QTest::newRow("cookie B com expiração")
        << QList<QByteArray>{"B=fab8ri1ij9&b=3&s=qv; expires=Thu, 17-Dec-2027 12:00:00 GMT; "
                             "path=/; domain=.yahoo.com"}
        << gravado << "B=fab8ri1ij9&b=3&s=qv" << QByteArray("haT3oykhHqZ") << true;
    QTest::newRow("dois Set-Cookie, A3 no segundo")
        << QList<QByteArray>{"GUC=AQEBCAFn; Expires=Wed, 16 Dec 2027 12:00:00 GMT; Path=/",
                             "A3=d=AQABBK&S=AQAAAp; Expires=Wed, 16 Dec 2027 12:00:00 GMT"}
        << gravado << "A3=d=AQABBK&S=AQAAAp" << QByteArray("haT3oykhHqZ") << true;
    // The fallback cookie is enough to go on and ask for the crumb.
    QTest::newRow("nem A3 nem B") << QList<QByteArray>{"GUC=xyz; Path=/"} << gravado << "GUC=xyz"
                                  << QByteArray("haT3oykhHqZ") << true;
    // The error text must not end up as the crumb; only the cookie survives.
    QTest::newRow("crumb 401") << QList<QByteArray>{"A3=d=1; Path=/"}
                               << Resposta::texto("Unauthorized", "text/plain", 401) << "A3=d=1"
                               << QByteArray() << true;
    // Blanks and line ends are trimmed at both ends only, leaving abc/DEF.9; the next rows show
    // that a blank inside is kept.
    QTest::newRow("crumb com brancos e fim de linha")
        << QList<QByteArray>{"A3=d=1; Path=/"} << Resposta::texto(" \t abc/DEF.9\r\n") << "A3=d=1"
        << QByteArray("abc/DEF.9") << true;
    // Whatever bytes the service gives come back to it exactly, as one query value.
    QTest::newRow("crumb com & = #") << QList<QByteArray>{"B=k"} << Resposta::texto("a&b=c#d")
                                     << "B=k" << QByteArray("a&b=c#d") << true;
    // %zz is not a valid escape, so the crumb cannot be passed on as if it were already encoded:
    // its % has to be escaped itself.
    QTest::newRow("crumb com branco e %") << QList<QByteArray>{"B=k"} << Resposta::texto("a b%zz")
                                          << "B=k" << QByteArray("a b%zz") << true;
    // The crumb is held as bytes, so the two bytes of ü must come through without being converted
    // to another charset.
    QTest::newRow("crumb em UTF-8") << QList<QByteArray>{"B=k"} << Resposta::texto("cr\xC3\xBCmb")
                                    << "B=k" << QByteArray("cr\xC3\xBCmb") << true;
    Resposta caiu;
    caiu.fecharSemResposta = true;
    QTest::newRow("crumb sem resposta: o cookie fica")
        << QList<QByteArray>{"B=k; Path=/"} << caiu << "B=k" << QByteArray() << true;

    // A broken crumb answer leaves the crumb empty and the cookie in place.
    const std::pair<const char*, Resposta> quebradas[] = {
        {"crumb 500", Resposta::texto("erro", "text/plain", 500)},
        {"crumb 429", Resposta::texto("devagar", "text/plain", 429)},
        {"crumb redireciona", Resposta::texto("", "text/html", 302)
                                  .comCabecalho("Location", "http://127.0.0.1:1/outro")},
        {"crumb reset no meio",
         [] {
             // The connection is reset while the 64 KiB body is under way; the part that did
             // arrive must not be used as a crumb.
             Resposta r = Resposta::texto(QByteArray(64 * 1024, 'c'));
             r.resetarNoCorpo = true;
             return r;
         }()},
        {"crumb de 100 MB", Resposta::texto(QByteArray(100 * 1024 * 1024, 'c'))},
    };
    // The five rows share one expectation, including a single crumb request: neither a 429 nor a
    // 500 is tried again.
    for (const auto& [caso, resposta] : quebradas)
        QTest::newRow(caso) << QList<QByteArray>{"B=k; Path=/"} << resposta << "B=k" << QByteArray()
                            << true;
}

void TesteClienteCotacoes::sessao() {
    QFETCH(QList<QByteArray>, setCookies);
    QFETCH(Resposta, crumb);
    QFETCH(QString, cookie);
    QFETCH(QByteArray, crumbEsperado);
    QFETCH(bool, pedeCrumb);

    // Declared before the environment that points at it, so it is destroyed after it.
    ServidorHttpTeste servidor;
    // The page answers 404 on purpose: its cookie counts whatever the status is.
    Resposta pagina = Resposta::texto("<html></html>", "text/html", 404);
    // Each call adds a header to pagina in place, so two entries go out as two separate Set-Cookie
    // headers.
    for (const QByteArray& c : setCookies) pagina.comCabecalho("Set-Cookie", c);
    servidor.responder("/", pagina);
    servidor.responder("/v1/test/getcrumb", crumb);
    servidor.responder("/v7/finance/quote", Resposta::json("{}"));
    AmbienteCotacoes ambiente(servidor);

    const auto sessao = lumetra::teste::aguardar(lumetra::criarSessaoCotacoes());
    QVERIFY(sessao);
    QCOMPARE(sessao->cookie, cookie);
    QCOMPARE(sessao->crumb, crumbEsperado);

    const auto paginas = servidor.requisicoesPara("/");
    QCOMPARE(paginas.size(), 1);
    QCOMPARE(paginas.first().cabecalho("user-agent"), kDesktop);
    const auto crumbs = servidor.requisicoesPara("/v1/test/getcrumb");
    if (crumb.fecharSemResposta) {
        // Qt's HTTP layer itself sends a request again once when a kept-alive connection closes
        // before any answer; the session asks only once, which the other rows show.
        QVERIFY(!crumbs.isEmpty());
    } else {
        QCOMPARE(crumbs.size(), pedeCrumb ? 1 : 0);
    }
    // Without a crumb request the list is empty and first() would have nothing to return.
    if (pedeCrumb) {
        QCOMPARE(crumbs.first().cabecalho("cookie"), cookie.toLatin1());
        QCOMPARE(crumbs.first().cabecalho("user-agent"), kDesktop);
    }

    // The quote request goes out with whatever the session holds, empty or not.
    QVERIFY(lumetra::teste::aguardar(
        lumetra::enviarRequisicao(lumetra::requisicaoCotacao("PETR4.SA", *sessao))));
    // The lookup goes by the path without its query, while caminho below still includes the query.
    const auto cotacoes = servidor.requisicoesPara("/v7/finance/quote");
    QCOMPARE(cotacoes.size(), 1);
    const QString caminho = cotacoes.first().caminho;
    const QString prefixo = QStringLiteral("/v7/finance/quote?symbols=PETR4.SA&crumb=");
    QVERIFY2(caminho.startsWith(prefixo), qPrintable(caminho));
    const QString valor = caminho.mid(prefixo.size());
    // Checked before decoding, because a raw & would end the crumb parameter and a raw # the whole
    // query, and decoding would hide either. For a&b=c#d both must arrive escaped.
    QVERIFY2(!valor.contains(QLatin1Char('&')) && !valor.contains(QLatin1Char('#')),
             qPrintable(caminho));
    QCOMPARE(QByteArray::fromPercentEncoding(valor.toLatin1()), crumbEsperado);
    // Presence is tested apart from the value, since an empty cookie must still be sent as a
    // header.
    QVERIFY(cotacoes.first().temCabecalho("cookie"));
    QCOMPARE(cotacoes.first().cabecalho("cookie"), cookie.toLatin1());
}

void TesteClienteCotacoes::sessaoSemConexao() {
    // Nothing listens on the address: both texts empty, no crumb asked.
    AmbienteCotacoes ambiente(QStringLiteral("http://127.0.0.1:1"));
    const auto sessao = lumetra::teste::aguardar(lumetra::criarSessaoCotacoes());
    // A failed connection still gives a session object; it is merely empty, so callers have to
    // look at its texts.
    QVERIFY(sessao);
    QCOMPARE(sessao->cookie, QString());
    QCOMPARE(sessao->crumb, QByteArray());
}

void TesteClienteCotacoes::serieDePrecos() {
    // Index 1: close null with a high; index 3: low null; index 4: timestamp null. Each drops
    // its index from every list that is read, so the lists stay parallel.
    const auto resultado = lumetra::leitura::Json::parse(R"({
        "timestamp": [10, 20, 30, 40, null, 60],
        "indicators": {"quote": [{
            "open":  [1, 2, 3, 4, 5, null],
            "high":  [11, 12, 13.5, 14, 15, 16],
            "low":   [0.5, 1, 2, null, 4, 5],
            "close": [1.5, null, 3, 4, 5, 6]}]}})");
    // The flags choose which lists are read. The open is not among them, so its null at index 5
    // does not drop that index.
    const auto diaria = lumetra::lerSeriePrecos(
        resultado, lumetra::kFechamento | lumetra::kMaxima | lumetra::kMinima | lumetra::kTempo);
    // Indices 0, 2 and 5 remain, and each list must show the same three.
    QCOMPARE(diaria.fechamento, (std::vector<double>{1.5, 3, 6}));
    QCOMPARE(diaria.maxima, (std::vector<double>{11, 13.5, 16}));
    QCOMPARE(diaria.minima, (std::vector<double>{0.5, 2, 5}));
    QCOMPARE(diaria.tempo, (std::vector<qint64>{10, 30, 60}));
    QVERIFY(diaria.abertura.empty());

    // Only the lists read decide: without the low and the time, indices 3 and 4 stay; the
    // open is read and its null at 5 drops that index.
    const auto velas = lumetra::lerSeriePrecos(resultado, lumetra::kAbertura | lumetra::kMaxima);
    // The close is not in the mask, yet it is filled and its null still drops index 1: it is read
    // regardless. Indices 0, 2, 3 and 4 remain.
    QCOMPARE(velas.fechamento, (std::vector<double>{1.5, 3, 4, 5}));
    QCOMPARE(velas.abertura, (std::vector<double>{1, 3, 4, 5}));
    QVERIFY(velas.tempo.empty());
}

// Gives the test a main with a QCoreApplication, which supplies the event handling the network
// calls need without a display. The moc file is included below because the Q_OBJECT class is
// defined in a source file, not a header.
QTEST_GUILESS_MAIN(TesteClienteCotacoes)
#include "teste_cliente_cotacoes.moc"
