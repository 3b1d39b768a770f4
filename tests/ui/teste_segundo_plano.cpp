// The alerts in the background on the main screen: off by default (no timer, no tray, closing
// quits), the header menu that turns them on, the timed refresh against the local quote server
// with a fixed clock, one notification per crossing, the back-off after a 429, and the
// notification that opens the portfolio tab. The offscreen platform has no tray: closing quits.

#include <QtTest/qtestspontaneevent.h>

#include <QCloseEvent>
#include <QMenu>
#include <QTemporaryDir>
#include <QtTest>

#include "apoio_telas.h"
#include "platform/inicio_automatico.h"
#include "portfolio/carteira_storage.h"
#include "portfolio/estado_carteira.h"
#include "portfolio/preferencias_storage.h"
#include "shell/segundo_plano/alertas_segundo_plano.h"
#include "shell/segundo_plano/notificador.h"
#include "ui/barra_abas.h"
#include "ui/barra_mensagem.h"
#include "ui/cores.h"
#include "ui/etiqueta.h"

using namespace lumetra;
using namespace lumetra::teste;

namespace {

// Wednesday 10:15 in São Paulo: B3 in session, NASDAQ not yet (08:15 in New York).
const QDateTime kAgora = QDateTime::fromString(QStringLiteral("2026-12-16T13:15:00Z"), Qt::ISODate);

class RelogioFixo : public Relogio {
  public:
    QDateTime agora = kAgora;
    QDateTime agoraUtc() const override { return agora; }
};

class NotificadorGravador : public Notificador {
  public:
    QStringList avisos;
    void notificar(const QString& titulo, const QString& texto) override {
        avisos << titulo + QStringLiteral(" | ") + texto;
    }
};

QString caminhoRecente(const QString& ticker) {
    return QStringLiteral("/v8/finance/chart/") + ticker + QStringLiteral("?range=5d&interval=1d");
}

Resposta grafico(const QByteArray& fechamentos) {
    return Resposta::json(R"({"chart":{"result":[{"indicators":{"quote":[{"close":)" + fechamentos +
                          "}]}}],\"error\":null}}");
}

int pedidosDe(const ServidorHttpTeste& servidor, const QString& ticker) {
    int n = 0;
    for (const auto& r : servidor.requisicoes()) n += r.caminho == caminhoRecente(ticker);
    return n;
}

// A close asked by the desktop (the window's close button): the only kind that may go to the
// tray. Tells whether the window let itself be closed.
bool fecharPeloSistema(QWidget* janela) {
    QCloseEvent evento;
    QSpontaneKeyEvent::setSpontaneous(&evento);
    QApplication::sendEvent(janela, &evento);
    return evento.isAccepted();
}

}  // namespace

class TesteSegundoPlano : public QObject {
    Q_OBJECT

    std::unique_ptr<AmbienteTela> _amb;
    std::shared_ptr<RelogioFixo> _relogio;
    QTemporaryDir _casa;

    AlertasSegundoPlano* alertas() const { return _amb->raiz->segundoPlano(); }
    EstadoCarteira* estado() const { return _amb->raiz->estadoCarteira(); }

    void abrirEAceitar() {
        _amb->abrir();
        alertas()->definirInicioAutomatico(InicioAutomatico(
            QStringLiteral("/opt/lumetra/lumetra_app"), _casa.filePath(QStringLiteral(".config"))));
        QTRY_VERIFY(dialogoAberto() &&
                    dialogoAberto()->objectName() == QLatin1String("dialogoAvisoLegal"));
        QVERIFY(clicar(dialogoAberto(), "botaoConcordo"));
        QTRY_VERIFY(!dialogoAberto());
    }

    // The header menu, once it pops up; null when it does not.
    QMenu* abrirMenu() {
        if (!clicar(_amb->raiz, "botaoSegundoPlano")) return nullptr;
        QMenu* menu = nullptr;
        QDeadlineTimer prazo(2000);
        while (!(menu = _amb->raiz->findChild<QMenu*>(QStringLiteral("menuSegundoPlano"))) ||
               !menu->isVisible()) {
            if (prazo.hasExpired()) return nullptr;
            QTest::qWait(10);
        }
        return menu;
    }

