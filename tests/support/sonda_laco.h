#pragma once

// Measures how long the event loop of its thread goes without turning: a precise 1 ms timer whose
// late ticks are the gaps. A screen that blocks its thread (a synchronous read, a long
// computation, a nested wait) shows here as a long gap. Reusable by screen tests and by measuring
// programs; it costs one timer tick per millisecond while it runs.
//
//   SondaLaco sonda;
//   sonda.iniciar();
//   ... the screen does its work ...
//   qInfo() << sonda.maiorLacunaMs();

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>
#include <vector>

namespace lumetra::teste {

class SondaLaco : public QObject {
  public:
    explicit SondaLaco(QObject* pai = nullptr);

    // Starts (again) from zero.
    void iniciar();
    void parar();

    // Longest time between two consecutive turns of the loop seen since iniciar, in milliseconds
    // (the timer's own 1 ms not counted).
    double maiorLacunaMs() const { return double(_maiorNs) / 1e6; }
    // Turns seen, and the time measured.
    qint64 voltas() const { return _voltas; }
    double duracaoMs() const { return double(_relogio.nsecsElapsed()) / 1e6; }
    // Gaps longer than the limit (a user notices about 50 ms).
    qint64 lacunasAcimaDe(double limiteMs) const;

  private:
    void volta();

    QTimer _timer;
    QElapsedTimer _relogio;
    qint64 _ultimaNs = 0;
    qint64 _maiorNs = 0;
    qint64 _voltas = 0;
    std::vector<qint64> _lacunasNs;
};

}  // namespace lumetra::teste
