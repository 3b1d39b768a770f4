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

// The daily step of one symbol: the engine's verdict on the daily chart answer, and from the
// series it judged the day's change, the trend's strength (both only order and decorate the
// lists), the signal's replay and the symbol's published signals (`aSeguir`) followed. Pure and
// self-contained: the scan runs it off the window's thread.
struct PassoDiario {
    SinalTecnico sinal;
    // The series' part of the line: variacaoDia, forcaTendencia, historico, tempoUltimaBarra,
    // seguidos.
    AvaliacaoSimbolo daSerie;
};
PassoDiario passoDiario(const RespostaHttp& diaria, std::vector<SinalPublicado> aSeguir);

// The line of one symbol from the engine's verdict (`sinal`, after the hourly refinement), the
// daily chart answer it came from, and the series' part of its daily step. The followed
// signals are kept whatever the verdict.
AvaliacaoSimbolo avaliacaoDe(const QString& simbolo, const RespostaHttp& diaria,
                             const SinalTecnico& sinal, AvaliacaoSimbolo daSerie = {});

}  // namespace lumetra
