// Hostile and broken servers, for every request form the program sends: each ends in its form's
// failure value (the scan in its error text) within the form's time-out, with no crash and no
// request left waiting. The forms' own time-outs are checked in the quote client's test; here a
// short one stands in for them so that the table runs in seconds.

#include <QElapsedTimer>
#include <QtTest>

#include "apoio_analise.h"
#include "apoio_formas.h"
#include "scan/varredura.h"

using lumetra::teste::AmbienteCotacoes;
using lumetra::teste::Forma;
using lumetra::teste::Resposta;
using lumetra::teste::ServidorHttpTeste;

namespace {

constexpr int kTempoLimiteTesteMs = 300;
// Debug and sanitizer builds on a loaded machine: generous, but far from "for ever".
constexpr qint64 kFolgaMs = 8000;

enum class Avaria {
    ProfundoComIrmao,
    JsonCortado,
    CentoEUmCabecalhos,
    CabecalhoDe100KiB,
    Silencio,
    ComprimentoMaiorQueCorpo,
    ResetNoCorpo,
    Gotejando,
    CemMbDeclarados,
    CemMbSemComprimento,
    Status500,
    Status429,
    RedirecionaParaOutroHost,
    ConexaoRecusada,
    FechadaSemResposta,
};

// The scan is not a quote-service form: it has its own request and error text.
constexpr int kVarredura = -1;

Resposta respostaCom(Avaria avaria, const QString& outroHost) {
    static const QByteArray cemMb(100 * 1024 * 1024, ' ');
    Resposta r = Resposta::json("{}");
    switch (avaria) {
        case Avaria::ProfundoComIrmao:
            r.corpo = R"({"chart":)" + QByteArray(90000, '[') + QByteArray(90000, ']') +
                      R"(,"quotes":[],"b3":{},"nasdaq":{}})";
            break;
        case Avaria::JsonCortado:
            r.corpo = R"({"chart":{"result":[{"indicators":{"quote":[{"close":[1,2)";
            break;
        case Avaria::CentoEUmCabecalhos:
            for (int i = 0; i < 101; ++i)
                r.comCabecalho("Set-Cookie", "c" + QByteArray::number(i) + "=1; Path=/");
            break;
        case Avaria::CabecalhoDe100KiB:
            r.comCabecalho("X-Grande", QByteArray(100 * 1024, 'a'));
            break;
        case Avaria::Silencio:
            r.semResposta = true;
            break;
        case Avaria::ComprimentoMaiorQueCorpo:
            r.comprimentoDeclarado = r.corpo.size() + 1000;
            break;
        case Avaria::ResetNoCorpo:
            r.corpo = QByteArray(R"({"chart":{"result":[)") + QByteArray(64 * 1024, ' ') + "]}}";
            r.resetarNoCorpo = true;
            break;
        case Avaria::Gotejando:
            r.corpo = QByteArray(R"({"chart":{"result":[)") + QByteArray(1000, ' ') + "]}}";
            r.gotejarMs = 20;
            break;
        case Avaria::CemMbDeclarados:
            r.corpo = cemMb;
            break;
        case Avaria::CemMbSemComprimento:
            r.corpo = cemMb;
            r.semComprimento = true;
            break;
        case Avaria::Status500:
            r.status = 500;
            break;
        case Avaria::Status429:
            r.status = 429;
            break;
        case Avaria::RedirecionaParaOutroHost:
            r = Resposta::texto("", "text/html", 302).comCabecalho("Location", outroHost.toUtf8());
            break;
        case Avaria::FechadaSemResposta:
            r.fecharSemResposta = true;
            break;
        case Avaria::ConexaoRecusada:
            break;
    }
    return r;
}

}  // namespace

Q_DECLARE_METATYPE(Avaria)

class TesteRespostasHostis : public QObject {
    Q_OBJECT

  private slots:
    void cadaFormaFalhaATempo_data();
    void cadaFormaFalhaATempo();
};

