#include "sources/analise_completa.h"

#include <qcoro/qcorofuture.h>

#include <memory>

#include "sources/cliente_cotacoes.h"
#include "sources/fonte_dividendos.h"
#include "sources/fonte_fundamentos.h"
#include "sources/fonte_sinal_tecnico.h"
#include "platform/segundo_plano.h"

namespace lumetra {

QCoro::Task<ResultadoAnalise> analisarAtivo(QString simbolo) {
    ResultadoAnalise r = ResultadoAnalise::inicial(simbolo);
    const SessaoCotacoes sessao = co_await criarSessaoCotacoes();
    r.fundamentos = co_await analisarFundamentos(simbolo, sessao);
    r.resumoDividendos = co_await buscarResumoDividendos(simbolo, r.moeda);
    SinalComSerie tecnico = co_await avaliarSinalTecnicoComSerie(simbolo);
    r.sinal = std::move(tecnico.sinal);
    // The replay judges every day of two years: off the window's thread. Named first: GCC 12
    // destroys the temporaries of an awaited expression twice.
    auto serie = std::make_shared<const SerieDiaria>(std::move(tecnico.serie));
    QFuture<std::optional<HistoricoSinal>> replay =
        emSegundoPlano<std::optional<HistoricoSinal>>([serie] { return reproduzirSinal(*serie); });
    r.historicoSinal = co_await replay;
    co_return r;
}

}  // namespace lumetra
