// Live prices of the journal and the alert pop-up: what is requested, which price is kept, the
// red badge, and when the pop-up opens (never under the disclaimer, at most once per run).

#include <QLabel>
#include <QtTest>

#include "apoio_telas.h"
#include "portfolio/carteira_storage.h"
#include "portfolio/estado_carteira.h"
#include "ui/barra_abas.h"
#include "ui/etiqueta.h"

using namespace lumetra;
using namespace lumetra::teste;

namespace {

const QString kRecente = QStringLiteral("?range=5d&interval=1d");

QString caminhoRecente(const QString& ticker) {
    return QStringLiteral("/v8/finance/chart/") + ticker + kRecente;
}

// A recent daily chart whose close list is `fechamentos` (JSON text, nulls allowed).
Resposta grafico(const QByteArray& fechamentos, int atrasoMs = 0) {
    Resposta r = Resposta::json(R"({"chart":{"result":[{"indicators":{"quote":[{"close":)" +
                                fechamentos + "}]}}],\"error\":null}}");
    r.atrasoMs = atrasoMs;
    return r;
}

void guardar(const AtivoCarteira& a) {
    QCoro::waitFor(CarteiraStorage::adicionarCarteira(a));
}

QString badgeCarteira(AmbienteTela& amb) {
    Etiqueta* b = amb.tela()->findChild<BarraAbas*>()->badge(2);
    return b->isHidden() ? QString() : b->texto();
}

QDialog* popup() {
    QDialog* d = dialogoAberto();
    return d && d->objectName() == QLatin1String("popupAlertas") ? d : nullptr;
}

}  // namespace

class TesteAlertasCarteira : public QObject {
    Q_OBJECT

    std::unique_ptr<AmbienteTela> _amb;

    EstadoCarteira* estado() const { return _amb->raiz->estadoCarteira(); }

    void aceitarAviso() {
        QTRY_VERIFY(dialogoAberto() &&
                    dialogoAberto()->objectName() == QLatin1String("dialogoAvisoLegal"));
        QVERIFY(clicar(dialogoAberto(), "botaoConcordo"));
    }

  private slots:
    void init() {
        _amb = std::make_unique<AmbienteTela>();
        _amb->servidor.responder(kCaminhoVarredura, Resposta::json(R"({"b3":{},"nasdaq":{}})"));
    }
    void cleanup() { _amb.reset(); }

    void semPosicoesNadaEPedido() {
        QCoro::waitFor(CarteiraStorage::alternarFavorito(QStringLiteral("PETR4.SA")));
        _amb->abrir();
        aceitarAviso();
        QTest::qWait(200);
        for (const auto& r : _amb->servidor.requisicoes()) {
            QVERIFY(!r.caminho.startsWith(QStringLiteral("/v8/finance/chart/")));
        }
        QVERIFY(!estado()->carregandoCotacoes());
        QVERIFY(!popup());
    }

    // One request per distinct ticker (positions first, then history); the last non-null close
    // is the price; a failing ticker keeps the price it had; equality counts at target and stop.
    void precosEBadge() {
        guardar(AtivoCarteira(QStringLiteral("VALE3.SA"), 60, 10, 55, 70));
        guardar(AtivoCarteira(QStringLiteral("AAPL"), 200, 5, 190, 230));
        guardar(AtivoCarteira(QStringLiteral("PETR4.SA"), 40, 100, 38, 44));
        QCoro::waitFor(CarteiraStorage::salvarHistorico(
            {OperacaoHistorico(QStringLiteral("PETR4.SA"), 30, 35, 10, QStringLiteral("ALVO"),
                               QStringLiteral("Segui o plano"), QStringLiteral("01/12/2025"))}));
        _amb->servidor.responder(caminhoRecente("PETR4.SA"), grafico("[41.0,44.0,null,null]"));
        _amb->servidor.responder(caminhoRecente("AAPL"), grafico("[195.5,190]"));
        _amb->servidor.responder(caminhoRecente("VALE3.SA"), grafico("[61.25]"));
        _amb->abrir();
        QTRY_COMPARE(estado()->cotacoes().size(), 3);
        QTRY_VERIFY(!estado()->carregandoCotacoes());
        QCOMPARE(estado()->cotacoes().value("PETR4.SA"), 44.0);
        QCOMPARE(estado()->cotacoes().value("AAPL"), 190.0);
        QCOMPARE(estado()->cotacoes().value("VALE3.SA"), 61.25);
        QStringList pedidos;
        for (const auto& r : _amb->servidor.requisicoes()) {
            if (r.caminho.startsWith(QStringLiteral("/v8/finance/chart/"))) pedidos << r.caminho;
        }
        QCOMPARE(pedidos, (QStringList{caminhoRecente("PETR4.SA"), caminhoRecente("AAPL"),
                                       caminhoRecente("VALE3.SA")}));
        QCOMPARE(badgeCarteira(*_amb), QStringLiteral("2!"));

        // The header refresh prices again: VALE3 fails now and keeps its price, AAPL recovers.
        _amb->servidor.responder(caminhoRecente("VALE3.SA"), Resposta::json("{}", 404));
        _amb->servidor.responder(caminhoRecente("AAPL"), grafico("[null]"));
        _amb->servidor.responder(caminhoRecente("PETR4.SA"), grafico("[43.99]"));
        aceitarAviso();
        QTRY_VERIFY(popup());
        QVERIFY(clicar(popup(), "botaoFecharAlertas"));
        QTRY_VERIFY(!dialogoAberto());
        QTRY_VERIFY(!_amb->tela()->carregandoVarredura());
        QVERIFY(clicar(_amb->raiz, "botaoAtualizar"));
        QTRY_COMPARE(estado()->cotacoes().value("PETR4.SA"), 43.99);
        QTRY_VERIFY(!estado()->carregandoCotacoes());
        QCOMPARE(estado()->cotacoes().value("VALE3.SA"), 61.25);
        QCOMPARE(estado()->cotacoes().value("AAPL"), 190.0);
        QCOMPARE(badgeCarteira(*_amb), QStringLiteral("1!"));
    }