    static QStringList itens(QMenu* menu) {
        QStringList t;
        for (QAction* a : menu->actions()) t << a->text() + (a->isChecked() ? "[x]" : "[ ]");
        return t;
    }

    static void acionar(QMenu* menu, const char* nome) {
        QAction* acao = menu->findChild<QAction*>(QString::fromLatin1(nome));
        QVERIFY(acao);
        acao->trigger();
        menu->close();
    }

  private slots:
    void init() {
        _amb = std::make_unique<AmbienteTela>();
        _relogio = std::make_shared<RelogioFixo>();
        plataforma().relogio = _relogio;
        _amb->servidor.responder(kCaminhoVarredura, Resposta::json(R"({"b3":{},"nasdaq":{}})"));
    }
    void cleanup() {
        _amb.reset();
        QApplication::setQuitOnLastWindowClosed(true);
    }

    // Off by default: as before there was such a setting.
    void desligadoPorPadrao() {
        QCoro::waitFor(
            CarteiraStorage::adicionarCarteira(AtivoCarteira("PETR4.SA", 40, 100, 38, 44)));
        _amb->servidor.responder(caminhoRecente("PETR4.SA"), grafico("[42]"));
        abrirEAceitar();
        QVERIFY(!alertas()->ligado());
        QVERIFY(!alertas()->temporizadorAtivo());
        QVERIFY(!alertas()->bandeja());
        QVERIFY(QApplication::quitOnLastWindowClosed());
        QVERIFY(fecharPeloSistema(_amb->janela.get()));
    }

    // The menu: the second item only while the first is on; both applied and stored at once.
    void menuLigaEDesliga() {
        QCoro::waitFor(
            CarteiraStorage::adicionarCarteira(AtivoCarteira("PETR4.SA", 40, 100, 38, 44)));
        _amb->servidor.responder(caminhoRecente("PETR4.SA"), grafico("[42]"));
        abrirEAceitar();

        QMenu* menu = abrirMenu();
        QVERIFY(menu);
        QCOMPARE(itens(menu), QStringList{"Alertas em segundo plano[ ]"});
        acionar(menu, "acaoAlertasSegundoPlano");
        QVERIFY(alertas()->ligado());
        QVERIFY(PreferenciasStorage::alertasSegundoPlano());
        QVERIFY(alertas()->temporizadorAtivo());
        QCOMPARE(alertas()->proximaAtualizacao(), kAgora.addSecs(5 * 60));

        QTRY_VERIFY(!_amb->raiz->findChild<QMenu*>(QStringLiteral("menuSegundoPlano")));
        menu = abrirMenu();
        QVERIFY(menu);
        QCOMPARE(itens(menu),
                 (QStringList{"Alertas em segundo plano[x]", "Iniciar com o sistema[ ]"}));
        acionar(menu, "acaoIniciarComSistema");
        const QString entrada =
            _casa.filePath(".config/autostart/br.com.lumetrainvest.LumetraInvest.desktop");
        QVERIFY(QFile::exists(entrada));
        QVERIFY(alertas()->iniciarComSistema());

        // Without a tray (offscreen) the refresh runs, but closing the window still quits.
        QVERIFY(!alertas()->bandeja());
        QVERIFY(fecharPeloSistema(_amb->janela.get()));
        _amb->janela->show();

        // Off again: no timer, and the start at log-in goes with it.
        QTRY_VERIFY(!_amb->raiz->findChild<QMenu*>(QStringLiteral("menuSegundoPlano")));
        menu = abrirMenu();
        QVERIFY(menu);
        acionar(menu, "acaoAlertasSegundoPlano");
        QVERIFY(!alertas()->ligado());
        QVERIFY(!alertas()->temporizadorAtivo());
        QVERIFY(!QFile::exists(entrada));
        QVERIFY(!PreferenciasStorage::iniciarComSistema());
        QVERIFY(!PreferenciasStorage::alertasSegundoPlano());
    }

