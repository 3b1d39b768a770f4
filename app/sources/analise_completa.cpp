#include "sources/analise_completa.h"

#include <qcoro/qcorofuture.h>

#include <QPromise>
#include <QThreadPool>
#include <memory>

#include "sources/cliente_cotacoes.h"
#include "sources/fonte_dividendos.h"
#include "sources/fonte_fundamentos.h"
#include "sources/fonte_sinal_tecnico.h"

namespace lumetra {

namespace {

QFuture<std::optional<HistoricoSinal>> reproduzirEmSegundoPlano(SerieDiaria serie) {
    auto promessa = std::make_shared<QPromise<std::optional<HistoricoSinal>>>();
    QFuture<std::optional<HistoricoSinal>> futuro = promessa->future();
    promessa->start();
    auto dados = std::make_shared<const SerieDiaria>(std::move(serie));
    QThreadPool::globalInstance()->start([promessa, dados] {
        promessa->addResult(reproduzirSinal(*dados));
        promessa->finish();
    });
    return futuro;
}

}  // namespace

QCoro::Task<ResultadoAnalise> analisarAtivo(QString simbolo) {
    ResultadoAnalise r = ResultadoAnalise::inicial(simbolo);
    const SessaoCotacoes sessao = co_await criarSessaoCotacoes();
    r.fundamentos = co_await analisarFundamentos(simbolo, sessao);
    r.resumoDividendos = co_await buscarResumoDividendos(simbolo, r.moeda);
    SinalComSerie tecnico = co_await avaliarSinalTecnicoComSerie(simbolo);
    r.sinal = std::move(tecnico.sinal);
    r.historicoSinal = co_await reproduzirEmSegundoPlano(std::move(tecnico.serie));
    co_return r;
}

}  // namespace lumetra
