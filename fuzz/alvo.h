#pragma once

// One fuzz target per parser. A target is written once and built two ways: with clang as a
// libFuzzer program (its entry is LLVMFuzzerTestOneInput), and with the normal compiler into the
// replay test, which runs every saved input through it (there the entry registers itself by name).
//
//   LUMETRA_ALVO_FUZZ(varredura)(const std::uint8_t* dados, std::size_t tamanho) { ... }
//
// A target returns 0. A broken rule is reported with `exigir`, which aborts, so that libFuzzer
// keeps the input and the replay test fails.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace lumetra::fuzz {

using Entrada = int (*)(const std::uint8_t*, std::size_t);

// Defined by the replay test only.
bool registrar(const char* nome, Entrada entrada);

inline void exigir(bool condicao, const char* regra) {
    if (condicao) return;
    std::fprintf(stderr, "regra violada: %s\n", regra);
    std::abort();
}

}  // namespace lumetra::fuzz

#ifdef LUMETRA_REPLAY_FUZZ
#define LUMETRA_ALVO_FUZZ(nome)                                  \
    static int entrada_##nome(const std::uint8_t*, std::size_t); \
    [[maybe_unused]] static const bool registrado_##nome =       \
        ::lumetra::fuzz::registrar(#nome, entrada_##nome);       \
    static int entrada_##nome
#else
#define LUMETRA_ALVO_FUZZ(nome) extern "C" int LLVMFuzzerTestOneInput
#endif
