#include "sources/analise_completa.h"

#include <qcoro/qcorofuture.h>

#include <memory>

#include "sources/cliente_cotacoes.h"
#include "sources/fonte_dividendos.h"
#include "sources/fonte_fundamentos.h"
#include "sources/fonte_sinal_tecnico.h"
#include "platform/segundo_plano.h"

namespace lumetra {

namespace {

// The replay judges every day of two years: off the window's thread. A plain function, so that
// no capturing lambda lives in a coroutine's frame (GCC 12 destroys some of their captures twice).
QFuture<std::optional<HistoricoSinal>> reproduzirEmSegundoPlano(SerieDiaria serie) {
    return emSegundoPlano<std::optional<HistoricoSinal>>(
        [serie = std::move(serie)] { return reproduzirSinal(serie); });
}

}  // namespace

QCoro::Task<ResultadoAnalise> analisarAtivo(QString simbolo) {
    ResultadoAnalise r = ResultadoAnalise::inicial(simbolo);
    const SessaoCotacoes sessao = co_await criarSessaoCotacoes();
    r.fundamentos = co_await analisarFundamentos(simbolo, sessao);
    r.resumoDividendos = co_await buscarResumoDividendos(simbolo, r.moeda);
    SinalComSerie tecnico = co_await avaliarSinalTecnicoComSerie(simbolo);
    r.sinal = std::move(tecnico.sinal);
    QFuture<std::optional<HistoricoSinal>> replay =
        reproduzirEmSegundoPlano(std::move(tecnico.serie));
    r.historicoSinal = co_await replay;
    co_return r;
}

}  // namespace lumetra
