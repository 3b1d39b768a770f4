#pragma once

// One whole analysis of a share from the quote service: session, company identity and
// fundamentals, dividends, then the technical signal, strictly one after another.
//
//   QCoro::Task<ResultadoAnalise> analisarAtivo(QString simbolo);
//
// A failing step leaves its defaults (resultado_analise.h) and never stops the later steps.
// The replay of the signal over the same daily series (historico_sinal.h) runs on a thread of
// the global pool, so the caller's thread only waits for it.
//
// No request has a time-out except the dividend one (10 s). The operation holds no state and
// touches no widget: a screen launches it, and after `co_await` must check that it still exists
// before writing the result into its state.

#include <qcoro/qcorotask.h>

#include <QString>

#include "analysis/resultado_analise.h"

namespace lumetra {

QCoro::Task<ResultadoAnalise> analisarAtivo(QString simbolo);

}  // namespace lumetra