    // The start entry cannot be written (a file where its folder should be): a red message, and
    // the setting stays off.
    void inicioQueFalhaAvisa() {
        PreferenciasStorage::definirAlertasSegundoPlano(true);
        abrirEAceitar();
        QFile bloqueio(_casa.filePath(QStringLiteral("bloqueio")));
        QVERIFY(bloqueio.open(QIODevice::WriteOnly));
        bloqueio.close();
        alertas()->definirInicioAutomatico(
            InicioAutomatico(QStringLiteral("/opt/lumetra/lumetra_app"), bloqueio.fileName()));
        QMenu* menu = abrirMenu();
        QVERIFY(menu);
        acionar(menu, "acaoIniciarComSistema");
        BarraMensagem* barra = nullptr;
        QTRY_VERIFY((barra = BarraMensagem::atual(_amb->raiz)));
        QCOMPARE(barra->texto(),
                 QStringLiteral("Não foi possível alterar o início com o sistema."));
        QCOMPARE(barra->cor(), cores::kMensagemFalha);
        QVERIFY(!alertas()->iniciarComSistema());
    }

    // A timed refresh that takes a price across the target: one notification, the badge, and
    // nothing more while the price stays there; only the open market is asked; a 429 doubles the
    // wait; activating the notification shows the portfolio tab.
    void cruzamentoNotificaUmaVez() {
        QCoro::waitFor(CarteiraStorage::adicionarCarteira(AtivoCarteira("AAPL", 200, 5, 190, 230)));
        QCoro::waitFor(
            CarteiraStorage::adicionarCarteira(AtivoCarteira("PETR4.SA", 40, 100, 38, 44)));
        _amb->servidor.responder(caminhoRecente("PETR4.SA"), grafico("[42]"));
        _amb->servidor.responder(caminhoRecente("AAPL"), grafico("[200]"));
        PreferenciasStorage::definirAlertasSegundoPlano(true);
        abrirEAceitar();
        QVERIFY(alertas()->ligado());
        auto* notificador = new NotificadorGravador;
        alertas()->definirNotificador(notificador);
        QTRY_COMPARE(estado()->cotacoes().size(), 2);
        QTRY_VERIFY(!estado()->carregandoCotacoes());
        QCOMPARE(pedidosDe(_amb->servidor, "AAPL"), 1);

        _amb->servidor.responder(caminhoRecente("PETR4.SA"), grafico("[43, 45]"));
        _amb->servidor.responder(caminhoRecente("AAPL"), grafico("[240]"));
        QCoro::waitFor(alertas()->atualizarAgendada());
        QCOMPARE(notificador->avisos,
                 QStringList{"Alerta da Sua Carteira | PETR4.SA atingiu o alvo: R$ 45.00"});
        Etiqueta* badge = _amb->tela()->findChild<BarraAbas*>()->badge(2);
        QCOMPARE(badge->texto(), QStringLiteral("1!"));
        QCOMPARE(pedidosDe(_amb->servidor, "AAPL"), 1);  // New York has not opened yet
        QCOMPARE(alertas()->proximaAtualizacao(), kAgora.addSecs(5 * 60));

        _relogio->agora = kAgora.addSecs(5 * 60);
        _amb->servidor.responder(caminhoRecente("PETR4.SA"), grafico("[46]"));
        QCoro::waitFor(alertas()->atualizarAgendada());
        QCOMPARE(estado()->cotacoes().value("PETR4.SA"), 46.0);
        QCOMPARE(notificador->avisos.size(), 1);

        _relogio->agora = kAgora.addSecs(10 * 60);
        _amb->servidor.responder(caminhoRecente("PETR4.SA"), Resposta::json("{}", 429));
        QCoro::waitFor(alertas()->atualizarAgendada());
        QCOMPARE(estado()->cotacoes().value("PETR4.SA"), 46.0);
        QCOMPARE(alertas()->proximaAtualizacao(), kAgora.addSecs(20 * 60));
        QVERIFY(alertas()->temporizadorAtivo());

        QCOMPARE(_amb->tela()->findChild<BarraAbas*>()->atual(), 0);
        emit notificador->ativada();
        QCOMPARE(_amb->tela()->findChild<BarraAbas*>()->atual(), 2);
    }

    // The start at log-in waits in the tray only where there is one: here the window shows.
    void minimizadoSemBandejaMostraAJanela() {
        PreferenciasStorage::definirAlertasSegundoPlano(true);
        MyApp raiz;
        raiz.definirIniciarMinimizado(true);
        QVERIFY(!raiz.property("iniciarNaBandeja").toBool());
    }
};

QTEST_MAIN(TesteSegundoPlano)
#include "teste_segundo_plano.moc"
