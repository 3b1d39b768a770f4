/*
 * Keeps the prices of the open positions fresh and tells the user when one reaches its target or
 * stop, even with the window hidden. A single-shot timer leads to the scheduled refresh, which
 * hands its prices to EstadoCarteira; when that object signals changed prices, they are compared
 * with the previous table, so a refresh started elsewhere can raise alerts too. aplicar brings the
 * tray icon, the quit behaviour and the schedule in line with _ligado, and reagendar is the one
 * place that starts the timer.
 */
#include "shell/segundo_plano/alertas_segundo_plano.h"

#include <QApplication>
#include <QCloseEvent>
#include <QWidget>
#include <algorithm>

#include "platform/plataforma.h"
#include "platform/produto.h"
#include "portfolio/cotacoes_locais.h"
#include "portfolio/estado_carteira.h"
#include "portfolio/preferencias_storage.h"
#include "shell/segundo_plano/bandeja_sistema.h"
#ifdef LUMETRA_DBUS
#include "shell/segundo_plano/notificador_dbus.h"
#endif
#include "ui/barra_mensagem.h"
#include "ui/cores.h"

namespace lumetra {

namespace {
// A long wait is cut into hours: the timer's clock stops while the computer sleeps, the wall
// clock does not, so a wake-up every hour puts the schedule right again.
constexpr qint64 kEsperaMaximaMs = 60 * 60 * 1000;
// A due time already past gives a negative wait, which is raised to this second so that the timer
// does not fire in a tight loop. aoDisparar uses the same second as its tolerance for firing
// early.
constexpr qint64 kEsperaMinimaMs = 1000;
}  // namespace

AlertasSegundoPlano::AlertasSegundoPlano(EstadoCarteira* estado, QWidget* raiz)
    : QObject(raiz), _estado(estado), _raiz(raiz) {
    _temporizador.setSingleShot(true);
    _temporizador.setTimerType(Qt::VeryCoarseTimer);
    connect(&_temporizador, &QTimer::timeout, this, &AlertasSegundoPlano::aoDisparar);
    connect(_estado, &EstadoCarteira::cotacoesMudaram, this, &AlertasSegundoPlano::aoMudarCotacoes);
    connect(_estado, &EstadoCarteira::listasMudaram, this, [this] {
        reagendar();
        atualizarDica();
    });
    // The prices held at construction are the first baseline, so the first change is compared with
    // them and not with an empty table.
    _precosAnteriores = _estado->cotacoes();
    _ligado = PreferenciasStorage::alertasSegundoPlano();
    aplicar();
}

AlertasSegundoPlano::~AlertasSegundoPlano() {
    // The flag belongs to the whole application, and aplicar cleared it when it made the icon.
    // Without this, closing the last window would no longer end the program.
    if (_bandeja) QApplication::setQuitOnLastWindowClosed(true);
}

QDateTime AlertasSegundoPlano::agora() const {
    return plataforma().relogio->agoraUtc();
}

bool AlertasSegundoPlano::iniciarComSistema() const {
    return _ligado && PreferenciasStorage::iniciarComSistema();
}

bool AlertasSegundoPlano::podeFicarNaBandeja() const {
    return _ligado && _bandeja;
}

void AlertasSegundoPlano::definirLigado(bool ligado) {
    if (ligado == _ligado) return;
    PreferenciasStorage::definirAlertasSegundoPlano(ligado);
    // If the entry cannot be removed, the stored setting stays true, yet iniciarComSistema()
    // answers false because it also asks _ligado.
    if (!ligado && PreferenciasStorage::iniciarComSistema()) definirIniciarComSistema(false);
    _ligado = ligado;
    aplicar();
    emit ligadoMudou(ligado);
}

void AlertasSegundoPlano::definirIniciarComSistema(bool ligado) {
    // The entry is written first: the setting says what is really there.
    if (_inicio.definir(ligado)) {
        PreferenciasStorage::definirIniciarComSistema(ligado);
    } else {
        BarraMensagem::mostrar(_raiz,
                               QStringLiteral("Não foi possível alterar o início com o sistema."),
                               cores::kMensagemFalha);
    }
}

bool AlertasSegundoPlano::servicoNotificacoes() {
#ifdef LUMETRA_DBUS
    return NotificadorDBus::disponivel();
#else
    return false;
#endif
}

QString AlertasSegundoPlano::limiteDaAreaDeTrabalho() {
    if (BandejaSistema::disponivel()) return {};
    if (servicoNotificacoes()) {
        return QStringLiteral(
            "Sem bandeja no sistema: os alertas funcionam enquanto a janela estiver aberta.");
    }
    return QStringLiteral(
        "Esta área de trabalho não pode mostrar notificações: os alertas "
        "aparecem só na aba CARTEIRA.");
}

// Asked at each notification: a notification service that starts after the program (a session
// still starting when the program opens at log-in) is used as soon as it is there.
Notificador* AlertasSegundoPlano::notificador() {
#ifdef LUMETRA_DBUS
    if (NotificadorDBus::disponivel()) {
        // Made at the first use and then kept, because it holds the ids of the notifications it
        // sent and needs them to recognise a later click.
        if (!_notificadorDesktop) {
            _notificadorDesktop = new NotificadorDBus(this);
            connect(_notificadorDesktop, &Notificador::ativada, this,
                    &AlertasSegundoPlano::aoAtivarNotificacao);
        }
        return _notificadorDesktop;
    }
#endif
    // Null when the setting is on without a tray; notificar then drops the message.
    return _bandeja;
}

// The tray is touched only when its state has to change, so a repeated call keeps the existing
// icon. With the setting on but no tray, _bandeja stays null and the quit flag is left alone,
// while the schedule below still starts.
void AlertasSegundoPlano::aplicar() {
    if (_ligado && !_bandeja && BandejaSistema::disponivel()) {
        _bandeja = new BandejaSistema(this);
        connect(_bandeja, &BandejaSistema::abrirSolicitado, this,
                &AlertasSegundoPlano::mostrarJanela);
        connect(_bandeja, &BandejaSistema::atualizarSolicitado, this, [this] {
            if (_estado->carregandoCotacoes()) return;
            QCoro::connect(atualizarCotacoesLocais(_estado), this, [](bool) {});
        });
        connect(_bandeja, &BandejaSistema::sairSolicitado, this,
                [this] { _raiz->window()->close(); });
        connect(_bandeja, &Notificador::ativada, this, &AlertasSegundoPlano::aoAtivarNotificacao);
        // The window may be hidden while a dialog closes; only "Sair" and the host end the run.
        QApplication::setQuitOnLastWindowClosed(false);
    } else if (!_ligado && _bandeja) {
        delete _bandeja;
        _bandeja = nullptr;
        QApplication::setQuitOnLastWindowClosed(true);
        // The window may be hidden at this moment, and with the icon gone the user would have
        // nothing to reopen it from.
        mostrarJanela();
    }
    if (_ligado) _agenda.iniciar(agora());
    reagendar();
    atualizarDica();
}

QStringList AlertasSegundoPlano::tickersCarteira() const {
    QStringList tickers;
    for (const AtivoCarteira& a : _estado->carteira()) {
        // Several positions may hold the same share; listing it once avoids asking for its price
        // twice.
        if (!tickers.contains(a.ticker())) tickers.append(a.ticker());
    }
    return tickers;
}

// Clears the old plan before making a new one, so it can be called at any change. During a refresh
// it leaves the timer stopped, and atualizarAgendada calls it again once the prices are in.
void AlertasSegundoPlano::reagendar() {
    _temporizador.stop();
    _proxima.reset();
    if (!_ligado || _atualizando) return;
    const QDateTime t = agora();
    _proxima = _agenda.proximaAtualizacao(tickersCarteira(), t);
    if (!_proxima) return;
    // With a due time three hours away the timer runs for one hour; aoDisparar then finds it not
    // yet due and returns here to work out the wait afresh.
    const qint64 espera = std::clamp(t.msecsTo(*_proxima), kEsperaMinimaMs, kEsperaMaximaMs);
    _temporizador.start(std::chrono::milliseconds(espera));
}

void AlertasSegundoPlano::aoDisparar() {
    // For a due time of 10:05:00, firing at 10:04:59.3 counts as due because a second is added
    // first; an hourly wake-up at 09:30:00 only reschedules.
    if (_proxima && agora().addMSecs(kEsperaMinimaMs) >= *_proxima) {
        QCoro::connect(atualizarAgendada(), this, [] {});
    } else {
        reagendar();
    }
}

QCoro::Task<> AlertasSegundoPlano::atualizarAgendada() {
    if (!_ligado || _atualizando) co_return;
    // This object may be destroyed while the requests are pending. The guarded pointer shows that
    // after the co_await, before any member is touched.
    QPointer<AlertasSegundoPlano> self(this);
    const QStringList tickers = tickersEmPregao(tickersCarteira(), agora());
    // Another refresh is running (start-up, the header, the tray): it brings the prices.
    if (tickers.isEmpty() || _estado->carregandoCotacoes()) {
        _agenda.registrarAtualizacao(agora(), false);
        reagendar();
        co_return;
    }
    // Set before the coroutine suspends: this flag stops a second scheduled refresh and keeps
    // reagendar from starting the timer, while the loading flag in the state holds back the tray's
    // "Atualizar cotações".
    _atualizando = true;
    _temporizador.stop();
    _estado->definirCarregandoCotacoes(true);
    CotacoesObtidas obtidas = co_await buscarCotacoesAteRecusa(tickers, _estado->cotacoes());
    if (!self) co_return;
    // Has to be false before reagendar below, which would otherwise return without planning the
    // next refresh.
    _atualizando = false;
    _agenda.registrarAtualizacao(agora(), obtidas.servicoRecusou);
    _estado->definirCotacoes(std::move(obtidas.cotacoes));
    _estado->definirCarregandoCotacoes(false);
    reagendar();
}

void AlertasSegundoPlano::aoMudarCotacoes() {
    const QHash<QString, double>& atuais = _estado->cotacoes();
    if (_ligado) {
        const QList<Cruzamento> cruzamentos =
            novosCruzamentos(_estado->carteira(), _precosAnteriores, atuais);
        if (!cruzamentos.isEmpty()) {
            // Crossings found in the same price change share one notification.
            const TextoNotificacao texto = textoNotificacao(cruzamentos);
            notificar(texto.titulo, texto.corpo, true);
        }
    }
    // The baseline moves on even while the alerts are off, so turning them on later does not
    // report what was crossed in the meantime.
    _precosAnteriores = atuais;
    atualizarDica();
}

void AlertasSegundoPlano::notificar(const QString& titulo, const QString& texto, bool alerta) {
    if (Notificador* n = notificador()) n->notificar(titulo, texto, alerta);
}

void AlertasSegundoPlano::aoAtivarNotificacao(bool alerta) {
    mostrarJanela();
    if (alerta) emit carteiraSolicitada();
}

void AlertasSegundoPlano::atualizarDica() {
    if (_bandeja) _bandeja->definirDica(textoDicaBandeja(_estado->totalAlertas()));
}

void AlertasSegundoPlano::vigiarJanela(QWidget* janela) {
    janela->installEventFilter(this);
}

void AlertasSegundoPlano::mostrarJanela() {
    QWidget* janela = _raiz->window();
    // show() would leave a minimised window minimised, so that case needs showNormal().
    if (janela->isMinimized()) {
        janela->showNormal();
    } else {
        janela->show();
    }
    janela->raise();
    janela->activateWindow();
}

bool AlertasSegundoPlano::eventFilter(QObject* objeto, QEvent* evento) {
    // Only a close asked by the desktop (the window's close button, Alt+F4) goes to the tray;
    // the program's own "Sair" closes for real.
    if (evento->type() == QEvent::Close && evento->spontaneous() && podeFicarNaBandeja() &&
        objeto == _raiz->window()) {
        // Refusing the event keeps the window alive, merely hidden, and returning true below keeps
        // the event from the window's own close handling.
        evento->ignore();
        _raiz->window()->hide();
        // The notice is given once in the life of this object; later closes hide the window
        // silently.
        if (!_avisouBandeja) {
            _avisouBandeja = true;
            notificar(QString::fromUtf8(kNomeProduto),
                      QStringLiteral("O Lumetra Invest continua em execução na bandeja e avisa "
                                     "quando uma posição atingir o alvo ou o stop."),
                      false);
        }
        return true;
    }
    return QObject::eventFilter(objeto, evento);
}

}  // namespace lumetra
