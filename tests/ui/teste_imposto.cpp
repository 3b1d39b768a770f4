// The "Imposto" side of the portfolio tab and the closing dialog's tax line, on the offscreen
// platform with a real store in a temporary folder. Each renders to a PNG in the temporary folder
// (imposto_pagina.png, imposto_encerrar.png) for a look.

#include <qcoro/qcorotask.h>

#include <QComboBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <QtTest>

#include "platform/armazenamento.h"
#include "platform/plataforma.h"
#include "portfolio/carteira_storage.h"
#include "shell/carteira/conteudo_imposto.h"
#include "platform/cliente_http.h"
#include "shell/carteira/dialogo_dividendo.h"
#include "shell/carteira/dialogo_encerrar_posicao.h"
#include "support/servidor_http_teste.h"
#include "tax/imposto_exterior.h"
#include "tax/imposto_mensal.h"
#include "ui/animacoes.h"
#include "ui/tema.h"

using namespace lumetra;

namespace {

QString u(const char* utf8) {
    return QString::fromUtf8(utf8);
}

Lancamento fill(qint64 id, const char* ticker, TipoLancamento tipo, QDate data, const char* q,
                const char* preco, bool retidoZero = false) {
    Lancamento l;
    l.id = id;
    l.posicao = id;
    l.ticker = u(ticker);
    l.tipo = tipo;
    l.data = data;
    l.quantidade = Decimal::ler(u(q));
    l.preco = Decimal::ler(u(preco));
    l.custos = Decimal();
    if (retidoZero) l.impostoRetido = Decimal();
    return l;
}

QString textoDe(QWidget* raiz, const QString& nome) {
    QStringList t;
    // The page built before a change lingers hidden until deleted: only what is on screen counts.
    for (QWidget* w : raiz->findChildren<QWidget*>(nome)) {
        if (!w->isVisible()) continue;
        if (auto* rotulo = qobject_cast<QLabel*>(w)) return rotulo->text();
        for (QLabel* l : w->findChildren<QLabel*>()) t << l->text();
        break;
    }
    return t.join(u("\n"));
}

}  // namespace

class TesteImposto : public QObject {
    Q_OBJECT

    QTemporaryDir _pasta;

  private slots:
    void initTestCase() {
        animacoes::definirAtivas(false);
        tema::aplicar(*qApp);
        plataforma().armazenamento =
            std::make_shared<ArmazenamentoChaveValor>(_pasta.filePath(u("dados.sqlite")));
    }
    void cleanupTestCase() { trocarPlataforma(Plataforma{}); }

    // A dividend recorded on a US position: a DIVIDENDO line of the ticker in the stored ledger,
    // the position's quantity and average untouched; a bad amount keeps the dialog open.
    // Renders imposto_dividendo.png.
    void dividendoNaPosicao() {
        Lancamento compra = fill(1, "AAPL", TipoLancamento::Compra, QDate(2026, 3, 2), "10", "100");
        const AtivoCarteira aapl = AtivoCarteira(u("AAPL"), 100, 10, 90, 120).comId(1);
        Diario inicial;
        inicial.carteira = {aapl};
        inicial.lancamentos = {compra};
        QVERIFY(QCoro::waitFor(CarteiraStorage::substituirDiario(inicial)));
        QWidget janela;
        janela.resize(760, 600);
        janela.show();
        QVERIFY(QTest::qWaitForWindowExposed(&janela));
        auto* d = new DialogoDividendo(&janela, aapl);
        d->open();
        auto* bruto = d->findChild<QLineEdit*>(u("campoBrutoDividendo"));
        auto* imposto = d->findChild<QLineEdit*>(u("campoImpostoDividendo"));
        auto* data = d->findChild<QLineEdit*>(u("campoDataDividendo"));
        QVERIFY(bruto && imposto && data);
        bruto->setText(u("-3"));
        QCoro::waitFor(d->registrar());
        QVERIFY(!d->registrado());
        QVERIFY(d->isVisible());
        bruto->setText(u("12,5"));
        imposto->setText(u("3,75"));
        data->setText(u("15/05/2026"));
        QTest::qWait(50);
        QVERIFY(d->grab().save(QDir::temp().filePath(u("imposto_dividendo.png"))));
        QCoro::waitFor(d->registrar());
        QVERIFY(d->registrado());

        const Diario salvo = QCoro::waitFor(CarteiraStorage::carregarDiarioCompleto());
        QCOMPARE(salvo.lancamentos.size(), 2);
        const Lancamento& div = salvo.lancamentos.last();
        QCOMPARE(div.tipo, TipoLancamento::Dividendo);
        QCOMPARE(div.ticker, u("AAPL"));
        QCOMPARE(div.data, QDate(2026, 5, 15));
        QCOMPARE(div.preco, Decimal::ler(u("12.5")));
        QCOMPARE(div.impostoRetido, Decimal::ler(u("3.75")));
        QVERIFY(!div.quantidade);
        QCOMPARE(salvo.carteira.size(), 1);
        QCOMPARE(salvo.carteira.at(0).quantidade(), 10.0);
        QCOMPARE(salvo.carteira.at(0).precoEntrada(), 100.0);
        QVERIFY(QCoro::waitFor(CarteiraStorage::substituirDiario(Diario{})));
    }

