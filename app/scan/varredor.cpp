#include "scan/varredor.h"

#include <qcoro/qcorofuture.h>
#include <qcoro/qcorotimer.h>

#include <QPointer>
#include <algorithm>
#include <chrono>
#include <cmath>

#include "sources/cliente_cotacoes.h"
#include "sources/fonte_sinal_tecnico.h"
#include "scan/avaliacao_simbolo.h"
#include "platform/plataforma.h"
#include "platform/segundo_plano.h"

namespace lumetra {

namespace {

// How often a held scan request looks again whether the way is free.
constexpr int kEsperaPrimeiroPlanoMs = 20;

// The daily step on the thread pool. A plain function, so that no capturing lambda lives in a
// coroutine's frame (GCC 12 destroys some of their captures twice).
QFuture<PassoDiario> passoDiarioEmSegundoPlano(RespostaHttp diaria,
                                               std::vector<SinalPublicado> aSeguir) {
    return emSegundoPlano<PassoDiario>([diaria = std::move(diaria), aSeguir = std::move(aSeguir)] {
        return passoDiario(diaria, aSeguir);
    });
}

}  // namespace

Varredor::Varredor(ParametrosVarredura parametros, QObject* parent)
    : QObject(parent), _parametros(parametros) {
    _parametros.concorrencia = std::max(1, _parametros.concorrencia);
    _relogio.start();
}

QCoro::Task<std::vector<AvaliacaoSimbolo>> Varredor::varrer(
    QStringList simbolos, QHash<QString, std::vector<SinalPublicado>> aSeguir) {
    QPointer<Varredor> vivo(this);
    _simbolos = std::move(simbolos);
    _aSeguir = std::move(aSeguir);
    _resultados.assign(size_t(_simbolos.size()), AvaliacaoSimbolo{});
    _proximo = 0;
    _feitos = 0;

    const qsizetype trabalhadores = std::min<qsizetype>(_parametros.concorrencia, _simbolos.size());
    std::vector<QCoro::Task<void>> tarefas;
    tarefas.reserve(size_t(trabalhadores));
    for (qsizetype i = 0; i < trabalhadores; ++i) tarefas.push_back(trabalhar());
    for (auto& tarefa : tarefas) {
        co_await tarefa;
        if (!vivo) co_return {};
    }
    co_return std::move(_resultados);
}

QCoro::Task<void> Varredor::trabalhar() {
    QPointer<Varredor> vivo(this);
    while (_proximo < _simbolos.size()) {
        const qsizetype i = _proximo++;
        AvaliacaoSimbolo avaliacao = co_await avaliar(_simbolos[i]);
        if (!vivo) co_return;
        _resultados[size_t(i)] = std::move(avaliacao);
        ++_feitos;
        emit avancou(_feitos, int(_simbolos.size()));
        if (!vivo) co_return;
    }
}

// The engine's technical evaluation, step by step as the detail screen runs it (daily chart,
// then the hourly chart only for an eligible share), with the service's retries in between. The
// daily chart (two years of bars, read, judged and replayed) is worked off the window's thread.
QCoro::Task<AvaliacaoSimbolo> Varredor::avaliar(QString simbolo) {
    QPointer<Varredor> vivo(this);
    const RespostaHttp diaria = co_await enviar(requisicaoGraficoDiario(simbolo));
    if (!vivo) co_return {};
    QFuture<PassoDiario> diario = passoDiarioEmSegundoPlano(diaria, _aSeguir.take(simbolo));
    PassoDiario passo = co_await diario;
    if (!vivo) co_return {};
    if (!passo.sinal.erro && passo.sinal.aptaCompra) {
        const RespostaHttp horaria = co_await enviar(requisicaoGraficoHorario(simbolo));
        if (!vivo) co_return {};
        refinarComGraficoHorario(passo.sinal, horaria,
                                 plataforma().relogio->agoraUtc().toSecsSinceEpoch());
    }
    co_return avaliacaoDe(simbolo, diaria, passo.sinal, std::move(passo.daSerie));
}

QCoro::Task<RespostaHttp> Varredor::enviar(RequisicaoHttp requisicao) {
    QPointer<Varredor> vivo(this);
    // A scan must not hang on one silent connection.
    requisicao.tempoLimiteMs = _parametros.tempoLimiteMs;
    requisicao.segundoPlano = true;
    for (int tentativa = 0;; ++tentativa) {
        co_await aguardarVez();
        if (!vivo) co_return {};
        ++_requisicoes;
        RespostaHttp resposta = co_await enviarRequisicao(requisicao);
        if (!vivo) co_return {};
        if (tentativa >= _parametros.tentativas || !valeRepetir(resposta)) co_return resposta;
        const int espera = esperaAntesDeRepetir(tentativa, _parametros.esperaMs,
                                                resposta.cabecalho("retry-after"));
        co_await QCoro::sleepFor(std::chrono::milliseconds(espera));
        if (!vivo) co_return {};
    }
}

// Requests start at least 1/taxa seconds apart, whichever symbol they belong to, and only while
// no request that someone waits for (an analysis the user asked for) is in flight: those go
// first, the scan's queued requests after them.
QCoro::Task<void> Varredor::aguardarVez() {
    QPointer<Varredor> vivo(this);
    for (;;) {
        const std::shared_ptr<ClienteHttp> http = plataforma().http;
        if (!http || http->emPrimeiroPlano() == 0) break;
        co_await QCoro::sleepFor(std::chrono::milliseconds(kEsperaPrimeiroPlanoMs));
        if (!vivo) co_return;
    }
    if (!(_parametros.taxa > 0)) co_return;
    const qint64 intervalo = std::llround(1000.0 / _parametros.taxa);
    const qint64 agora = _relogio.elapsed();
    const qint64 vaga = std::max(agora, _proximaVagaMs);
    _proximaVagaMs = vaga + intervalo;
    if (vaga > agora) co_await QCoro::sleepFor(std::chrono::milliseconds(vaga - agora));
}

}  // namespace lumetra
