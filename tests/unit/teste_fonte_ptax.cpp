// The PTAX rates source against the local server: the request as sent, a period's answer and the
// rule that gives a day without a rate the last earlier one, hostile answers, the cache.

#include <QTemporaryDir>
#include <QtTest>

#include "platform/plataforma.h"
#include "sources/fonte_ptax.h"
#include "apoio_analise.h"

using namespace lumetra;
using imposto::CotacaoPtax;
using teste::Resposta;
using teste::ServidorHttpTeste;

Q_DECLARE_METATYPE(lumetra::teste::Resposta)

namespace {

const QString kCaminho = QStringLiteral(
    "/olinda/servico/PTAX/versao/v1/odata/"
    "CotacaoDolarPeriodo(dataInicial=@dataInicial,dataFinalCotacao=@dataFinalCotacao)");

// November 2024: Friday 8, Monday 11, Thursday 14 (Friday 15 is a holiday), Monday 18, then
// nothing until December. Two entries on the 14th: the day's last one is its closing rate.
const QByteArray kNovembro = R"({"@odata.context": "x", "value": [
 {"cotacaoCompra": 5.7379, "cotacaoVenda": 5.7385, "dataHoraCotacao": "2024-11-08 13:07:28.116"},
 {"cotacaoCompra": 5.7794, "cotacaoVenda": 5.78, "dataHoraCotacao": "2024-11-11 13:10:24.479"},
 {"cotacaoCompra": 5.1, "cotacaoVenda": 5.2, "dataHoraCotacao": "2024-11-14 10:00:00.000"},
 {"cotacaoCompra": 5.7909, "cotacaoVenda": 5.7915, "dataHoraCotacao": "2024-11-14 13:06:21.310"},
 {"cotacaoCompra": 5.7704, "cotacaoVenda": 5.771, "dataHoraCotacao": "2024-11-18 13:04:25.692"}
]})";

// The settings and services of one test: the server's address, a temporary cache folder.
class Ambiente {
  public:
    explicit Ambiente(const ServidorHttpTeste& servidor) {
        Plataforma p;
        p.config.bcbUrl = servidor.url();
        p.config.pastaCache = _pasta.path();
        p.http = std::make_shared<ClienteHttp>();
        _anterior = trocarPlataforma(std::move(p));
    }
    ~Ambiente() { trocarPlataforma(std::move(_anterior)); }

  private:
    QTemporaryDir _pasta;
    Plataforma _anterior;
};

QString venda(const imposto::TabelaPtax& t, const QDate& d) {
    const auto c = t.naData(d);
    return c ? c->venda.texto() : QStringLiteral("nenhuma");
}

}  // namespace

class TesteFontePtax : public QObject {
    Q_OBJECT

  private slots:
    void periodoEDiasSemCotacao();
    void respostasHostis_data();
    void respostasHostis();
    void falhaNaoGravaNada();
};

void TesteFontePtax::periodoEDiasSemCotacao() {
    ServidorHttpTeste servidor;
    servidor.responder(kCaminho, Resposta::json(kNovembro));
    Ambiente ambiente(servidor);
    const QList<QDate> datas{QDate(2024, 11, 9), QDate(2024, 11, 28)};
    const QDate hoje(2025, 3, 1);

    auto r = teste::aguardar(obterCotacoesPtax(datas, hoje));
    QVERIFY(r);
    QCOMPARE(r->erro, QString());
    // One request for the year, from ten days before 1 January to 31 December.
    QCOMPARE(servidor.requisicoes().size(), 1);
    QCOMPARE(servidor.requisicoes().at(0).caminho,
             kCaminho + QStringLiteral("?@dataInicial='12-22-2023'&@dataFinalCotacao='12-31-2024'"
                                       "&$format=json"));

    const imposto::TabelaPtax& t = r->tabela;
    // The bank's four decimals, exactly; the 14th's closing rate is its last entry.
    QCOMPARE(t.naData(QDate(2024, 11, 8)), (CotacaoPtax{*Decimal::ler(u"5.7379"),
                                                          *Decimal::ler(u"5.7385")}));
    QCOMPARE(venda(t, QDate(2024, 11, 14)), QStringLiteral("5.7915"));
    // Saturday 9 and Sunday 10: Friday's rate.
    QCOMPARE(venda(t, QDate(2024, 11, 9)), QStringLiteral("5.7385"));
    QCOMPARE(venda(t, QDate(2024, 11, 10)), QStringLiteral("5.7385"));
    // The holiday (Friday 15): Thursday's.
    QCOMPARE(venda(t, QDate(2024, 11, 15)), QStringLiteral("5.7915"));
    // 28/11 is the tenth day after the 18th (included); 29/11 the eleventh: none.
    QCOMPARE(venda(t, QDate(2024, 11, 28)), QStringLiteral("5.771"));
    QCOMPARE(venda(t, QDate(2024, 11, 29)), QStringLiteral("nenhuma"));
    // Before the first rate: none.
    QCOMPARE(venda(t, QDate(2024, 11, 7)), QStringLiteral("nenhuma"));

    // A year already seen: the cache answers, nothing is asked; its rates are the exact texts.
    auto segunda = teste::aguardar(obterCotacoesPtax(datas, hoje));
    QVERIFY(segunda);
    QCOMPARE(servidor.requisicoes().size(), 1);
    QCOMPARE(segunda->tabela.dias(), t.dias());
    QFile arquivo(caminhoCachePtax());
    QVERIFY(arquivo.open(QIODevice::ReadOnly));
    QVERIFY(arquivo.readAll().contains(R"("2024-11-14": ["5.7909", "5.7915"])"));

    // A day of another year is a period of its own.
    auto outroAno = teste::aguardar(obterCotacoesPtax({QDate(2023, 5, 2)}, hoje));
    QVERIFY(outroAno);
    QCOMPARE(servidor.requisicoes().size(), 2);
    QVERIFY(servidor.requisicoes().at(1).caminho.contains(
        QStringLiteral("@dataInicial='12-22-2022'&@dataFinalCotacao='12-31-2023'")));
}

