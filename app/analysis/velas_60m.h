#pragma once

// The hourly candles of the small chart on the detail screen: the last 30 one-hour candles of
// the candle chart request, read by the price-series rule (a bar with any of its four prices
// missing is left out and the rest close ranks).

#include <qcoro/qcorotask.h>

#include <QString>
#include <optional>
#include <vector>

#include "platform/cliente_http.h"

namespace lumetra {

struct Vela60m {
    double abertura = 0;
    double maxima = 0;
    double minima = 0;
    double fechamento = 0;

    friend bool operator==(const Vela60m&, const Vela60m&) = default;
};

inline constexpr int kMaximoVelas = 30;
inline constexpr int kTempoLimiteVelasMs = 12000;

// The one text the chart shows for any failure of the fetch.
inline const QString kErroVelas = QStringLiteral("Não foi possível carregar o gráfico 60m.");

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
