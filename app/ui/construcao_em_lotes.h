#pragma once

#include <QObject>
#include <functional>

namespace lumetra {

// A long list of widgets built without freezing the window: the first `imediatos` items at once
// (a screenful, so what the user sees is whole from the first frame), the rest `porLote` at each
// turn of the event loop, in order. Nothing more is built once `dono` is gone.
struct LotesConstrucao {
    int imediatos = 20;
    int porLote = 10;
};

void construirEmLotes(QObject* dono, int total, std::function<void(int indice)> construirItem,
                      LotesConstrucao lotes = {});

// Runs `passo` once the events waiting now, paints and input included, have been handled: a
// zero-time timer, which the event loop serves after its posted events, where a queued call would
// run in the very next pass, the window getting no turn in between. Dropped when `dono` is gone.
void naProximaVolta(QObject* dono, std::function<void()> passo);

}  // namespace lumetra
