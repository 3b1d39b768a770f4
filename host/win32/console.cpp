#include "win32/console.h"

#include <io.h>
#include <windows.h>

#include <cstdio>
#include <iostream>

namespace lumetra::win32 {

namespace {

// A C stream that the process received with nowhere to go (a GUI program started from a console
// gets none). Anything else was redirected by the parent, to a file or a pipe.
bool semDestino(FILE* fluxo) {
    const int descritor = _fileno(fluxo);
    if (descritor < 0) return true;
    const intptr_t handle = _get_osfhandle(descritor);
    return handle == -1 || handle == -2;
}

// Points a C stream at the console; when reopening fails, standard output's descriptor is copied
// onto `descritor` instead.
void reabrirNoConsole(FILE* fluxo, int descritor) {
    FILE* reaberto = nullptr;
    if (freopen_s(&reaberto, "CONOUT$", "w", fluxo) != 0) _dup2(_fileno(stdout), descritor);
}

}  // namespace

ResultadoConsole prepararConsole(bool depuradorPresente) {
    ResultadoConsole resultado = ResultadoConsole::Nenhuma;
    if (AttachConsole(ATTACH_PARENT_PROCESS)) {
        resultado = ResultadoConsole::AnexadaAoPai;
        // Output that the parent redirected stays where it goes.
        if (semDestino(stdout)) reabrirNoConsole(stdout, 1);
        if (semDestino(stderr)) reabrirNoConsole(stderr, 2);
    } else if (depuradorPresente && AllocConsole()) {
        resultado = ResultadoConsole::Aberta;
        reabrirNoConsole(stdout, 1);
        reabrirNoConsole(stderr, 2);
    } else {
        return resultado;
    }
    std::ios::sync_with_stdio();
    return resultado;
}

}  // namespace lumetra::win32
