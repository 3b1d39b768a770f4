// The alerts in the background on the main screen: off by default (no timer, no tray, closing
// quits), the header menu that turns them on and says what the desktop lacks, the timed refresh
// against the local quote server with a fixed clock, one notification per crossing, the back-off
// after a 429, and the notification that opens the portfolio tab. The offscreen platform has no
// tray (closing quits); a test that needs one says there is.
//
// Notifications go to a notification service written here, registered on a private session bus
// (the program runs itself again under dbus-run-session): never to the desktop of whoever runs
// the test.

#include <QtTest/qtestspontaneevent.h>
#include <unistd.h>

#include <QCloseEvent>
#include <QDBusConnection>
#include <QLabel>
#include <QMenu>
#include <QTemporaryDir>
#include <QtTest>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <vector>

#include "apoio_telas.h"
#include "platform/inicio_automatico.h"
#include "portfolio/carteira_storage.h"
#include "portfolio/estado_carteira.h"
#include "portfolio/preferencias_storage.h"
#include "shell/segundo_plano/alertas_segundo_plano.h"
#include "shell/segundo_plano/balao_notificacao.h"
#include "shell/segundo_plano/bandeja_sistema.h"
#include "shell/segundo_plano/notificador_dbus.h"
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

// Set when this process runs on its own session bus.
constexpr char kVariavelBarramento[] = "LUMETRA_TESTE_BARRAMENTO_PRIVADO";

bool barramentoPrivado() {
    return qEnvironmentVariableIntValue(kVariavelBarramento) == 1;
}

// A desktop's notification service (org.freedesktop.Notifications), on its own connection to
// the bus; it keeps what it was asked to show.
class ServicoNotificacoes : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")

  public:
    struct Pedido {
        QString aplicativo, icone, titulo, corpo;
        QStringList acoes;
        QVariantMap dicas;
        int expiracao = 0;
        uint id = 0;
    };
    std::vector<Pedido> pedidos;

    static constexpr char kConexao[] = "servico-notificacoes";

    bool registrar() {
        QDBusConnection c = QDBusConnection::connectToBus(QDBusConnection::SessionBus, kConexao);
        return c.registerObject(
                   QString::fromLatin1(NotificadorDBus::kCaminho), this,
                   QDBusConnection::ExportAllSlots | QDBusConnection::ExportAllSignals) &&
               c.registerService(QString::fromLatin1(NotificadorDBus::kServico));
    }
    ~ServicoNotificacoes() override {
        QDBusConnection c(QString::fromLatin1(kConexao));
        c.unregisterService(QString::fromLatin1(NotificadorDBus::kServico));
        c.unregisterObject(QString::fromLatin1(NotificadorDBus::kCaminho));
        QDBusConnection::disconnectFromBus(QString::fromLatin1(kConexao));
    }

  public slots:
    uint Notify(const QString& aplicativo, uint, const QString& icone, const QString& titulo,
                const QString& corpo, const QStringList& acoes, const QVariantMap& dicas,
                int expiracao) {
        pedidos.push_back(
            {aplicativo, icone, titulo, corpo, acoes, dicas, expiracao, uint(pedidos.size() + 1)});
        return pedidos.back().id;
    }
    QStringList GetCapabilities() { return {QStringLiteral("actions"), QStringLiteral("body")}; }
    void CloseNotification(uint) {}

  signals:
    void ActionInvoked(uint id, const QString& acao);
    void NotificationClosed(uint id, uint motivo);
};

