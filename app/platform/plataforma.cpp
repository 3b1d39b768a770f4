/*
 * Holds the one process-wide set of services, built on first use, and swaps it whole by moving.
 */
#include "platform/plataforma.h"

#include "platform/armazenamento.h"
#include "platform/cliente_http.h"

namespace lumetra {

namespace {
Plataforma& global() {
    static Plataforma p;
    return p;
}
}  // namespace

Plataforma& plataforma() {
    return global();
}

Plataforma trocarPlataforma(Plataforma nova) {
    Plataforma antiga = std::move(global());
    global() = std::move(nova);
    return antiga;
}

}  // namespace lumetra
