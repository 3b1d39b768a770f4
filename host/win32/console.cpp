#include "win32/console.h"

#include <windows.h>

#include <cstdio>
#include <io.h>
#include <iostream>

namespace lumetra::win32 {

namespace {

bool semHandle(HANDLE handle) { return handle == nullptr || handle == INVALID_HANDLE_VALUE; }

// An output that the process received with nowhere to go (a GUI program started from a console
// gets none). Anything else was redirected by the parent, to a file or a pipe.
bool semDestino(DWORD padrao, FILE* fluxo) {
    if (semHandle(GetStdHandle(padrao))) return true;
    const int descritor = _fileno(fluxo);
    if (descritor < 0) return true;
    const intptr_t handle = _get_osfhandle(descritor);
    return handle == -1 || handle == -2;
}

// Points one standard output (the system's handle and the C stream) at the console. When the C
// stream cannot be reopened, standard output's descriptor is copied onto `descritor` instead.
void ligarAoConsole(DWORD padrao, FILE* fluxo, int descritor) {
    if (semHandle(GetStdHandle(padrao))) {
        HANDLE console = CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE,
                                     FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                                     0, nullptr);
        if (!semHandle(console)) SetStdHandle(padrao, console);
    }
    FILE* reaberto = nullptr;
    if (freopen_s(&reaberto, "CONOUT$", "w", fluxo) != 0) _dup2(_fileno(stdout), descritor);
}

}  // namespace

ResultadoConsole prepararConsole(bool depuradorPresente) {
    ResultadoConsole resultado = ResultadoConsole::Nenhuma;
    if (AttachConsole(ATTACH_PARENT_PROCESS)) {
        resultado = ResultadoConsole::AnexadaAoPai;
        if (semDestino(STD_OUTPUT_HANDLE, stdout)) ligarAoConsole(STD_OUTPUT_HANDLE, stdout, 1);
        if (semDestino(STD_ERROR_HANDLE, stderr)) ligarAoConsole(STD_ERROR_HANDLE, stderr, 2);
    } else if (depuradorPresente && AllocConsole()) {
        resultado = ResultadoConsole::Aberta;
        ligarAoConsole(STD_OUTPUT_HANDLE, stdout, 1);
        ligarAoConsole(STD_ERROR_HANDLE, stderr, 2);
    } else {
        return resultado;
    }
    std::ios::sync_with_stdio();
    return resultado;
}

}  // namespace lumetra::win32
