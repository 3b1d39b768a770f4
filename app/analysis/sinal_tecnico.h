#pragma once

// The technical half of an analysis: weekly trend, today's buy eligibility and the reference
// entry price, from the two-year daily chart and, for an eligible share, the 15-day hourly chart.

#include <qcoro/qcorotask.h>

#include <QString>
#include <optional>

#include "analysis/cliente_cotacoes.h"
#include "analysis/indicadores.h"
#include "analysis/serie_diaria.h"

namespace lumetra {

// Outputs of the technical evaluation, with their start values.
struct SinalTecnico {
    QString tendencia = QStringLiteral("Sem Tendência");
    // What the label says; the screen gives it its colour and icon.
    Tendencia sentidoTendencia = Tendencia::Nenhuma;
    // The daily oscillator could be computed: price, verdict and reference are valid.
    bool sinalCalculado = false;
    double precoAtual = 0;       // last daily close
    double precoReferencia = 0;  // meaningful only when aptaCompra
    bool aptaCompra = false;
    bool emObservacao = false;  // rising trend, not eligible today
    // When set, the screen shows only this message.
    std::optional<QString> erro;
    // Last value of the daily slow stochastic, when computed (for scripts and checks).
    std::optional<double> estocasticoLento;
};

// Messages of the technical evaluation.
QString mensagemErroStatus(int status);
inline const QString kErroAtivoNaoEncontrado =
    QStringLiteral("Ativo não encontrado. Verifique o código ou nome da empresa.");
inline const QString kErroHistoricoInsuficiente =
    QStringLiteral("Histórico de cotações insuficiente para calcular o sinal deste ativo.");
inline const QString kErroHistoricoSemanal =
    QStringLiteral("Histórico semanal insuficiente para este ativo.");
inline const QString kErroFalhaConexao = QStringLiteral("Falha de conexão ao consultar o ativo.");

// Label and direction of a trend.
void aplicarTendencia(SinalTecnico& sinal, Tendencia tendencia);

// Daily step on the first `barras` bars of a daily series (the whole series when negative):
// history checks, trend from the weekly closes of those bars, oscillator, eligibility and the
// daily reference (last high + 0.01). Pure; the replay of the signal calls it on every prefix.
void avaliarSerieDiaria(SinalTecnico& sinal, const SerieDiaria& serie, qsizetype barras = -1);

// Daily step on an answer of the two-year daily chart: status, JSON, the series read once
// (lerSerieDiaria), then avaliarSerieDiaria on all of it.
void avaliarGraficoDiario(SinalTecnico& sinal, const RespostaHttp& resposta);

// The same, also handing back the series read (empty when the answer gave none).
void avaliarGraficoDiario(SinalTecnico& sinal, const RespostaHttp& resposta, SerieDiaria& serie);

// Hourly refinement on an answer of the 15-day hourly chart, `agoraSegundos` being the current
// UTC time in whole seconds. Replaces the reference only when a usable hourly bar is found;
// any problem keeps the daily reference silently.
void refinarComGraficoHorario(SinalTecnico& sinal, const RespostaHttp& resposta,
                              qint64 agoraSegundos);

// The whole technical evaluation of a symbol: daily chart, then the hourly chart only for an
// eligible share. Never throws; failures end in `erro`.
QCoro::Task<SinalTecnico> avaliarSinalTecnico(QString simbolo);

// The same, with the daily series it judged (empty when the daily chart gave none).
struct SinalComSerie {
    SinalTecnico sinal;
    SerieDiaria serie;
};
QCoro::Task<SinalComSerie> avaliarSinalTecnicoComSerie(QString simbolo);

}  // namespace lumetra
