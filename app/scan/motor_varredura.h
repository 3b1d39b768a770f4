#pragma once

// The scan's life, whichever program hosts it: the stored scans, a scan of the markets that need
// one, each market again daily after its close, one scan at a time, and how far the running scan
// has gone. The scan service serves what it holds over HTTP; the program shows it on its market
// pages.

#include <qcoro/qcorotask.h>

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QString>
#include <QTime>
#include <QTimer>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "scan/listas.h"
#include "scan/mercados.h"
#include "scan/varredor.h"

namespace lumetra {

class RepositorioVarredura;

struct ConfiguracaoVarredura {
    QString universoB3;
    QString universoNasdaq;
    ParametrosVarredura parametros;
    int falhasMaxPercentual = 10;  // above this share of failures a market's scan is dropped
    QTime horaB3 = QTime(18, 30);      // São Paulo time
    QTime horaNasdaq = QTime(16, 45);  // New York time
    int repetirAposFalhaMin = 30;      // next try after a dropped scan
    QString banco;                     // the SQLite file of the stored scans
    // The SQLite file of the published signals, which no later scan can make again; the
    // stored scans' file when empty.
    QString bancoPublicados;
};

// How one market's part of a scan ended, for the summary line and the decision to keep it.
struct ContagemVarredura {
    int simbolos = 0, analisadas = 0, aptas = 0, observacao = 0, historicoCurto = 0,
        naoEncontrados = 0, falhas = 0;

    static ContagemVarredura de(const std::vector<AvaliacaoSimbolo>& avaliacoes);
    // Kept when something was analysed and the failures stay within `falhasMaxPercentual`.
    bool completa(int falhasMaxPercentual) const;
};

class MotorVarredura : public QObject {
    Q_OBJECT
  public:
    using Registro = std::function<void(const QString&)>;

    // Opens the SQLite file and loads the stored scans; throws std::runtime_error when the file
    // cannot be opened. `registro` takes the progress, summary and warning lines (none when
    // empty). The quote hosts and the HTTP client come from `plataforma()`.
    explicit MotorVarredura(ConfiguracaoVarredura config, Registro registro = {},
                            QObject* parent = nullptr);
    ~MotorVarredura() override;

    // The market's last complete scan, stored or finished in this run, with the record of the
    // published signals as it stands.
    const std::optional<BlocoMercado>& bloco(Bolsa bolsa) const;
    // The lists of the running scan so far, for a market that has no complete scan yet.
    std::optional<BlocoMercado> blocoParcial(Bolsa bolsa) const;

    bool emAndamento() const { return !_emAndamento.isEmpty(); }
    int feitos() const { return _feitos; }
    int total() const { return _total; }
    // A market without any complete scan is being scanned.
    bool primeiraEmAndamento() const;
    // End of the latest complete scan; none while a first scan runs, or before any scan.
    std::optional<QDateTime> fimDaVarredura() const;
    // When the next scheduled scan is due (UTC); none when nothing is scheduled.
    std::optional<QDateTime> proximaVarredura() const;
    // The answer's time text: the first scan's progress, the end of the latest scan, or
    // "Nenhuma varredura concluída".
    QString atualizadoEm() const;
    // Why the market's latest scan was dropped (its lists stay the previous ones); empty when
    // it was not.
    QString descarte(Bolsa bolsa) const;

    // A market's stored scan predates its latest scheduled scan time (or there is none).
    bool desatualizada(Bolsa bolsa) const;

    // Both markets now, then each market daily at its time.
    void iniciar();
    // Only the markets whose stored scan is out of date now; each market daily at its time.
    void iniciarDesatualizadas();
    // Queues a scan of these markets (a market already waiting is not queued twice).
    void agendar(QList<Bolsa> bolsas);
    // Both markets once (instead of iniciar, never beside it); true when every market with
    // symbols ended complete (and was stored).
    QCoro::Task<bool> varrerUmaVez();

  signals:
    // A scan started, moved on by a symbol, or ended.
    void mudou();
    void varreduraTerminada(lumetra::Bolsa bolsa, bool completa);

  private:
    QCoro::Task<void> processarFila();
    QCoro::Task<bool> varrer(QList<Bolsa> bolsas);
    void programar(Bolsa bolsa, std::optional<QDateTime> antes = std::nullopt);
    void registrar(const QString& linha) const;
    const QString& universo(Bolsa bolsa) const;
    // Keeps the signals followed in this part of a scan and, for a complete one, adds its
    // eligible shares; stores them and puts their record on the market's block.
    void registrarPublicados(Bolsa bolsa, const std::vector<AvaliacaoSimbolo>& parte,
                             bool completa);

    ConfiguracaoVarredura _config;
    Registro _registro;
    std::unique_ptr<RepositorioVarredura> _repositorio;
    // Set when the published signals live in a file of their own.
    std::unique_ptr<RepositorioVarredura> _repositorioPublicados;
    std::array<std::vector<SinalPublicado>, 2> _publicados;
    Varredor* _varredor;
    std::array<std::optional<BlocoMercado>, 2> _blocos;
    std::array<QString, 2> _descartes;
    std::array<QTimer*, 2> _timers{};
    // When each market's next scan is due, in the platform's clock.
    std::array<std::optional<QDateTime>, 2> _proximas;
    QList<QList<Bolsa>> _fila;
    bool _processando = false;
    // The scan running: its markets with where their symbols start in the scanner's list.
    QList<Bolsa> _emAndamento;
    std::array<std::pair<qsizetype, qsizetype>, 2> _faixas{};  // first symbol, count
    int _feitos = 0;
    int _total = 0;
};

}  // namespace lumetra
