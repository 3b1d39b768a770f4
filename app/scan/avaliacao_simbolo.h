#pragma once

// The pure steps of scanning one symbol around the signal engine: which answers of the quote
// service are worth another try and after how long, and how an evaluation of the engine becomes
// a line of the lists.

#include <QByteArray>
#include <QString>

#include "analysis/sinal_tecnico.h"
#include "scan/listas.h"
#include "platform/cliente_http.h"

namespace lumetra {

// A 429, a 5xx, a lost connection or a time-out may pass: try again. Any other answer is final.
bool valeRepetir(const RespostaHttp& resposta);

// Wait before retry number `tentativa` (0 for the first retry): `esperaMs` doubled on each retry,
// or longer when the service asked for it with Retry-After (whole seconds, at most two minutes).
int esperaAntesDeRepetir(int tentativa, int esperaMs, const QByteArray& retryAfter);

// The line of one symbol from the engine's verdict (`sinal`, after the hourly refinement) and
// the daily chart answer it came from, which also gives the day's change and the trend's
// strength used to order the lists.
AvaliacaoSimbolo avaliacaoDe(const QString& simbolo, const RespostaHttp& diaria,
                             const SinalTecnico& sinal);

}  // namespace lumetra
