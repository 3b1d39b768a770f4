/*
 * Judges one symbol from its daily chart answer and decides when a failed request deserves another
 * try. The daily step runs first: it fills the verdict and the series, follows the published
 * signals and derives extra figures from that series. The final step then merges the verdict with
 * those figures into one line. Functions share no state, and results pass between them by value,
 * so the order is set by the caller.
 */
#include "scan/avaliacao_simbolo.h"

#include <algorithm>

#include "sources/cliente_cotacoes.h"
#include "sources/fonte_sinal_tecnico.h"
#include "analysis/historico_sinal.h"
#include "analysis/indicadores.h"

namespace lumetra {

namespace {

constexpr int kEsperaMaximaPedidaMs = 120000;
constexpr int kEsperaMaximaMs = 600000;

Situacao situacaoDoErro(const RespostaHttp& diaria, const QString& erro) {
    // Without an answer the status means nothing, so this test comes before those on the status
    // and the error text.
    if (!diaria.respondeu()) return Situacao::Falha;
    if (diaria.status == 404 || erro == kErroAtivoNaoEncontrado) return Situacao::NaoEncontrado;
    if (erro == kErroHistoricoInsuficiente || erro == kErroHistoricoSemanal)
        return Situacao::HistoricoCurto;
    return Situacao::Falha;
}

// Day's change and trend strength from the series the engine judged.
void completarComSerie(AvaliacaoSimbolo& a, const SerieDiaria& serie) {
    const auto& c = serie.fechamento;
    // Needs two closes and a previous one above zero; otherwise the change keeps its default.
    // Closes of 50 and then 51 give 2%.
    if (c.size() >= 2 && c[c.size() - 2] > 0)
        a.variacaoDia = (c.back() / c[c.size() - 2] - 1.0) * 100.0;
    const std::vector<double> semanais = fechamentosSemanais(c, serie.tempo);
    if (semanais.empty()) return;
    const double media = _calcularEmaLista(semanais, 13).back();
    // Distance of the last weekly close from its 13-period exponential average: 22 against 20
    // gives 10, and a close below the average gives a negative strength.
    if (media > 0) a.forcaTendencia = (semanais.back() / media - 1.0) * 100.0;
}

}  // namespace

bool valeRepetir(const RespostaHttp& resposta) {
    // The transport failure is judged first; the HTTP status decides only when there was none.
    switch (resposta.falha) {
        case RespostaHttp::Falha::Conexao:
        case RespostaHttp::Falha::TempoEsgotado:
            return true;
        case RespostaHttp::Falha::Recusada:
        case RespostaHttp::Falha::Excessiva:
            return false;
        case RespostaHttp::Falha::Nenhuma:
            break;
    }
    return resposta.status == 429 || (resposta.status >= 500 && resposta.status <= 599);
}

int esperaAntesDeRepetir(int tentativa, int esperaMs, const QByteArray& retryAfter) {
    // The shift is done in 64 bits with its count held to 0–20, so even the largest int cannot
    // overflow. With esperaMs 1000, attempt 3 waits 8000 ms; attempt 10 would wait 1024000 and is
    // cut to 600000 below.
    const qint64 dobrada = qint64(std::max(esperaMs, 0)) << std::clamp(tentativa, 0, 20);
    qint64 espera = std::min<qint64>(dobrada, kEsperaMaximaMs);
    bool ok = false;
    const qint64 pedida = retryAfter.trimmed().toLongLong(&ok);
    // A Retry-After that is not a whole number, such as an HTTP date, is ignored. A request of 30
    // raises an 8000 ms wait to 30000, and one of 300 counts as 120000. It can only lengthen the
    // wait.
    if (ok && pedida > 0)
        espera = std::max<qint64>(espera, std::min<qint64>(pedida * 1000, kEsperaMaximaPedidaMs));
    return int(espera);
}

PassoDiario passoDiario(const RespostaHttp& diaria, std::vector<SinalPublicado> aSeguir) {
    PassoDiario passo;
    SerieDiaria serie;
    avaliarGraficoDiario(passo.sinal, diaria, serie);
    AvaliacaoSimbolo& a = passo.daSerie;
    // Done before the early return below, so the signals are followed and handed back even when
    // the engine gives no verdict.
    for (SinalPublicado& sinal : aSeguir) seguirSinal(sinal, serie);
    a.seguidos = std::move(aSeguir);
    // The empty-series test also protects the call to back() on the next line.
    if (passo.sinal.erro || !passo.sinal.sinalCalculado || serie.tamanho() == 0) return passo;
    a.tempoUltimaBarra = serie.tempo.back();
    completarComSerie(a, serie);
    if (const std::optional<HistoricoSinal> h = reproduzirSinal(serie))
        a.historico = TotaisHistorico::de(*h);
    return passo;
}

AvaliacaoSimbolo avaliacaoDe(const QString& simbolo, const RespostaHttp& diaria,
                             const SinalTecnico& sinal, AvaliacaoSimbolo daSerie) {
    AvaliacaoSimbolo a;
    a.ticker = simbolo;
    // Moved before any return, so each outcome below carries the followed signals.
    a.seguidos = std::move(daSerie.seguidos);
    if (sinal.erro) {
        a.situacao = situacaoDoErro(diaria, *sinal.erro);
        a.erro = *sinal.erro;
        return a;
    }
    // No error and no computed signal still counts as a failure, with no error text set.
    if (!sinal.sinalCalculado) {
        a.situacao = Situacao::Falha;
        return a;
    }
    // Being fit to buy wins when both flags are set.
    a.situacao = sinal.aptaCompra     ? Situacao::Apta
                 : sinal.emObservacao ? Situacao::Observacao
                                      : Situacao::Neutra;
    a.atual = sinal.precoAtual;
    // The buying price is filled only for a symbol fit to buy; others keep the default.
    if (sinal.aptaCompra) a.comprarEm = sinal.precoReferencia;
    a.variacaoDia = daSerie.variacaoDia;
    a.forcaTendencia = daSerie.forcaTendencia;
    a.historico = daSerie.historico;
    a.tempoUltimaBarra = daSerie.tempoUltimaBarra;
    return a;
}

}  // namespace lumetra
