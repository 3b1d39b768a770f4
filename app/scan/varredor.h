#pragma once

// One scan of a list of symbols against the quote service: the signal engine on each symbol,
// a bounded number of symbols in flight at once, a cap on the requests started per second, and
// back-off retries of 429, 5xx and lost connections. Requests go through
// `plataforma().http` to the configured quote hosts.

#include <qcoro/qcorotask.h>

#include <QElapsedTimer>
#include <QHash>
#include <QObject>
#include <QStringList>
#include <vector>

#include "scan/listas.h"
#include "platform/cliente_http.h"

namespace lumetra {

struct ParametrosVarredura {
    int concorrencia = 4;
    double taxa = 5;  // requests started per second at most; 0 = no limit
    int tentativas = 3;
    int esperaMs = 2000;
    int tempoLimiteMs = 30000;
};

class Varredor : public QObject {
    Q_OBJECT
  public:
    explicit Varredor(ParametrosVarredura parametros, QObject* parent = nullptr);

    // Evaluations in the order of `simbolos`. One scan at a time per Varredor. When the object
    // is destroyed midway the task ends with what it has (callers guard themselves the same way).
    // `aSeguir`: published signals by ticker, followed on their share's daily series and handed
    // back in its evaluation (`seguidos`).
    QCoro::Task<std::vector<AvaliacaoSimbolo>> varrer(
        QStringList simbolos, QHash<QString, std::vector<SinalPublicado>> aSeguir = {});

    // Requests sent so far, retries included (for the summary line and the tests).
    int requisicoes() const { return _requisicoes; }
    // The running scan's evaluations in the order of its symbols; those not done yet are
    // default ones (a failure without a ticker, listed nowhere).
    const std::vector<AvaliacaoSimbolo>& parciais() const { return _resultados; }

  signals:
    // After each symbol.
    void avancou(int feitos, int total);

  private:
    QCoro::Task<void> trabalhar();
    QCoro::Task<AvaliacaoSimbolo> avaliar(QString simbolo);
    QCoro::Task<RespostaHttp> enviar(RequisicaoHttp requisicao);
    QCoro::Task<void> aguardarVez();

    ParametrosVarredura _parametros;
    QElapsedTimer _relogio;
    qint64 _proximaVagaMs = 0;
    QStringList _simbolos;
    QHash<QString, std::vector<SinalPublicado>> _aSeguir;
    std::vector<AvaliacaoSimbolo> _resultados;
    qsizetype _proximo = 0;
    int _feitos = 0;
    int _requisicoes = 0;
};

}  // namespace lumetra
