/*
 * Turns the answers for the daily and hourly charts into a technical signal. The daily answer is
 * read into a series and judged, and its failures are recorded in the signal's error. The hourly
 * answer can only refine a signal that already stands, so its failures change nothing. The
 * coroutines at the end send the requests in that order and skip the second when the first gave an
 * error or an ineligible share.
 */
#include "sources/fonte_sinal_tecnico.h"

#include "platform/plataforma.h"
#include "sources/cliente_cotacoes.h"
#include "sources/respostas_cotacoes.h"

namespace lumetra {

void avaliarGraficoDiario(SinalTecnico& sinal, const RespostaHttp& resposta, SerieDiaria& serie) {
    // Cleared first so that each early return, and a throw while reading, hands back an empty
    // series rather than the caller's old one.
    serie = {};
    if (!resposta.respondeu()) {
        sinal.erro = kErroFalhaConexao;
        return;
    }
    if (resposta.status != 200) {
        sinal.erro = mensagemErroStatus(resposta.status);
        return;
    }
    try {
        const leitura::Json corpo = lerCorpoJson(resposta);
        const leitura::Json* resultado = resultadoGrafico(corpo);
        // Only a missing or null result means the asset was not found. An empty result list throws
        // instead and ends as a connection failure.
        if (!resultado) {
            sinal.erro = kErroAtivoNaoEncontrado;
            return;
        }
        // `resultado` points into `corpo`, so the series has to be read before the block ends.
        serie = lerSerieDiaria(*resultado);
    } catch (const std::exception&) {
        sinal.erro = kErroFalhaConexao;
        return;
    }
    avaliarSerieDiaria(sinal, serie);
}

void avaliarGraficoDiario(SinalTecnico& sinal, const RespostaHttp& resposta) {
    SerieDiaria serie;
    avaliarGraficoDiario(sinal, resposta, serie);
}

void refinarComGraficoHorario(SinalTecnico& sinal, const RespostaHttp& resposta,
                              qint64 agoraSegundos) {
    if (!resposta.respondeu() || resposta.status != 200) return;
    SerieHoraria serie;
    try {
        const leitura::Json corpo = lerCorpoJson(resposta);
        const leitura::Json* resultado = resultadoGrafico(corpo);
        if (!resultado) return;
        serie = lerSerieHoraria(*resultado);
    } catch (const std::exception&) {
        return;  // the daily reference stands
    }
    refinarComSerieHoraria(sinal, serie, agoraSegundos);
}

QCoro::Task<SinalComSerie> avaliarSinalTecnicoComSerie(QString simbolo) {
    SinalComSerie r;
    const RespostaHttp diaria = co_await enviarRequisicao(requisicaoGraficoDiario(simbolo));
    avaliarGraficoDiario(r.sinal, diaria, r.serie);
    if (r.sinal.erro || !r.sinal.aptaCompra) co_return r;

    const RespostaHttp horaria = co_await enviarRequisicao(requisicaoGraficoHorario(simbolo));
    // The clock is read after the hourly answer has arrived, so the time spent waiting is counted.
    refinarComGraficoHorario(r.sinal, horaria, plataforma().relogio->agoraUtc().toSecsSinceEpoch());
    co_return r;
}

QCoro::Task<SinalTecnico> avaliarSinalTecnico(QString simbolo) {
    SinalComSerie r = co_await avaliarSinalTecnicoComSerie(std::move(simbolo));
    co_return std::move(r.sinal);
}

}  // namespace lumetra
