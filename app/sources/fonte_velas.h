#pragma once

// The hourly candles of the small chart on the detail screen from the quote service: the last
// kMaximoVelas one-hour candles of the candle chart request, read by the price-series rule (a bar
// with any of its four prices missing is left out and the rest close ranks).

#include <qcoro/qcorotask.h>

#include <QString>
#include <optional>
#include <vector>

#include "analysis/textos.h"
#include "analysis/velas_60m.h"
#include "platform/cliente_http.h"

namespace lumetra {

inline constexpr int kTempoLimiteVelasMs = 12000;

// Candles oldest first, or the reason of a failure ("HTTP 404", "Sem dados de velas"...). The
// reason is for logs and tests; the screen shows kErroVelas whatever it is.
struct ResultadoVelas {
    std::vector<Vela60m> velas;
    std::optional<QString> falha;
};

// Reads an answer of the candle chart request. Never throws.
ResultadoVelas lerVelas60m(const RespostaHttp& resposta);

// Sends the candle chart request for `ticker` and reads the answer. The time-out is a parameter
// so that tests need not wait the product's 12 s.
QCoro::Task<ResultadoVelas> buscarVelas60m(QString ticker, int tempoLimiteMs = kTempoLimiteVelasMs);

}  // namespace lumetra
