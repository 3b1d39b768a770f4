/*
 * Keeps a sliding window of wrong-key times per client address. Both the query and the recording
 * drop expired times first, so the front of each deque decides when the address is free; that
 * needs callers to pass times that never go back. No lock guards the table.
 */
#include "tentativas_chave.h"

#include <limits>

namespace lumetra::servico {

namespace {

// IPv4 keys have at most 10 digits and IPv6 keys 16 bytes, so the two never collide.
QByteArray chaveDe(const QHostAddress& endereco) {
    // An IPv4 client seen through an IPv6 socket is the same client.
    bool ipv4 = false;
    const quint32 v4 = endereco.toIPv4Address(&ipv4);
    if (ipv4) return QByteArray::number(v4);
    const Q_IPV6ADDR v6 = endereco.toIPv6Address();
    return QByteArray(reinterpret_cast<const char*>(v6.c), 16);
}

}  // namespace

void TentativasChave::descartarAntigas(std::deque<qint64>& vezes, qint64 agoraMs) const {
    while (!vezes.empty() && vezes.front() <= agoraMs - _janelaMs) vezes.pop_front();
}

int TentativasChave::espera(const QHostAddress& endereco, qint64 agoraMs) {
    const auto it = _erros.find(chaveDe(endereco));
    if (it == _erros.end()) return 0;
    descartarAntigas(*it, agoraMs);
    if (static_cast<int>(it->size()) < _maximo) return 0;
    const qint64 livreEm = it->front() + _janelaMs;
    // Rounded up so the client does not return early: 1500 ms left gives 2499 / 1000 = 2 s.
    return static_cast<int>(std::max<qint64>(1, (livreEm - agoraMs + 999) / 1000));
}

void TentativasChave::errou(const QHostAddress& endereco, qint64 agoraMs) {
    std::deque<qint64>& vezes = _erros[chaveDe(endereco)];
    descartarAntigas(vezes, agoraMs);
    vezes.push_back(agoraMs);
    // More than the limit tells nothing more.
    while (static_cast<int>(vezes.size()) > _maximo) vezes.pop_front();
    if (_erros.size() > _enderecosMax) limitar(agoraMs);
}

void TentativasChave::limitar(qint64 agoraMs) {
    for (auto it = _erros.begin(); it != _erros.end();) {
        descartarAntigas(*it, agoraMs);
        // Dropping emptied entries also keeps back() valid in the loop below.
        it = it->empty() ? _erros.erase(it) : std::next(it);
    }
    while (_erros.size() > _enderecosMax) {
        auto maisAntigo = _erros.begin();
        qint64 ultima = std::numeric_limits<qint64>::max();
        for (auto it = _erros.begin(); it != _erros.end(); ++it)
            if (it->back() < ultima) {
                ultima = it->back();
                maisAntigo = it;
            }
        _erros.erase(maisAntigo);
    }
}

}  // namespace lumetra::servico
