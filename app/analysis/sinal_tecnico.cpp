#include "analysis/sinal_tecnico.h"

#include <algorithm>
#include <span>

#include "platform/plataforma.h"

namespace lumetra {

namespace {

constexpr qsizetype kMinimoBarrasDiarias = 60;
constexpr size_t kMinimoSemanas = 35;
constexpr double kLimiteSobrevenda = 30.0;
constexpr size_t kBarrasEstocastico = 6;  // the fewest the slow stochastic computes on
constexpr double kUmCentavo = 0.01;
constexpr qint64 kUmaHora = 3600;

}  // namespace

QString mensagemErroStatus(int status) {
    return QStringLiteral("Não foi possível consultar as cotações (Erro %1).").arg(status);
}

void aplicarTendencia(SinalTecnico& sinal, Tendencia tendencia) {
    switch (tendencia) {
        case Tendencia::Alta:
            sinal.tendencia = QStringLiteral("Tendência de Alta");
            break;
        case Tendencia::Baixa:
            sinal.tendencia = QStringLiteral("Tendência de Baixa");
            break;
        case Tendencia::Nenhuma:
            sinal.tendencia = QStringLiteral("Sem Tendência");
            break;
    }
    sinal.sentidoTendencia = tendencia;
}

void avaliarSerieDiaria(SinalTecnico& sinal, const SerieDiaria& serie, qsizetype barras) {
    const qsizetype n = barras < 0 ? serie.tamanho() : std::min(barras, serie.tamanho());
    if (n < kMinimoBarrasDiarias) {
        sinal.erro = kErroHistoricoInsuficiente;
        return;
    }
    const size_t m = size_t(n);
    const std::span<const double> maximas(serie.maxima.data(), m);
    const std::span<const double> minimas(serie.minima.data(), m);
    const std::span<const double> fechamentos(serie.fechamento.data(), m);
    const std::vector<double> semanais =
        fechamentosSemanais(fechamentos, std::span<const qint64>(serie.tempo.data(), m));
    if (semanais.size() < kMinimoSemanas) {
        sinal.erro = kErroHistoricoSemanal;
        return;
    }
    const Tendencia tendencia = avaliarTendencia(semanais);
    aplicarTendencia(sinal, tendencia);

    // Only the last slow value is used, and it depends on the last five bars alone (three raw
    // values of three bars each): the oscillator of the last six bars ends in the very value of
    // the whole series', without the cost of the whole series on every day the replay judges.
    const size_t inicio = m - kBarrasEstocastico;
    const std::vector<double> lento = _calcularEstocasticoLento(
        maximas.subspan(inicio), minimas.subspan(inicio), fechamentos.subspan(inicio));
    if (lento.empty()) return;

    sinal.sinalCalculado = true;
    sinal.precoAtual = fechamentos.back();
    sinal.estocasticoLento = lento.back();
    const bool alta = tendencia == Tendencia::Alta;
    sinal.aptaCompra = alta && lento.back() <= kLimiteSobrevenda;
    sinal.emObservacao = alta && lento.back() > kLimiteSobrevenda;
    if (sinal.aptaCompra) sinal.precoReferencia = maximas.back() + kUmCentavo;
}

void avaliarGraficoDiario(SinalTecnico& sinal, const RespostaHttp& resposta, SerieDiaria& serie) {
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
        if (!resultado) {
            sinal.erro = kErroAtivoNaoEncontrado;
            return;
        }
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
    try {
        const leitura::Json corpo = lerCorpoJson(resposta);
        const leitura::Json* resultado = resultadoGrafico(corpo);
        if (!resultado) return;
        const SeriePrecos horaria = lerSeriePrecos(*resultado, kMaxima | kTempo);
        const qsizetype n = horaria.tamanho();
        if (n < 2) return;
        // The last bar is complete once an hour has passed since it started.
        const bool ultimaCompleta = agoraSegundos - horaria.tempo.back() >= kUmaHora;
        const double maxima = ultimaCompleta ? horaria.maxima[n - 1] : horaria.maxima[n - 2];
        sinal.precoReferencia = maxima + kUmCentavo;
    } catch (const std::exception&) {
        // The daily reference stands.
    }
}

QCoro::Task<SinalComSerie> avaliarSinalTecnicoComSerie(QString simbolo) {
    SinalComSerie r;
    const RespostaHttp diaria = co_await enviarRequisicao(requisicaoGraficoDiario(simbolo));
    avaliarGraficoDiario(r.sinal, diaria, r.serie);
    if (r.sinal.erro || !r.sinal.aptaCompra) co_return r;

    const RespostaHttp horaria = co_await enviarRequisicao(requisicaoGraficoHorario(simbolo));
    refinarComGraficoHorario(r.sinal, horaria, plataforma().relogio->agoraUtc().toSecsSinceEpoch());
    co_return r;
}

QCoro::Task<SinalTecnico> avaliarSinalTecnico(QString simbolo) {
    SinalComSerie r = co_await avaliarSinalTecnicoComSerie(std::move(simbolo));
    co_return std::move(r.sinal);
}

}  // namespace lumetra