    // US shares: the rates come from the local server (slowly, so the line saying they are being
    // fetched shows), then the section has the year. AAPL: 10 bought at 100 on 01/03/2024 (sell
    // rate 5.00: 5000.00), a dividend of 100 on 03/06 (500.00; 30 withheld at the buy rate 4.99:
    // 149.70), sold at 110 on 02/09 (5.50: 6050.00, gain 1050.00; 100 dollars). Tax 15 % of
    // 1550 = 232.50; 157.50 of it on the gains, so the credit stops at 75.00 and 157.50 is due.
    // Renders imposto_exterior.png.
    void exterior() {
        teste::ServidorHttpTeste servidor;
        teste::Resposta r = teste::Resposta::json(R"({"value": [
  {"cotacaoCompra": 4.99, "cotacaoVenda": 5.0, "dataHoraCotacao": "2024-03-01 13:00:00.000"},
  {"cotacaoCompra": 4.99, "cotacaoVenda": 5.0, "dataHoraCotacao": "2024-06-03 13:00:00.000"},
  {"cotacaoCompra": 5.49, "cotacaoVenda": 5.5, "dataHoraCotacao": "2024-09-02 13:00:00.000"}]})");
        r.atrasoMs = 300;
        servidor.responderPadrao(r);
        QTemporaryDir cache;
        plataforma().config.bcbUrl = servidor.url();
        plataforma().config.pastaCache = cache.path();
        plataforma().http = std::make_shared<ClienteHttp>();

        using T = TipoLancamento;
        Lancamento dividendo;
        dividendo.id = 2;
        dividendo.ticker = u("AAPL");
        dividendo.tipo = T::Dividendo;
        dividendo.data = QDate(2024, 6, 3);
        dividendo.preco = Decimal::inteiro(100);
        dividendo.impostoRetido = Decimal::inteiro(30);
        const QList<Lancamento> razao{
            fill(1, "AAPL", T::Compra, QDate(2024, 3, 1), "10", "100"), dividendo,
            fill(3, "AAPL", T::Venda, QDate(2024, 9, 2), "10", "110"),
            fill(4, "MSFT", T::Compra, QDate(2024, 10, 1), "2", "400")};
        QWidget janela;
        auto* l = new QVBoxLayout(&janela);
        auto* pagina = new ConteudoImposto(razao, QDate(2025, 2, 10), &janela);
        pagina->definirAno(2024);
        l->addWidget(pagina);
        janela.resize(760, 2600);
        janela.show();
        QVERIFY(QTest::qWaitForWindowExposed(&janela));

        // The window is not held while the bank answers.
        QVERIFY(pagina->buscandoCotacoes());
        QVERIFY(textoDe(pagina, u("buscandoCotacoes")).contains(u("Buscando as cotações")));
        QTRY_VERIFY_WITH_TIMEOUT(!pagina->buscandoCotacoes(), 10000);
        QCOMPARE(servidor.requisicoes().size(), 1);
        QTRY_COMPARE(textoDe(pagina, u("devidoExterior")),
                     u("A pagar com a declaração anual: R$ 157.50"));
        const QString secao = textoDe(pagina, u("exteriorImposto"));
        QVERIFY2(secao.contains(u("AAPL: resultado R$ 1050.00 (U$ 100.00) · dividendos R$ 500.00 "
                                  "(U$ 100.00) · imposto pago nos EUA R$ 149.70")),
                 qPrintable(secao));
        QVERIFY(secao.contains(u("Imposto (15%) R$ 232.50 · crédito do imposto pago nos EUA "
                                 "R$ 75.00 (pago R$ 149.70)")));
        // MSFT on 01/10 has no rate within ten days (none after 02/09): left out and named.
        QVERIFY(secao.contains(u("MSFT: compra de 2 em 01/10/2024 fica de fora")));
        QVERIFY(secao.contains(u("nenhuma ação dos EUA")));
        QCOMPARE(textoDe(pagina, u("regraCambio")), imposto::kRegraCambio);
        QCOMPARE(textoDe(pagina, u("buscandoCotacoes")), QString());
        auto* caixa = pagina->findChildren<QWidget*>(u("exteriorImposto")).last();
        QVERIFY(caixa->grab().save(QDir::temp().filePath(u("imposto_exterior.png"))));

        // The bank failing: said plainly, the page still there.
        servidor.responderPadrao(teste::Resposta::json("{}", 503));
        QTemporaryDir outroCache;
        plataforma().config.pastaCache = outroCache.path();
        auto* outra = new ConteudoImposto(razao, QDate(2025, 2, 10), &janela);
        outra->definirAno(2024);
        l->addWidget(outra);
        QTRY_VERIFY_WITH_TIMEOUT(!outra->buscandoCotacoes(), 10000);
        QTRY_VERIFY(textoDe(outra, u("erroCotacoes"))
                        .contains(u("Não foi possível obter as cotações do dólar: O Banco Central "
                                    "respondeu com o código 503.")));
        plataforma().http.reset();
    }

    // Today is 10 Dec 2026. March: 2000 PETR4 bought at 10, sold at 13: 26000 > 20000, gain
    // 6000, 15 % = 900.00, due 30 Apr (overdue now). November: BDR 100 × (52 − 50) = 200,
    // 30.00, due Wed 30 Dec (31 Dec banks are closed). December: 1000 VALE3 sold at 14.32 =
    // 14320.00 of share sales so far. TAEE11: its class guessed from the code.
    void pagina() {
        using T = TipoLancamento;
        const QList<Lancamento> razao{
            fill(1, "PETR4.SA", T::Compra, QDate(2026, 3, 2), "2000", "10"),
            fill(2, "PETR4.SA", T::Venda, QDate(2026, 3, 20), "2000", "13", true),
            fill(3, "AAPL34.SA", T::Compra, QDate(2026, 11, 2), "100", "50"),
            fill(4, "AAPL34.SA", T::Venda, QDate(2026, 11, 9), "100", "52", true),
            fill(5, "VALE3.SA", T::Compra, QDate(2026, 12, 1), "1000", "10"),
            fill(6, "VALE3.SA", T::Venda, QDate(2026, 12, 4), "1000", "14.32", true),
            fill(7, "TAEE11.SA", T::Compra, QDate(2026, 12, 4), "10", "35"),
        };
        QWidget janela;
        auto* l = new QVBoxLayout(&janela);
        auto* pagina = new ConteudoImposto(razao, QDate(2026, 12, 10), &janela);
        l->addWidget(pagina);
        janela.resize(760, 2600);
        janela.show();
        QVERIFY(QTest::qWaitForWindowExposed(&janela));

        // Warnings come first on the page.
        auto* corpo = pagina->findChild<QWidget*>(u("corpoImposto"));
        QVERIFY(corpo);
        QCOMPARE(corpo->layout()->itemAt(0)->widget()->objectName(), u("avisosImposto"));
        QVERIFY(textoDe(pagina, u("avisosImposto")).contains(u("TAEE11: classe Unit/ETF")));
        QCOMPARE(textoDe(pagina, u("textoMesAtual")),
                 u("Vendas de ações em dezembro: R$ 14320.00 de R$ 20000.00 isentos"));
        const QString darfs = textoDe(pagina, u("darfsImposto"));
        QVERIFY2(darfs.contains(u("03/2026: R$ 900.00, venceu em 30/04/2026. Se não foi pago, "
                                  "calcule multa e juros no Sicalc da Receita.")),
                 qPrintable(darfs));
        QVERIFY2(darfs.contains(u("11/2026: R$ 30.00, código 6015, vence em 30/12/2026.")),
                 qPrintable(darfs));
        QCOMPARE(textoDe(pagina, u("apoioImposto")),
                 u("Cálculo de apoio: confira com sua corretora e com a Receita antes de pagar."));
        // 4320 of exempt gain in December; holdings on 31 Dec: 10 TAEE11 costing 350.
        QVERIFY(textoDe(pagina, u("rendimentoIsento")).endsWith(u("R$ 4320.00")));
        QVERIFY(textoDe(pagina, u("resumoAnualImposto")).contains(u("TAEE11 (Unit/ETF): 10, custo total R$ 350.00")));
        QDir().mkpath(QDir::tempPath());
        QVERIFY(janela.grab().save(QDir::temp().filePath(u("imposto_pagina.png"))));

        // An opening loss of 400 in the common pool: March's base 5600, 15 % = 840.00.
        auto* campo = pagina->findChild<QLineEdit*>(u("prejuizoComum"));  // one page built so far
        QVERIFY(campo);
        campo->setFocus();
        campo->selectAll();
        QTest::keyClicks(campo, u("400"));
        QSignalSpy refeita(pagina, &ConteudoImposto::atualizado);
        QTest::mouseClick(pagina->findChild<QWidget*>(u("botaoSalvarPrejuizos")), Qt::LeftButton);
        QTRY_VERIFY(refeita.count() > 0);
        QVERIFY(textoDe(pagina, u("mesImposto3")).contains(u("DARF 6015 R$ 840.00, vence em 30/04/2026")));
        QCOMPARE(QCoro::waitFor(CarteiraStorage::carregarAjustesImposto()).prejuizoComum.texto(),
                 u("400"));

        // TAEE11 marked a unit: stored, and no longer a guess.
        QComboBox* classe = nullptr;
        for (QComboBox* c : pagina->findChildren<QComboBox*>(u("classe_TAEE11")))
            if (c->isVisible()) classe = c;
        QVERIFY(classe);
        refeita.clear();
        classe->setCurrentIndex(classe->findData(u("UNIT_ETF")));
        emit classe->activated(classe->currentIndex());
        QTRY_VERIFY(refeita.count() > 0);
        QVERIFY(!textoDe(pagina, u("avisosImposto")).contains(u("TAEE11")));
        QCOMPARE(QCoro::waitFor(CarteiraStorage::carregarAjustesImposto()).classes.value(u("TAEE11.SA")),
                 ClasseAtivo::UnitEtf);

        // The year as CSV through the save dialog (answered here).
        const QString arquivo = _pasta.filePath(u("imposto.csv"));
        pagina->definirEscolha([arquivo](const QString& sugestao) -> std::optional<QString> {
            return sugestao == u("lumetra-imposto-2026.csv") ? std::optional(arquivo) : std::nullopt;
        });
        QTest::mouseClick(pagina->findChild<QWidget*>(u("botaoCsvImposto")), Qt::LeftButton);
        QTRY_VERIFY(QFile::exists(arquivo));
        QFile f(arquivo);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray csv = f.readAll();
        QVERIFY(csv.startsWith("\xEF\xBB\xBF" "mes;vendasAcoes;isento;"));
        QVERIFY2(csv.contains("03/2026;26000,00;0,00;6000,00;"), csv.constData());
        QVERIFY(csv.contains(";6015;31/03/2026;30/04/2026;840,00\r\n"));
    }

    // 1000 PETR4 at 10, 500 sold at 30 on 10 Mar (15000 of share sales, exempt). The dialog's
    // line follows each key.
    void linhaDoEncerramento() {
        using T = TipoLancamento;
        const QList<Lancamento> razao{
            fill(1, "PETR4.SA", T::Compra, QDate(2026, 3, 2), "1000", "10"),
            fill(2, "PETR4.SA", T::Venda, QDate(2026, 3, 10), "500", "30", true),
        };
        QWidget janela;
        janela.resize(900, 760);
        janela.show();
        QVERIFY(QTest::qWaitForWindowExposed(&janela));
        auto* d = new DialogoEncerrarPosicao(&janela, AtivoCarteira(u("PETR4.SA"), 10, 500, 8, 40),
                                             30, Decimal::inteiro(500));
        d->definirSimulador(
            std::make_shared<const imposto::SimuladorVenda>(razao, u("PETR4.SA"), AjustesImposto{}));
        d->open();
        d->findChild<QLineEdit*>(u("campoDataVenda"))->setText(u("20/03/2026"));
        auto* preco = d->findChild<QLineEdit*>(u("campoPrecoSaida"));
        preco->setText(u("30"));
        auto* quantidade = d->findChild<QLineEdit*>(u("campoQuantidadeVenda"));
        quantidade->setFocus();
        quantidade->clear();
        // 100 × 30 = 3000 more: 18000, exempt.
        QElapsedTimer relogio;
        qint64 maiorMs = 0;
        for (const QChar c : u("100")) {
            relogio.start();
            QTest::keyClick(quantidade, c.toLatin1());
            maiorMs = std::max(maiorMs, relogio.elapsed());
        }
        QCOMPARE(d->textoImposto(),
                 u("Vendas de ações no mês: R$ 15000.00 sem esta venda, R$ 18000.00 com ela, de "
                   "R$ 20000.00 isentos. Venda isenta: o mês fica dentro do limite."));
        QTest::qWait(50);  // the panel's layout settles on the next turns of the loop
        QVERIFY(d->grab().save(QDir::temp().filePath(u("imposto_encerrar_isenta.png"))));
        // 200 × 30 = 6000 more: 21000 > 20000; gains 10000 + 4000 taxed, 15 % = 2100.00.
        quantidade->selectAll();
        QTest::keyClicks(quantidade, u("200"));
        QCOMPARE(d->textoImposto(),
                 u("Vendas de ações no mês: R$ 15000.00 sem esta venda, R$ 21000.00 com ela, de "
                   "R$ 20000.00 isentos. Esta venda acrescenta R$ 2100.00 ao imposto do mês."));
        QTest::qWait(50);
        QVERIFY(d->grab().save(QDir::temp().filePath(u("imposto_encerrar.png"))));
        qInfo("maior atualização por tecla: %lld ms", maiorMs);
        d->reject();
    }
};

QTEST_MAIN(TesteImposto)
#include "teste_imposto.moc"
