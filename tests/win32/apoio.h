#pragma once

// Fixtures of the Windows test program: real windows, the registry, and child processes (this
// same program started again in another mode, for what only a fresh process shows).

#include <windows.h>

#include <optional>
#include <string>

namespace teste {

// A hidden overlapped top-level window. Wine's display without a screen is 1024 x 768 and the
// system caps a window at the screen's size, so this window lifts that cap.
HWND criarJanela();

// Sets (or, with no value, deletes) a 32-bit value of the current user.
void definirValorUsuario(const wchar_t* chave, const wchar_t* nome, std::optional<DWORD> valor);

struct OpcoesFilho {
    DWORD criacao = DETACHED_PROCESS;  // no console of its own
    HANDLE saidaPadrao = nullptr;      // standard output and error of the child; none when null
};

// Starts this program as `modo` with `argumentos` (already quoted), waits for it, writes its
// report lines indented and returns its exit code (the number of its failed checks), or -1 when
// it could not be started.
int executarFilho(const std::wstring& modo, const std::wstring& argumentos,
                  const OpcoesFilho& opcoes = {});

// In a child: the file its report goes to.
HANDLE abrirRelatorio(const std::wstring& modo);

}  // namespace teste
