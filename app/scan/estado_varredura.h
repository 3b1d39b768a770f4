#pragma once

// The market lists the main screen shows, whoever computes them: the scan service when an
// address is configured, otherwise the program's own scan (the scan core on this computer, with
// its stored scan in the user's cache folder). The screen only draws this state.

#include <qcoro/qcorotask.h>

#include <QObject>
#include <QString>
#include <optional>

#include "platform/configuracao.h"
#include "scan/mercados.h"
#include "scan/motor_varredura.h"
#include "scan/resposta_varredura.h"

class QTimer;

namespace lumetra {

// The scan settings of the program's own scan, from the installation's settings: the
// universe files, the stored scan's file in `pastaCache`, the scan service's defaults for the
// rest.
ConfiguracaoVarredura configuracaoVarreduraLocal(const Configuracao& config);

class EstadoVarredura : public QObject {
    Q_OBJECT
  public:
    // The program's own scan is made when first needed, from the platform's settings or from
    // `local` (tests: other rates and waits).
    explicit EstadoVarredura(QObject* parent = nullptr);
    explicit EstadoVarredura(ConfiguracaoVarredura local, QObject* parent = nullptr);
    ~EstadoVarredura() override;

    // The lists come from this computer (no service address, or the user asked for it).
    bool local() const { return _local; }
    // A request or the program's own scan is running.
    bool carregando() const;
    const std::optional<QString>& erro() const { return _erro; }
    // The error is a scan service that could not be reached: the program can compute instead.
    bool podeCalcularLocal() const { return _erro && _semConexao && !_local; }
    const QString& atualizadoEm() const { return _resultado.atualizadoEm; }
    const MercadoVarredura& mercado(Bolsa bolsa) const { return _resultado.mercado(bolsa); }
    // The program's own scan while it runs: symbols done and in all.
    std::optional<std::pair<int, int>> andamento() const;
    // A scan of this computer that was dropped while older lists stay on screen; empty otherwise.
    const QString& aviso() const { return _aviso; }

    // Fetches the lists: a request to the service, or the program's own scan. With the program's
    // own scan, the stored lists show at once and a scan starts when they are out of date, or
    // whenever `pedidoDoUsuario` (the refresh controls) and none runs; it ends when the scan has
    // started, and the state follows the scan from then on.
    QCoro::Task<> atualizar(bool pedidoDoUsuario);
    // The program's own scan: its store opened and its stored lists read ahead of the first
    // `atualizar`, which then finds them ready; the state does not change (nothing shows, nothing
    // starts). Nothing to do when the lists come from the service.
    void lerArmazenadas();
    // "Calcular neste computador": the program's own scan from now on in this run.
    void calcularNesteComputador();

    // The program's own scan, once made (tests).
    MotorVarredura* motor() const { return _motor; }

  signals:
    // The lists, the loading state, the error or the warning changed.
    void mudou();
    // Only how far the running scan has gone (and the time text that tells it) changed.
    void andamentoMudou();

  private:
    QCoro::Task<> buscarNoServico();
    void varrerLocalmente(bool pedidoDoUsuario);
    bool prepararMotor();
    void lerDoMotor();
    void aoTerminarVarredura(Bolsa bolsa, bool completa);
    void aoMotorMudar();

    bool _local;
    std::optional<ConfiguracaoVarredura> _configLocal;
    int _requisicoes = 0;
    std::optional<QString> _erro;
    bool _semConexao = false;
    QString _aviso;
    ResultadoVarredura _resultado;
    MotorVarredura* _motor = nullptr;
    // Progress steps are drawn at most this often; a scan's start and end at once.
    QTimer* _passo;
};

}  // namespace lumetra
