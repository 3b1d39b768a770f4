// Test program of the Windows host code, cross-compiled and run under Wine. Without arguments it
// runs every group of checks; with a mode as first argument it is one of its own child processes.

#include <windows.h>

#include <string>
#include <vector>

#include "apoio.h"
#include "casos.h"
#include "verificacao.h"

namespace {

std::wstring largo(const std::string& texto) {
    return std::wstring(texto.begin(), texto.end());
}

int executarComoFilho(const std::string& modo, const std::vector<std::string>& parametros) {
    teste::definirSaida(teste::abrirRelatorio(largo(modo)));
    if (modo == "dpi") return filhoDpi(parametros);
    if (modo == "argumentos") return filhoArgumentos();
    return filhoConsole(modo);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc > 1)
        return executarComoFilho(argv[1], std::vector<std::string>(argv + 2, argv + argc));

    teste::definirSaida(GetStdHandle(STD_OUTPUT_HANDLE));
    casosGeometria();
    casosTema();
    casosArgumentos();
    casosCom();
    casosRecursos();
    casosConsole();
    teste::escrever(std::to_string(teste::aprovadas()) + " passed, " +
                    std::to_string(teste::falhas()) + " failed");
    return teste::falhas() == 0 ? 0 : 1;
}
