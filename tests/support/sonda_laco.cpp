/*
 * Records how late each tick of a 1 ms timer comes, with iniciar resetting the totals and starting
 * the clock that volta reads.
 */
#include "sonda_laco.h"

#include <algorithm>

namespace lumetra::teste {

namespace {
constexpr qint64 kIntervaloNs = 1'000'000;
}

SondaLaco::SondaLaco(QObject* pai) : QObject(pai) {
    _timer.setTimerType(Qt::PreciseTimer);
    _timer.setInterval(1);
    connect(&_timer, &QTimer::timeout, this, &SondaLaco::volta);
}

void SondaLaco::iniciar() {
    _maiorNs = 0;
    _voltas = 0;
    _lacunasNs.clear();
    _relogio.start();
    _ultimaNs = 0;
    _timer.start();
}

void SondaLaco::parar() {
    _timer.stop();
}

void SondaLaco::volta() {
    const qint64 agora = _relogio.nsecsElapsed();
    // A tick 3.4 ms after the previous one counts as a 2.4 ms gap; an early tick counts as 0, not
    // as a negative gap.
    const qint64 lacuna = std::max<qint64>(0, agora - _ultimaNs - kIntervaloNs);
    _ultimaNs = agora;
    ++_voltas;
    _maiorNs = std::max(_maiorNs, lacuna);
    _lacunasNs.push_back(lacuna);
}

qint64 SondaLaco::lacunasAcimaDe(double limiteMs) const {
    const auto limiteNs = qint64(limiteMs * 1e6);
    return std::count_if(_lacunasNs.begin(), _lacunasNs.end(),
                         [limiteNs](qint64 l) { return l > limiteNs; });
}

}  // namespace lumetra::teste