    // Prices known before the acceptance: the pop-up opens when the disclaimer is accepted, after
    // it has closed, with one row per position in alert; it opens once per run.
    void popupNoAceiteDepoisNuncaMais() {
        guardar(AtivoCarteira(QStringLiteral("AAPL"), 200, 5, 190, 230));
        guardar(AtivoCarteira(QStringLiteral("VALE3.SA"), 60, 10, 55, 70));
        guardar(AtivoCarteira(QStringLiteral("PETR4.SA"), 40, 100, 39, 44));
        _amb->servidor.responder(caminhoRecente("PETR4.SA"), grafico("[38.5]"));
        _amb->servidor.responder(caminhoRecente("VALE3.SA"), grafico("[60]"));
        _amb->servidor.responder(caminhoRecente("AAPL"), grafico("[0, 250]"));
        _amb->abrir();
        QTRY_COMPARE(estado()->cotacoes().size(), 3);
        QTRY_VERIFY(!estado()->carregandoCotacoes());
        QVERIFY(!popup());  // the disclaimer is still open
        QCOMPARE(dialogoAberto()->objectName(), QStringLiteral("dialogoAvisoLegal"));
        QVERIFY(!_amb->tela()->popupAlertasExibido());

        aceitarAviso();
        QTRY_VERIFY(popup());
        QDialog* p = popup();
        QCOMPARE(p->findChild<QLabel*>("tituloAlertas")->text(),
                 QStringLiteral("Alerta da Sua Carteira"));
        QStringList linhas;
        for (auto* t : p->findChildren<QLabel*>("statusAlerta")) linhas << t->text();
        QCOMPARE(linhas, (QStringList{"STOP ACIONADO (R$ 38.50)", "ALVO ATINGIDO (U$ 250.00)"}));
        QStringList tickers;
        for (auto* t : p->findChildren<QLabel*>("tickerAlerta")) tickers << t->text();
        QCOMPARE(tickers, (QStringList{"PETR4.SA", "AAPL"}));

        QVERIFY(clicar(p, "botaoIrParaCarteira"));
        QTRY_COMPARE(_amb->tela()->findChild<BarraAbas*>()->atual(), 2);
        QVERIFY(!dialogoAberto());

        // A later reload with new alerts does not open it again.
        QCoro::waitFor(_amb->tela()->_carregarDadosLocais());
        QTRY_VERIFY(!estado()->carregandoCotacoes());
        QTest::qWait(100);
        QVERIFY(!dialogoAberto());
    }

    // Accepted before the start-up prices arrive: nothing at acceptance, the pop-up opens at the
    // end of that refresh. The header refresh never opens it.
    void popupAoFimDaAtualizacao() {
        guardar(AtivoCarteira(QStringLiteral("PETR4.SA"), 40, 100, 38, 0));
        _amb->servidor.responder(caminhoRecente("PETR4.SA"), grafico("[39]", 600));
        _amb->abrir();
        aceitarAviso();
        QTRY_VERIFY(!_amb->tela()->carregandoVarredura());
        QVERIFY(estado()->carregandoCotacoes());
        QVERIFY(!dialogoAberto());
        QTRY_VERIFY(popup());  // target 0: any known price is a target hit
        QCOMPARE(popup()->findChild<QLabel*>("statusAlerta")->text(),
                 QStringLiteral("ALVO ATINGIDO (R$ 39.00)"));
        QVERIFY(clicar(popup(), "botaoFecharAlertas"));
        QTRY_VERIFY(!dialogoAberto());
        QCOMPARE(_amb->tela()->findChild<BarraAbas*>()->atual(), 0);
    }

    void atualizarPeloCabecalhoNaoAbre() {
        guardar(AtivoCarteira(QStringLiteral("PETR4.SA"), 40, 100, 38, 44));
        _amb->servidor.responder(caminhoRecente("PETR4.SA"), grafico("[41]"));
        _amb->abrir();
        aceitarAviso();
        QTRY_VERIFY(!estado()->carregandoCotacoes() && !estado()->cotacoes().isEmpty());
        QTRY_VERIFY(!_amb->tela()->carregandoVarredura());
        _amb->servidor.responder(caminhoRecente("PETR4.SA"), grafico("[37]"));
        QVERIFY(clicar(_amb->raiz, "botaoAtualizar"));
        QTRY_COMPARE(estado()->cotacoes().value("PETR4.SA"), 37.0);
        QTRY_COMPARE(badgeCarteira(*_amb), QStringLiteral("1!"));
        QTest::qWait(100);
        QVERIFY(!dialogoAberto());
        QVERIFY(!_amb->tela()->popupAlertasExibido());
    }
};

QTEST_MAIN(TesteAlertasCarteira)
#include "teste_alertas_carteira.moc"