void TesteRespostasHostis::cadaFormaFalhaATempo_data() {
    QTest::addColumn<int>("forma");  // a Forma, or kVarredura
    QTest::addColumn<Avaria>("avaria");

    const std::pair<int, const char*> formas[] = {
        {int(Forma::Diario), "diário"},
        {int(Forma::Horario), "horário"},
        {int(Forma::Dividendos), "dividendos"},
        {int(Forma::Identidade), "identidade"},
        {int(Forma::Cotacao), "cotação"},
        {int(Forma::Resumo), "resumo"},
        {int(Forma::Recente), "preço ao vivo"},
        {int(Forma::Velas), "velas"},
        {int(Forma::BuscaEmpresas), "busca de empresas"},
        {kVarredura, "varredura"},
    };
    const std::pair<Avaria, const char*> avarias[] = {
        {Avaria::ProfundoComIrmao, "aninhamento profundo com irmão"},
        {Avaria::JsonCortado, "JSON cortado"},
        {Avaria::CentoEUmCabecalhos, "101 campos de cabeçalho"},
        {Avaria::CabecalhoDe100KiB, "linha de cabeçalho de 100 KiB"},
        {Avaria::Silencio, "silêncio depois do pedido"},
        {Avaria::ComprimentoMaiorQueCorpo, "Content-Length maior que o corpo"},
        {Avaria::ResetNoCorpo, "reset no meio do corpo"},
        {Avaria::Gotejando, "corpo gotejando"},
        {Avaria::CemMbDeclarados, "100 MB declarados"},
        {Avaria::CemMbSemComprimento, "100 MB sem Content-Length"},
        {Avaria::Status500, "500"},
        {Avaria::Status429, "429"},
        {Avaria::RedirecionaParaOutroHost, "redirecionamento para outro host"},
        {Avaria::ConexaoRecusada, "conexão recusada"},
        {Avaria::FechadaSemResposta, "conexão fechada antes da resposta"},
    };
    for (const auto& [forma, nomeForma] : formas)
        for (const auto& [avaria, nomeAvaria] : avarias)
            QTest::addRow("%s: %s", nomeForma, nomeAvaria) << forma << avaria;
}

void TesteRespostasHostis::cadaFormaFalhaATempo() {
    QFETCH(int, forma);
    QFETCH(Avaria, avaria);

    ServidorHttpTeste servidor;
    ServidorHttpTeste outroHost;
    servidor.responderPadrao(respostaCom(avaria, outroHost.url() + "/destino"));
    QString endereco = servidor.url();
    if (avaria == Avaria::ConexaoRecusada) {
        ServidorHttpTeste fechado;
        endereco = fechado.url();
    }
    AmbienteCotacoes ambiente(endereco);
    lumetra::plataforma().config.varreduraUrl = endereco;
    lumetra::plataforma().config.varreduraChave = QStringLiteral("chave");

    QElapsedTimer relogio;
    relogio.start();
    if (forma == kVarredura) {
        const auto r = lumetra::teste::aguardar(lumetra::buscarVarredura(kTempoLimiteTesteMs),
                                                kTempoLimiteTesteMs + kFolgaMs);
        QVERIFY2(r, "the scan request never ended");
        QVERIFY(!r->ok());
        const int status = avaria == Avaria::Status500                  ? 500
                           : avaria == Avaria::Status429                ? 429
                           : avaria == Avaria::RedirecionaParaOutroHost ? 302
                                                                        : 0;
        // An answer that came but cannot be read blames the connection, as before; no usable
        // answer at all (refused, reset, silent, a broken head) names the scan service. A body of
        // 100 MB ends either way, by the size bound or by the time-out, whichever comes first on
        // a busy machine.
        const bool chegou = avaria == Avaria::ProfundoComIrmao || avaria == Avaria::JsonCortado;
        const bool enorme =
            avaria == Avaria::CemMbDeclarados || avaria == Avaria::CemMbSemComprimento;
        if (enorme) {
            QVERIFY2(r->erro == lumetra::mensagemFalhaConexaoVarredura() ||
                         r->erro == lumetra::mensagemServicoInacessivel(),
                     qPrintable(r->erro));
        } else {
            QCOMPARE(r->erro, status   ? lumetra::mensagemStatusVarredura(status)
                              : chegou ? lumetra::mensagemFalhaConexaoVarredura()
                                       : lumetra::mensagemServicoInacessivel());
        }
    } else {
        lumetra::RequisicaoHttp requisicao = lumetra::teste::requisicaoDaForma(Forma(forma));
        QVERIFY2(requisicao.tempoLimiteMs > 0, "every request has a whole-request time-out");
        requisicao.tempoLimiteMs = kTempoLimiteTesteMs;
        const auto r = lumetra::teste::aguardar(lumetra::enviarRequisicao(requisicao),
                                                kTempoLimiteTesteMs + kFolgaMs);
        QVERIFY2(r, "the request never ended");
        lumetra::teste::conferirFalhaDaForma(Forma(forma), *r);
    }
    QVERIFY2(relogio.elapsed() < kTempoLimiteTesteMs + kFolgaMs,
             qPrintable(QString::number(relogio.elapsed())));
    QVERIFY(outroHost.requisicoes().isEmpty());  // a redirect is never followed
}

QTEST_GUILESS_MAIN(TesteRespostasHostis)
#include "teste_respostas_hostis.moc"
