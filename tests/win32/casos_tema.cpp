/*
 * Checks that the title bar theme follows the user's AppsUseLightTheme value. Each step writes or
 * deletes that value, runs the code under test with gravarAtributo in place of the window manager,
 * and then inspects the calls collected in gChamadas. That list is shared by all steps, so it must
 * be cleared before a step that counts from zero. One last step goes through the real window
 * manager.
 */
#include <optional>
#include <ostream>
#include <vector>

#include "apoio.h"
#include "casos.h"
#include "verificacao.h"
#include "win32/tema_barra_titulo.h"

namespace lumetra::win32 {
std::ostream& operator<<(std::ostream& saida, TemaBarraTitulo tema) {
    switch (tema) {
        case TemaBarraTitulo::Inalterado:
            return saida << "Inalterado";
        case TemaBarraTitulo::Escuro:
            return saida << "Escuro";
        case TemaBarraTitulo::Claro:
            return saida << "Claro";
    }
    return saida;
}
}  // namespace lumetra::win32

using lumetra::win32::TemaBarraTitulo;

namespace {

constexpr wchar_t kChaveTema[] =
    L"Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize";

struct Chamada {
    HWND janela;
    DWORD atributo;
    BOOL valor;
    DWORD tamanho;
};
// Holds the calls in order of arrival, which the colorization step relies on.
std::vector<Chamada> gChamadas;

// Stands in for the desktop window manager to record what the title bar was asked for.
HRESULT WINAPI gravarAtributo(HWND janela, DWORD atributo, LPCVOID valor, DWORD tamanho) {
    // The value is copied during the call, because the pointer need not stay valid after it.
    gChamadas.push_back({janela, atributo, *static_cast<const BOOL*>(valor), tamanho});
    return S_OK;
}

// With no value the registry entry is deleted, which is how the "ausente" case is produced.
void definirTema(std::optional<DWORD> valor) {
    teste::definirValorUsuario(kChaveTema, L"AppsUseLightTheme", valor);
}

struct CasoTema {
    const char* nome;
    std::optional<DWORD> valor;
    TemaBarraTitulo tema;
};

// Zero means dark and other numbers mean light, not just 1; a missing value leaves the title bar
// alone.
constexpr CasoTema kCasos[] = {
    {"AppsUseLightTheme = 0", 0u, TemaBarraTitulo::Escuro},
    {"AppsUseLightTheme = 1", 1u, TemaBarraTitulo::Claro},
    {"AppsUseLightTheme = 2", 2u, TemaBarraTitulo::Claro},
    {"AppsUseLightTheme ausente", std::nullopt, TemaBarraTitulo::Inalterado},
};

}  // namespace

void casosTema() {
    HWND janela = teste::criarJanela();
    if (!VERIFICAR(janela != nullptr)) return;

    for (const CasoTema& caso : kCasos) {
        teste::secao((std::string("barra de título: ") + caso.nome).c_str());
        definirTema(caso.valor);
        VERIFICAR_IGUAL(lumetra::win32::lerAppsUseLightTheme().has_value(), caso.valor.has_value());
        VERIFICAR_IGUAL(lumetra::win32::escolherTema(caso.valor), caso.tema);

        gChamadas.clear();
        VERIFICAR_IGUAL(lumetra::win32::aplicarTemaBarraTitulo(janela, gravarAtributo), caso.tema);
        if (caso.tema == TemaBarraTitulo::Inalterado) {
            VERIFICAR_IGUAL(gChamadas.size(), 0u);
        } else if (VERIFICAR_IGUAL(gChamadas.size(), 1u)) {
            VERIFICAR(gChamadas[0].janela == janela);
            VERIFICAR_IGUAL(gChamadas[0].atributo, 20u);
            VERIFICAR_IGUAL(gChamadas[0].tamanho, sizeof(BOOL));
            // The sense is inverted from the registry: AppsUseLightTheme = 0 must send TRUE, and 1
            // or 2 must send FALSE.
            VERIFICAR_IGUAL(gChamadas[0].valor,
                            caso.tema == TemaBarraTitulo::Escuro ? TRUE : FALSE);
        }
    }

    teste::secao("barra de título: um valor de outro tipo conta como não lido");
    // The digit and its terminator take 4 bytes, the same size as a DWORD, so only the type tells
    // this value apart from a valid one.
    RegSetKeyValueW(HKEY_CURRENT_USER, kChaveTema, L"AppsUseLightTheme", REG_SZ, L"0",
                    2 * sizeof(wchar_t));
    gChamadas.clear();
    VERIFICAR_IGUAL(lumetra::win32::aplicarTemaBarraTitulo(janela, gravarAtributo),
                    TemaBarraTitulo::Inalterado);
    VERIFICAR_IGUAL(gChamadas.size(), 0u);

    teste::secao("barra de título: segue o valor lido quando a colorização muda");
    definirTema(1u);
    gChamadas.clear();
    MSG mudanca{janela, WM_DWMCOLORIZATIONCOLORCHANGED, 0, 0, 0, {}};
    VERIFICAR(lumetra::win32::tratarMudancaDeColorizacao(janela, mudanca, gravarAtributo));
    // The list is not cleared between the two messages: the first must record FALSE for 1 and the
    // second TRUE for 0, which shows that the registry is read again each time.
    definirTema(0u);
    VERIFICAR(lumetra::win32::tratarMudancaDeColorizacao(janela, mudanca, gravarAtributo));
    if (VERIFICAR_IGUAL(gChamadas.size(), 2u)) {
        VERIFICAR_IGUAL(gChamadas[0].valor, FALSE);
        VERIFICAR_IGUAL(gChamadas[1].valor, TRUE);
    }
    // Each of these differs from the handled message in one point, the message kind or the window.
    // Both must be refused and leave the count at 2.
    MSG outraMensagem{janela, WM_SETTINGCHANGE, 0, 0, 0, {}};
    MSG outraJanela{GetDesktopWindow(), WM_DWMCOLORIZATIONCOLORCHANGED, 0, 0, 0, {}};
    VERIFICAR(!lumetra::win32::tratarMudancaDeColorizacao(janela, outraMensagem, gravarAtributo));
    VERIFICAR(!lumetra::win32::tratarMudancaDeColorizacao(janela, outraJanela, gravarAtributo));
    VERIFICAR_IGUAL(gChamadas.size(), 2u);

    // The value is still 0 from the colorization step, hence the dark theme expected here.
    teste::secao("barra de título: pelo gerenciador de janelas real");
    // Wine accepts the attribute without reporting it back: this runs the real call path only.
    VERIFICAR_IGUAL(lumetra::win32::aplicarTemaBarraTitulo(janela), TemaBarraTitulo::Escuro);

    definirTema(std::nullopt);
    DestroyWindow(janela);
}
