#pragma once

// The scan service's life: the stored scans, the scans at start and after each market's close,
// one scan at a time, and the answer the HTTP side serves.

#include <qcoro/qcorotask.h>

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QObject>
#include <QTimer>
#include <array>
#include <memory>
#include <optional>

#include "configuracao_servico.h"
#include "listas.h"
#include "mercados.h"
#include "resposta_publicada.h"

namespace lumetra::servico {

class RepositorioVarredura;
class ServidorSinais;
class Varredor;

// How one market's part of a scan ended, for the summary line and the decision to keep it.
struct ContagemVarredura {
    int simbolos = 0, analisadas = 0, aptas = 0, observacao = 0, historicoCurto = 0,
        naoEncontrados = 0, falhas = 0;

    static ContagemVarredura de(const std::vector<AvaliacaoSimbolo>& avaliacoes);
    // Kept when something was analysed and the failures stay within `falhasMaxPercentual`.
    bool completa(int falhasMaxPercentual) const;
};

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
    void varreduraTerminada(lumetra::servico::Bolsa bolsa, bool completa);

  private:
    void agendar(QList<Bolsa> bolsas);
    QCoro::Task<void> processarFila();
    QCoro::Task<bool> varrer(QList<Bolsa> bolsas);
    void programar(Bolsa bolsa, std::optional<QDateTime> antes = std::nullopt);
    void atualizarResposta();
    QString atualizadoEm() const;
    bool primeiraEmAndamento() const;
    std::optional<QDateTime> fimDaVarredura() const;
    std::optional<QDateTime> proximaVarredura() const;

    ConfiguracaoServico _config;
    std::unique_ptr<RepositorioVarredura> _repositorio;
    Varredor* _varredor;
    ServidorSinais* _servidor = nullptr;
    std::array<std::optional<BlocoMercado>, 2> _blocos;
    std::array<QTimer*, 2> _timers{};
    QList<QList<Bolsa>> _fila;
    bool _processando = false;
    // The scan running: markets, and how far it is.
    QList<Bolsa> _emAndamento;
    int _feitos = 0;
    int _total = 0;
    QByteArray _resposta;
    // When each market's next scan is due, in the service's clock.
    std::array<std::optional<QDateTime>, 2> _proximas;
    std::optional<QDateTime> _fimPublicado;
    std::optional<QDateTime> _proximaPublicada;
    std::shared_ptr<const RespostaPublicada> _publicada;
};

}  // namespace lumetra::servico
