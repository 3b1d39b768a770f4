/*
 * Writes each result line to one handle and counts passes and failures per process. A child's
 * failures reach the parent through its exit code, not these counters, and definirSaida must come
 * before the first line.
 */
#include "verificacao.h"

namespace teste {

namespace {
HANDLE gSaida = INVALID_HANDLE_VALUE;
int gFalhas = 0;
int gAprovadas = 0;
}  // namespace

void definirSaida(HANDLE saida) {
    gSaida = saida;
}

void escrever(const std::string& linha) {
    const std::string texto = linha + "\n";
    DWORD escritos = 0;
    // Written without a buffer, so earlier lines survive a crash.
    WriteFile(gSaida, texto.data(), static_cast<DWORD>(texto.size()), &escritos, nullptr);
}

void secao(const char* nome) {
    escrever(std::string("== ") + nome);
}

bool verificar(bool ok, const std::string& descricao, const char* arquivo, int linha) {
    if (ok) {
        ++gAprovadas;
        escrever("ok     " + descricao);
    } else {
        ++gFalhas;
        escrever("FALHOU " + descricao + "  [" + arquivo + ":" + std::to_string(linha) + "]");
    }
    return ok;
}

int falhas() {
    return gFalhas;
}
int aprovadas() {
    return gAprovadas;
}

}  // namespace teste
