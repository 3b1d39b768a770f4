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

}  // namespace lumetra
