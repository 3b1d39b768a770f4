#pragma once

#include <qcoro/qcorotask.h>

#include <QDateTime>
#include <QHash>
#include <QPointer>
#include <QTimer>
#include <optional>

#include "platform/inicio_automatico.h"
#include "portfolio/agenda_cotacoes.h"
#include "portfolio/cruzamentos_alerta.h"

class QWidget;

namespace lumetra {

class BandejaSistema;
class EstadoCarteira;
class Notificador;

// The alerts while the program waits in the background, under the setting "Alertas em segundo
// plano" (off by default: then there is no timer, no tray icon, and closing the window quits).
// While it is on: the prices of the open positions are refreshed on the schedule of
// AgendaCotacoes (one single-shot timer to the next due time), a position that newly crossed its
// target or stop is told in a desktop notification (the desktop's notification service on Linux,
// else the tray's messages), and, when the desktop has a tray, the program keeps an icon there
// and closing the window (by the window manager) hides it instead. Without a tray the alerts
// work while the program runs, and closing the window ends it.
class AlertasSegundoPlano : public QObject {
    Q_OBJECT
  public:
    // `raiz`: the application's root; its top-level window is the one hidden and shown.
    AlertasSegundoPlano(EstadoCarteira* estado, QWidget* raiz);
    ~AlertasSegundoPlano() override;

    bool ligado() const { return _ligado; }
    bool iniciarComSistema() const;
    // Store the setting and apply it; turning it off also removes the start at log-in.
    void definirLigado(bool ligado);
    void definirIniciarComSistema(bool ligado);

    // Whether the desktop has a notification service (on Linux, on the session bus).
    static bool servicoNotificacoes();
    // What this desktop lacks for the alerts, in a sentence for the setting; empty when it has a
    // tray. Without a tray and without a notification service no notification can be shown (the
    // badge still follows).
    static QString limiteDaAreaDeTrabalho();
    // Where the start-at-log-in entry goes (tests: a temporary home).
    void definirInicioAutomatico(const InicioAutomatico& inicio) { _inicio = inicio; }

    BandejaSistema* bandeja() const { return _bandeja; }
    // The window may live hidden in the tray: the setting is on and the tray icon exists.
    bool podeFicarNaBandeja() const;
    bool temporizadorAtivo() const { return _temporizador.isActive(); }
    std::optional<QDateTime> proximaAtualizacao() const { return _proxima; }

    // The timed refresh (the timer starts it; tests may await it): the open positions whose
    // market is in session, one request at a time; skipped while another refresh runs.
    QCoro::Task<> atualizarAgendada();

    // Follows the close events of the program's window (the root's top-level window).
    void vigiarJanela(QWidget* janela);
    void mostrarJanela();

  signals:
    void ligadoMudou(bool ligado);
    // The user activated an alert notification: show the portfolio tab.
    void carteiraSolicitada();

  protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

  private:
    void aplicar();
    void reagendar();
    void aoDisparar();
    void aoMudarCotacoes();
    void atualizarDica();
    void aoAtivarNotificacao(bool alerta);
    void notificar(const QString& titulo, const QString& texto, bool alerta);
    Notificador* notificador();
    QStringList tickersCarteira() const;
    QDateTime agora() const;

    EstadoCarteira* _estado;
    QWidget* _raiz;
    bool _ligado = false;
    bool _atualizando = false;
    bool _avisouBandeja = false;
    AgendaCotacoes _agenda;
    QTimer _temporizador;
    std::optional<QDateTime> _proxima;
    // The price table before the last change, to tell what a refresh changed.
    QHash<QString, double> _precosAnteriores;
    BandejaSistema* _bandeja = nullptr;
    Notificador* _notificadorDesktop = nullptr;
    InicioAutomatico _inicio;
};

}  // namespace lumetra
