/*
 * Matches a window's title bar to the current user's light or dark app theme. Each application
 * reads the registry value afresh, turns it into a choice and hands that to the window manager's
 * setter, and a colorisation message for the window runs the same path again. No state is kept
 * between calls.
 */
#include "win32/tema_barra_titulo.h"

#include <dwmapi.h>

namespace lumetra::win32 {

namespace {

constexpr wchar_t kChaveTema[] =
    L"Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize";
constexpr wchar_t kValorTema[] = L"AppsUseLightTheme";

}  // namespace

TemaBarraTitulo escolherTema(std::optional<DWORD> appsUseLightTheme) {
    if (!appsUseLightTheme) return TemaBarraTitulo::Inalterado;
    return *appsUseLightTheme == 0 ? TemaBarraTitulo::Escuro : TemaBarraTitulo::Claro;
}

std::optional<DWORD> lerAppsUseLightTheme() {
    DWORD valor = 0;
    DWORD tamanho = sizeof(valor);
    if (RegGetValueW(HKEY_CURRENT_USER, kChaveTema, kValorTema, RRF_RT_REG_DWORD, nullptr, &valor,
                     &tamanho) != ERROR_SUCCESS) {
        return std::nullopt;
    }
    return valor;
}

TemaBarraTitulo aplicarTemaBarraTitulo(HWND janela, DefinirAtributoJanela definir) {
    const TemaBarraTitulo tema = escolherTema(lerAppsUseLightTheme());
    // Without a readable value the attribute is never set, neither to dark nor to light.
    if (tema == TemaBarraTitulo::Inalterado) return tema;
    if (definir == nullptr) definir = &DwmSetWindowAttribute;
    const BOOL escuro = tema == TemaBarraTitulo::Escuro ? TRUE : FALSE;
    // The theme returned below is the one asked for; it does not tell whether the setter
    // succeeded.
    definir(janela, kAtributoModoEscuro, &escuro, sizeof(escuro));
    return tema;
}

bool tratarMudancaDeColorizacao(HWND janela, const MSG& mensagem, DefinirAtributoJanela definir) {
    if (mensagem.hwnd != janela || mensagem.message != WM_DWMCOLORIZATIONCOLORCHANGED) return false;
    aplicarTemaBarraTitulo(janela, definir);
    return true;
}

}  // namespace lumetra::win32
