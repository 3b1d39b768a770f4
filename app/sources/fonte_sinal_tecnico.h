#pragma once

// The technical signal from the quote service: the two-year daily chart read into the daily
// series and judged, then, for an eligible share only, the 15-day hourly chart read into the
// hourly series that refines the reference.

#include <qcoro/qcorotask.h>

#include <QString>

#include "analysis/sinal_tecnico.h"
#include "platform/cliente_http.h"

namespace lumetra {

// Daily step on an answer of the two-year daily chart: status, JSON, the series read once
// (lerSerieDiaria), then avaliarSerieDiaria on all of it.
void avaliarGraficoDiario(SinalTecnico& sinal, const RespostaHttp& resposta);

// The same, also handing back the series read (empty when the answer gave none).
void avaliarGraficoDiario(SinalTecnico& sinal, const RespostaHttp& resposta, SerieDiaria& serie);

// Hourly refinement on an answer of the 15-day hourly chart (refinarComSerieHoraria on the series
// it holds). Any problem with the answer keeps the daily reference silently.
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
