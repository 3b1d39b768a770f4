#pragma once

// Wrong keys counted per client address: after `maximo` of them within `janelaMs`, that address
// is refused (429) until the oldest of those falls out of the window. Other addresses are not
// touched. The table is bounded: addresses with nothing in the window are forgotten first, and
// past `enderecosMax` addresses the one seen least recently goes.

#include <QByteArray>
#include <QHash>
#include <QHostAddress>
#include <deque>

namespace lumetra::servico {

class TentativasChave {
  public:
    explicit TentativasChave(int maximo = 20, qint64 janelaMs = 60000, int enderecosMax = 16384)
        : _maximo(maximo), _janelaMs(janelaMs), _enderecosMax(enderecosMax) {}

    // Seconds the address must still wait (at least 1), or 0 when it may try a key.
    int espera(const QHostAddress& endereco, qint64 agoraMs);
    void errou(const QHostAddress& endereco, qint64 agoraMs);

  private:
    void descartarAntigas(std::deque<qint64>& vezes, qint64 agoraMs) const;
    void limitar(qint64 agoraMs);

    int _maximo;
    qint64 _janelaMs;
    int _enderecosMax;
    QHash<QByteArray, std::deque<qint64>> _erros;  // by address, times of the wrong keys
};

}  // namespace lumetra::servico