void TesteFontePtax::respostasHostis_data() {
    QTest::addColumn<Resposta>("resposta");
    QTest::addColumn<QString>("motivo");
    QTest::newRow("erro do servidor") << Resposta::json("{}", 503) << "código 503";
    QTest::newRow("não é JSON") << Resposta::texto("<html>manutenção</html>", "text/html")
                                << "não são cotações";
    QTest::newRow("sem a lista") << Resposta::json(R"({"valor": []})") << "falta a lista";
    QTest::newRow("cotação em texto")
        << Resposta::json(R"({"value": [{"cotacaoCompra": "5.1", "cotacaoVenda": 5.2,
                                          "dataHoraCotacao": "2024-11-08 13:00:00.0"}]})")
        << "não são cotações";
    QTest::newRow("cotação negativa")
        << Resposta::json(R"({"value": [{"cotacaoCompra": -5.1, "cotacaoVenda": 5.2,
                                          "dataHoraCotacao": "2024-11-08 13:00:00.0"}]})")
        << "fora do razoável";
    QTest::newRow("cotação absurda")
        << Resposta::json(R"({"value": [{"cotacaoCompra": 5.1, "cotacaoVenda": 1e300,
                                          "dataHoraCotacao": "2024-11-08 13:00:00.0"}]})")
        << "fora do razoável";
    QTest::newRow("data ilegível")
        << Resposta::json(R"({"value": [{"cotacaoCompra": 5.1, "cotacaoVenda": 5.2,
                                          "dataHoraCotacao": "ontem"}]})")
        << "sem data legível";
    QTest::newRow("grande demais")
        << Resposta::json("{\"value\": [" + QByteArray(3 * 1024 * 1024, ' ') + "]}")
        << "grande demais";
}

// Refused whole with a sentence that says why: one good entry beside a bad one is not taken.
void TesteFontePtax::respostasHostis() {
    QFETCH(Resposta, resposta);
    QFETCH(QString, motivo);
    ServidorHttpTeste servidor;
    servidor.responder(kCaminho, resposta);
    Ambiente ambiente(servidor);
    auto r = teste::aguardar(obterCotacoesPtax({QDate(2024, 11, 8)}, QDate(2025, 1, 10)));
    QVERIFY(r);
    QVERIFY2(r->erro.contains(motivo), qPrintable(r->erro));
    QVERIFY(r->tabela.vazia());
}

// A failed year is asked again next time: nothing of it was kept as seen.
void TesteFontePtax::falhaNaoGravaNada() {
    ServidorHttpTeste servidor;
    servidor.responder(kCaminho, Resposta::json("{}", 500));
    Ambiente ambiente(servidor);
    const QList<QDate> datas{QDate(2024, 11, 8)};
    QVERIFY(teste::aguardar(obterCotacoesPtax(datas, QDate(2025, 1, 10))));
    servidor.responder(kCaminho, Resposta::json(kNovembro));
    auto r = teste::aguardar(obterCotacoesPtax(datas, QDate(2025, 1, 10)));
    QVERIFY(r);
    QCOMPARE(servidor.requisicoes().size(), 2);
    QCOMPARE(venda(r->tabela, QDate(2024, 11, 8)), QStringLiteral("5.7385"));
}

QTEST_GUILESS_MAIN(TesteFontePtax)
#include "teste_fonte_ptax.moc"
