#pragma once

// The scan service's life: the scan core (stored scans, the scans at start and after each
// market's close, one scan at a time) and the answer the HTTP side serves from it.

#include <qcoro/qcorotask.h>

#include <QByteArray>
#include <QDateTime>
#include <QObject>
#include <memory>
#include <optional>

#include "configuracao_servico.h"
#include "resposta_publicada.h"
#include "scan/mercados.h"
#include "scan/motor_varredura.h"

namespace lumetra::servico {

class ServidorSinais;

class Servico : public QObject {
    Q_OBJECT
  public:
    // Opens the SQLite file and loads the stored scans; throws std::runtime_error when the file
    // cannot be opened. The quote hosts and the HTTP client come from `plataforma()`.
    explicit Servico(ConfiguracaoServico config, QObject* parent = nullptr);
    ~Servico() override;

    // The answer as served right now (its bytes).
    QByteArray resposta() const { return _resposta; }
    // The HTTP side, created on the first call; it serves every later answer.
    ServidorSinais* servidor();

    // A scan of both markets now, then each market daily at its time.
    void iniciar();
    // Both markets once (instead of iniciar, never beside it); true when every market with
    // symbols ended complete (and was stored).
    QCoro::Task<bool> varrerUmaVez();

  signals:
    void varreduraTerminada(lumetra::Bolsa bolsa, bool completa);

  private:
    void atualizarResposta();

    ConfiguracaoServico _config;
    MotorVarredura* _motor;
    ServidorSinais* _servidor = nullptr;
    QByteArray _resposta;
    std::optional<QDateTime> _fimPublicado;
    std::optional<QDateTime> _proximaPublicada;
    std::shared_ptr<const RespostaPublicada> _publicada;
};

}  // namespace lumetra::servico
