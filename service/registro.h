#pragma once

#include <QString>
#include <cstdio>

namespace lumetra::servico {

// One line on standard error (progress, summaries, warnings), written at once. Never given the
// access key.
inline void registrar(const QString& linha) {
    const QByteArray texto = linha.toUtf8() + '\n';
    std::fwrite(texto.constData(), 1, size_t(texto.size()), stderr);
    std::fflush(stderr);
}

}  // namespace lumetra::servico
