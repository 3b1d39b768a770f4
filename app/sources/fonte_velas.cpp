/*
 * Fetches the hourly candles of a ticker and reads them into a short list, or gives the reason why
 * there are none. Transport failures and the status are sorted out first, then the body is walked
 * down to its quote block and handed to the shared price-series reader. Only the newest bars are
 * kept. Exceptions from the reading end as the reason text, so the caller has just the result to
 * look at.
 */
#include "sources/fonte_velas.h"

#include <algorithm>

#include "sources/cliente_cotacoes.h"
#include "sources/respostas_cotacoes.h"

namespace lumetra {

using leitura::Json;

namespace {

const QString kSemDados = QStringLiteral("Sem dados de velas");

ResultadoVelas falhou(QString motivo) {
    ResultadoVelas r;
    r.falha = std::move(motivo);
    return r;
}

// chart → result → first → indicators → quote → first, each step allowed to be missing (an
// empty list has no first element): nullptr then. Returns the chart result, from which the series
// reader takes the lists.
const Json* resultadoComCotacao(const Json& corpo) {
    const Json* chart = leitura::campoObjeto(corpo, "chart");
    const Json* resultados = chart ? leitura::campoLista(*chart, "result") : nullptr;
    if (!resultados || resultados->empty()) return nullptr;
    const Json& resultado = resultados->front();
    const Json* indicadores = leitura::campoObjeto(resultado, "indicators");
    const Json* cotacoes = indicadores ? leitura::campoLista(*indicadores, "quote") : nullptr;
    // Missing or empty steps end here as "no data", while a step of the wrong kind throws in the
    // field readers and its message becomes the reason.
    if (!cotacoes || cotacoes->empty()) return nullptr;
    return &resultado;
}

}  // namespace

ResultadoVelas lerVelas60m(const RespostaHttp& resposta) {
    switch (resposta.falha) {
        case RespostaHttp::Falha::Nenhuma:
            break;
        case RespostaHttp::Falha::TempoEsgotado:
            return falhou(QStringLiteral("Tempo esgotado"));
        case RespostaHttp::Falha::Conexao:
        // Refused and oversized answers are reported as a connection failure too.
        case RespostaHttp::Falha::Recusada:
        case RespostaHttp::Falha::Excessiva:
            return falhou(QStringLiteral("Falha de conexão"));
    }
    if (resposta.status != 200) return falhou(QStringLiteral("HTTP %1").arg(resposta.status));
    try {
        const Json corpo = lerCorpoJson(resposta);
        const Json* resultado = resultadoComCotacao(corpo);
        if (!resultado) return falhou(kSemDados);

        // The closing price needs no flag here, because the series reader takes it whatever the
        // mask says.
        const SeriePrecos serie = lerSeriePrecos(*resultado, kAbertura | kMaxima | kMinima);
        const qsizetype n = serie.tamanho();
        ResultadoVelas r;
        // Starts at the last kMaximoVelas bars: with five bars too many, i begins at 5. With fewer
        // bars than the limit the difference is negative and is raised to 0, so all are taken. A
        // series with no complete bar gives an empty list without a failure.
        for (qsizetype i = std::max<qsizetype>(0, n - kMaximoVelas); i < n; ++i) {
            r.velas.push_back(
                {serie.abertura[i], serie.maxima[i], serie.minima[i], serie.fechamento[i]});
        }
        return r;
    } catch (const std::exception& e) {
        return falhou(QString::fromUtf8(e.what()));
    }
}

QCoro::Task<ResultadoVelas> buscarVelas60m(QString ticker, int tempoLimiteMs) {
    RequisicaoHttp requisicao = requisicaoGraficoVelas(ticker);
    // Replaces whatever time-out the request form came with.
    requisicao.tempoLimiteMs = tempoLimiteMs;
    const RespostaHttp resposta = co_await enviarRequisicao(std::move(requisicao));
    co_return lerVelas60m(resposta);
}

}  // namespace lumetra
