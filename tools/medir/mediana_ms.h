#pragma once

#include <QElapsedTimer>
#include <algorithm>
#include <vector>

// The median wall time of `vezes` runs of `f`, in milliseconds: the figure the pure-computation
// probes of scripts/medir print.
template <typename F>
double medianaMs(F&& f, int vezes = 21) {
    std::vector<double> ms;
    for (int i = 0; i < vezes; ++i) {
        QElapsedTimer r;
        r.start();
        f();
        ms.push_back(r.nsecsElapsed() / 1e6);
    }
    std::sort(ms.begin(), ms.end());
    return ms[ms.size() / 2];
}
