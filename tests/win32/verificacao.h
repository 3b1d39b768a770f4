#pragma once

// A small checker for the Windows test program: no test framework is cross-compiled here.
// Each check writes one line; the program's exit code is the number of failed checks.

#include <windows.h>

#include <sstream>
#include <string>

namespace teste {

// Where the lines go (a handle kept from the start, so console changes do not redirect them).
void definirSaida(HANDLE saida);
void escrever(const std::string& linha);
void secao(const char* nome);

bool verificar(bool ok, const std::string& descricao, const char* arquivo, int linha);
int falhas();
int aprovadas();

template <typename A, typename B>
bool verificarIgual(const A& obtido, const B& esperado, const char* expressao, const char* arquivo,
                    int linha) {
    const bool ok = obtido == esperado;
    std::ostringstream texto;
    texto << expressao;
    if (!ok) texto << " (obtido " << obtido << ", esperado " << esperado << ")";
    return verificar(ok, texto.str(), arquivo, linha);
}

}  // namespace teste

#define VERIFICAR(c) ::teste::verificar((c), #c, __FILE__, __LINE__)
#define VERIFICAR_IGUAL(a, b) ::teste::verificarIgual((a), (b), #a " == " #b, __FILE__, __LINE__)
