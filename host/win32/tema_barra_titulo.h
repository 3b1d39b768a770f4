#pragma once

#include <windows.h>

#include <optional>

namespace lumetra::win32 {

// The window attribute that asks the desktop window manager for the dark title bar.
inline constexpr DWORD kAtributoModoEscuro = 20;

enum class TemaBarraTitulo { Inalterado, Escuro, Claro };

// Dark when the apps use the dark theme (value 0), light for any other value, and the system's
// default left alone when the value could not be read.
TemaBarraTitulo escolherTema(std::optional<DWORD> appsUseLightTheme);

// The current user's `AppsUseLightTheme` (a 32-bit value); empty when it is missing or of
// another type.
std::optional<DWORD> lerAppsUseLightTheme();

// The desktop window manager's attribute setter; tests hand in their own to see the call.
using DefinirAtributoJanela = HRESULT(WINAPI*)(HWND, DWORD, LPCVOID, DWORD);

// Reads the theme at this moment and asks for the matching title bar of `janela`.
// Returns the choice made (Inalterado: nothing was asked).
TemaBarraTitulo aplicarTemaBarraTitulo(HWND janela, DefinirAtributoJanela definir = nullptr);

// Applies the theme again when `mensagem` tells `janela` that the desktop colorisation changed.
// Returns whether it was such a message.
bool tratarMudancaDeColorizacao(HWND janela, const MSG& mensagem,
                                DefinirAtributoJanela definir = nullptr);

}  // namespace lumetra::win32
