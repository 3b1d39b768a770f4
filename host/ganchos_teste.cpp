/*
 * Turns environment variables into a replacement view factory and a callback for the shown window;
 * the variables are read when these functions are called, not when their results run.
 */
#include "ganchos_teste.h"

#include <QtGlobal>
#include <cstdio>

#include "janela_host.h"
#include "roteiro_teste.h"

namespace lumetra::host {

namespace {
// Holds only for a value that parses as the integer 1; unset, empty or non-numeric text counts as
// off.
bool ligado(const char* variavel) {
    return qEnvironmentVariableIntValue(variavel) == 1;
}
}  // namespace

FabricaVista fabricaComGanchos(FabricaVista fabrica) {
    if (!ligado("LUMETRA_HOST_TESTE_FALHAR_VISTA")) return fabrica;
    return [](const QStringList&) { return std::unique_ptr<QWidget>(); };
}

std::function<void(JanelaHost&)> aoMostrarComGanchos() {
    if (QStringList passos = passosDoRoteiro(); !passos.isEmpty()) {
        // The window is the script's parent and deletes it, so the object outlives this callback.
        return [passos](JanelaHost& janela) { (new RoteiroTeste(janela, passos))->iniciar(); };
    }
    if (!ligado("LUMETRA_HOST_TESTE_FECHAR")) return {};
    return [](JanelaHost& janela) {
        const QRect cliente = janela.geometry();
        std::printf("window: %s at %d,%d client %dx%d\n", qPrintable(janela.windowTitle()),
                    janela.frameGeometry().x(), janela.frameGeometry().y(), cliente.width(),
                    cliente.height());
        std::fflush(stdout);
        janela.close();
    };
}

}  // namespace lumetra::host