// WCAG contrast of two colours (1 to 21).
double contraste(QColor a, QColor b) {
    const auto luminancia = [](QColor c) {
        const auto canal = [](double v) {
            return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * canal(c.redF()) + 0.7152 * canal(c.greenF()) + 0.0722 * canal(c.blueF());
    };
    const double la = luminancia(a), lb = luminancia(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The contrast of a piece of text as drawn: its background is the commonest colour of the area,
// its colour the one furthest from that (the core of the glyphs).
double contrasteDoTexto(const QImage& imagem, const QRect& area) {
    QHash<QRgb, int> contagem;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) ++contagem[imagem.pixel(x, y)];
    QRgb fundo = 0;
    int maior = -1;
    for (auto it = contagem.cbegin(); it != contagem.cend(); ++it) {
        if (it.value() > maior) std::tie(fundo, maior) = std::pair(it.key(), it.value());
    }
    double melhor = 1;
    for (auto it = contagem.cbegin(); it != contagem.cend(); ++it) {
        melhor = std::max(melhor, contraste(QColor(fundo), QColor(it.key())));
    }
    return melhor;
}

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
// tray. Tells whether the window let itself be closed. (Delivered by notify: sendEvent would
// mark it as the program's own.)
bool fecharPeloSistema(QWidget* janela) {
    QCloseEvent evento;
    QSpontaneKeyEvent::setSpontaneous(&evento);
    QApplication::instance()->notify(janela, &evento);
    if (!evento.isAccepted()) return false;
    janela->hide();
    return true;
}

}  // namespace

class TesteSegundoPlano : public QObject {
    Q_OBJECT

    std::unique_ptr<AmbienteTela> _amb;
    std::unique_ptr<ServicoNotificacoes> _servico;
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

    // The menu's check items, and its closing line about the desktop (empty without one).
    static QStringList itens(QMenu* menu) {
        QStringList t;
        for (QAction* a : menu->actions()) {
            if (a->isCheckable()) t << a->text() + (a->isChecked() ? "[x]" : "[ ]");
        }
        return t;
    }
    static QString limite(QMenu* menu) {
        auto* l = menu->findChild<QLabel*>(QStringLiteral("limiteSegundoPlano"));
        return l ? l->text() : QString();
    }

    // Prices for the start-up refresh, the setting on, the disclaimer accepted: ready for a timed
    // refresh that crosses something.
    void abrirComPosicoes() {
        QCoro::waitFor(CarteiraStorage::adicionarCarteira(AtivoCarteira("AAPL", 200, 5, 190, 230)));
        QCoro::waitFor(
            CarteiraStorage::adicionarCarteira(AtivoCarteira("PETR4.SA", 40, 100, 38, 44)));
        QCoro::waitFor(
            CarteiraStorage::adicionarCarteira(AtivoCarteira("VALE3.SA", 60, 10, 55, 70)));
        _amb->servidor.responder(caminhoRecente("PETR4.SA"), grafico("[42]"));
        _amb->servidor.responder(caminhoRecente("VALE3.SA"), grafico("[61]"));
        _amb->servidor.responder(caminhoRecente("AAPL"), grafico("[200]"));
        PreferenciasStorage::definirAlertasSegundoPlano(true);
        abrirEAceitar();
        QVERIFY(alertas()->ligado());
        QTRY_COMPARE(estado()->cotacoes().size(), 3);
        QTRY_VERIFY(!estado()->carregandoCotacoes());
    }

    int abaAtual() const { return _amb->tela()->findChild<BarraAbas*>()->atual(); }

    static void acionar(QMenu* menu, const char* nome) {
        QAction* acao = menu->findChild<QAction*>(QString::fromLatin1(nome));
        QVERIFY(acao);
        acao->trigger();
        menu->close();
    }

  private slots:
    void init() {
        if (barramentoPrivado()) {
            _servico = std::make_unique<ServicoNotificacoes>();
            QVERIFY(_servico->registrar());
        }
        _amb = std::make_unique<AmbienteTela>();
        _relogio = std::make_shared<RelogioFixo>();
        plataforma().relogio = _relogio;
        _amb->servidor.responder(kCaminhoVarredura, Resposta::json(R"({"b3":{},"nasdaq":{}})"));
    }
    void cleanup() {
        _amb.reset();
        _servico.reset();
        BandejaSistema::simularDisponivel(std::nullopt);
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

    // A timed refresh that takes a price across the target: one notification on the desktop's
    // service, with the program's name and icon, the desktop's time-out and the action that opens
    // the portfolio; the badge; nothing more while the price stays there; only the open market is
    // asked; a 429 doubles the wait. Another program's notification invoked does nothing; ours
    // opens the portfolio tab.
    void cruzamentoNotificaUmaVez() {
        if (!barramentoPrivado()) QSKIP("no dbus-run-session: no private session bus");
        abrirComPosicoes();
        QCOMPARE(pedidosDe(_amb->servidor, "AAPL"), 1);

        _amb->servidor.responder(caminhoRecente("PETR4.SA"), grafico("[43, 45]"));
        _amb->servidor.responder(caminhoRecente("AAPL"), grafico("[240]"));
        QCoro::waitFor(alertas()->atualizarAgendada());
        QTRY_COMPARE(_servico->pedidos.size(), size_t(1));
        const ServicoNotificacoes::Pedido p = _servico->pedidos.front();
        QCOMPARE(p.aplicativo, QStringLiteral("Lumetra Invest"));
        QCOMPARE(p.icone, QStringLiteral("br.com.lumetrainvest.LumetraInvest"));
        QCOMPARE(p.dicas.value("desktop-entry").toString(),
                 QStringLiteral("br.com.lumetrainvest.LumetraInvest"));
        QCOMPARE(p.titulo, QStringLiteral("Alerta da Sua Carteira"));
        QCOMPARE(p.corpo, QStringLiteral("PETR4.SA atingiu o alvo: R$ 45.00"));
        QCOMPARE(p.acoes, (QStringList{"default", "Abrir carteira"}));
        QCOMPARE(p.expiracao, -1);
        Etiqueta* badge = _amb->tela()->findChild<BarraAbas*>()->badge(2);
        QCOMPARE(badge->texto(), QStringLiteral("1!"));
        QCOMPARE(pedidosDe(_amb->servidor, "AAPL"), 1);  // New York has not opened yet
        QCOMPARE(alertas()->proximaAtualizacao(), kAgora.addSecs(5 * 60));

        _relogio->agora = kAgora.addSecs(5 * 60);
        _amb->servidor.responder(caminhoRecente("PETR4.SA"), grafico("[46]"));
        QCoro::waitFor(alertas()->atualizarAgendada());
        QCOMPARE(estado()->cotacoes().value("PETR4.SA"), 46.0);

        _relogio->agora = kAgora.addSecs(10 * 60);
        _amb->servidor.responder(caminhoRecente("PETR4.SA"), Resposta::json("{}", 429));
        QCoro::waitFor(alertas()->atualizarAgendada());
        QCOMPARE(estado()->cotacoes().value("PETR4.SA"), 46.0);
        QCOMPARE(alertas()->proximaAtualizacao(), kAgora.addSecs(20 * 60));
        QVERIFY(alertas()->temporizadorAtivo());
        QTest::qWait(100);
        QCOMPARE(_servico->pedidos.size(), size_t(1));

        QCOMPARE(abaAtual(), 0);
        emit _servico->ActionInvoked(p.id + 100, QStringLiteral("default"));
        QTest::qWait(200);
        QCOMPARE(abaAtual(), 0);
        emit _servico->ActionInvoked(p.id, QStringLiteral("default"));
        QTRY_COMPARE(abaAtual(), 2);
    }

    // A stop crossing, and several crossings of one refresh in one notification with the count.
    void cruzamentosNoDesktop_data() {
        QTest::addColumn<QByteArray>("petr4");
        QTest::addColumn<QByteArray>("vale3");
        QTest::addColumn<QString>("titulo");
        QTest::addColumn<QString>("corpo");
        QTest::newRow("stop") << QByteArray("[42]") << QByteArray("[54.5]")
                              << "Alerta da Sua Carteira"
                              << "VALE3.SA acionou o stop: R$ 54.50";
        QTest::newRow("dois de uma vez")
            << QByteArray("[46]") << QByteArray("[50]") << "2 novos alertas na sua carteira"
            << "VALE3.SA acionou o stop: R$ 50.00\nPETR4.SA atingiu o alvo: R$ 46.00";
    }
    void cruzamentosNoDesktop() {
        if (!barramentoPrivado()) QSKIP("no dbus-run-session: no private session bus");
        QFETCH(QByteArray, petr4);
        QFETCH(QByteArray, vale3);
        QFETCH(QString, titulo);
        QFETCH(QString, corpo);
        abrirComPosicoes();
        _amb->servidor.responder(caminhoRecente("PETR4.SA"), grafico(petr4));
        _amb->servidor.responder(caminhoRecente("VALE3.SA"), grafico(vale3));
        QCoro::waitFor(alertas()->atualizarAgendada());
        QTRY_COMPARE(_servico->pedidos.size(), size_t(1));
        QTest::qWait(100);
        QCOMPARE(_servico->pedidos.size(), size_t(1));
        QCOMPARE(_servico->pedidos.front().titulo, titulo);
        QCOMPARE(_servico->pedidos.front().corpo, corpo);
        QCOMPARE(_servico->pedidos.front().acoes, (QStringList{"default", "Abrir carteira"}));
    }

    // A tray and the service: closing the window hides it, and the notice that the program goes
    // on in the tray goes to the service, not to a balloon; its action shows the window again,
    // on the tab it had.
    void avisoDaBandejaNoServico() {
        if (!barramentoPrivado()) QSKIP("no dbus-run-session: no private session bus");
        BandejaSistema::simularDisponivel(true);
        PreferenciasStorage::definirAlertasSegundoPlano(true);
        abrirEAceitar();
        QVERIFY(alertas()->podeFicarNaBandeja());
        QVERIFY(!fecharPeloSistema(_amb->janela.get()));
        QVERIFY(!_amb->janela->isVisible());
        QTRY_COMPARE(_servico->pedidos.size(), size_t(1));
        const ServicoNotificacoes::Pedido p = _servico->pedidos.front();
        QCOMPARE(p.titulo, QStringLiteral("Lumetra Invest"));
        QCOMPARE(p.corpo, QStringLiteral("O Lumetra Invest continua em execução na bandeja e "
                                         "avisa quando uma posição atingir o alvo ou o stop."));
        QCOMPARE(p.acoes, (QStringList{"default", "Abrir Lumetra Invest"}));
        QVERIFY(!alertas()->bandeja()->balao());
        emit _servico->ActionInvoked(p.id, QStringLiteral("default"));
        QTRY_VERIFY(_amb->janela->isVisible());
        QCOMPARE(abaAtual(), 0);
    }

    // A tray but no notification service: the program's own balloon, its texts legible as drawn
    // (contrast of at least 4.5:1 against its background), inside the screen; a click on it
    // opens the portfolio tab and closes it.
    void semServicoOBalao() {
        _servico.reset();
        BandejaSistema::simularDisponivel(true);
        abrirComPosicoes();
        QVERIFY(alertas()->bandeja());
        _amb->servidor.responder(caminhoRecente("PETR4.SA"), grafico("[45]"));
        QCoro::waitFor(alertas()->atualizarAgendada());
        QWidget* balao = nullptr;
        QTRY_VERIFY((balao = alertas()->bandeja()->balao()) && balao->isVisible());
        QCOMPARE(texto(balao, "tituloBalao"), QStringLiteral("Alerta da Sua Carteira"));
        QCOMPARE(texto(balao, "textoBalao"), QStringLiteral("PETR4.SA atingiu o alvo: R$ 45.00"));
        const QImage imagem = balao->grab().toImage();
        for (const char* nome : {"tituloBalao", "textoBalao"}) {
            const QRect area = balao->findChild<QLabel*>(nome)->geometry();
            const double c = contrasteDoTexto(imagem, area);
            qInfo("%s: %.2f:1", nome, c);
            QVERIFY2(c >= 4.5, qPrintable(QStringLiteral("%1: %2:1").arg(nome).arg(c)));
        }
        QVERIFY(balao->screen()->availableGeometry().contains(balao->frameGeometry()));
        QTest::mouseClick(balao, Qt::LeftButton);
        QTRY_COMPARE(abaAtual(), 2);
        QTRY_VERIFY(!alertas()->bandeja()->balao());
    }

    // The balloon beside the tray icon, never over it (a click on the icon must reach the icon),
    // inside the screen: above an icon in a bottom panel, below one in a top panel.
    void balaoNaoCobreOIcone_data() {
        QTest::addColumn<bool>("embaixo");
        QTest::newRow("painel embaixo") << true;
        QTest::newRow("painel em cima") << false;
    }
    void balaoNaoCobreOIcone() {
        QFETCH(bool, embaixo);
        const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
        const QRect icone(area.right() - 30, embaixo ? area.bottom() - 23 : area.top() + 2, 22, 22);
        BalaoNotificacao balao(QStringLiteral("Alerta da Sua Carteira"),
                               QStringLiteral("PETR4.SA atingiu o alvo: R$ 45.00"));
        balao.setAttribute(Qt::WA_DeleteOnClose, false);
        balao.mostrarJuntoA(icone);
        QVERIFY(!balao.frameGeometry().intersects(icone));
        QVERIFY(area.contains(balao.frameGeometry()));
        QCOMPARE(balao.frameGeometry().bottom() < icone.top(), embaixo);
    }

    // The menu says what the desktop lacks: nothing with a tray; without one, that the alerts
    // work while the window is open, or, without a notification service too, that none can be
    // shown.
    void menuDizOLimite_data() {
        QTest::addColumn<bool>("bandeja");
        QTest::addColumn<bool>("servico");
        QTest::addColumn<QString>("esperado");
        QTest::newRow("bandeja e serviço") << true << true << QString();
        QTest::newRow("bandeja sem serviço") << true << false << QString();
        QTest::newRow("serviço sem bandeja")
            << false << true
            << "Sem bandeja no sistema: os alertas funcionam enquanto a janela estiver aberta.";
        QTest::newRow("nem bandeja nem serviço")
            << false << false
            << "Esta área de trabalho não pode mostrar notificações: os alertas aparecem só na "
               "aba CARTEIRA.";
    }
    void menuDizOLimite() {
        if (!barramentoPrivado()) QSKIP("no dbus-run-session: no private session bus");
        QFETCH(bool, bandeja);
        QFETCH(bool, servico);
        QFETCH(QString, esperado);
        if (!servico) _servico.reset();
        BandejaSistema::simularDisponivel(bandeja);
        abrirEAceitar();
        QMenu* menu = abrirMenu();
        QVERIFY(menu);
        QCOMPARE(itens(menu), QStringList{"Alertas em segundo plano[ ]"});
        QCOMPARE(limite(menu), esperado);
    }

    // The start at log-in waits in the tray only where there is one: here the window shows.
    void minimizadoSemBandejaMostraAJanela() {
        PreferenciasStorage::definirAlertasSegundoPlano(true);
        MyApp raiz;
        raiz.definirIniciarMinimizado(true);
        QVERIFY(!raiz.property("iniciarNaBandeja").toBool());
    }
};

// The tests run on a session bus of their own, without the services the system would start on
// demand (its configuration is beside this file): this program starts again under
// dbus-run-session. Without that command they run cut off from any bus and the tests of the
// notification service are skipped.
int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet(kVariavelBarramento)) {
        qputenv(kVariavelBarramento, "1");
        std::vector<char*> comando{const_cast<char*>("dbus-run-session"),
                                   const_cast<char*>("--config-file=" LUMETRA_BARRAMENTO_TESTE),
                                   const_cast<char*>("--")};
        for (int i = 0; i < argc; ++i) comando.push_back(argv[i]);
        comando.push_back(nullptr);
        execvp(comando[0], comando.data());
        qWarning("dbus-run-session: %s", std::strerror(errno));
        qputenv(kVariavelBarramento, "0");
        qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/lumetra-teste");
    }
    QApplication app(argc, argv);
    TesteSegundoPlano teste;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&teste, argc, argv);
}
#include "teste_segundo_plano.moc"
