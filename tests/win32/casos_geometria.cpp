/*
 * Checks how the starting rectangle scales with the monitor's DPI, first as arithmetic and then on
 * a real window. For the window, the parent writes each DPI to the registry and starts a new
 * child, handing it the DPI and the expected rectangle as five numbers. The child places a hidden
 * window from the same kInicial and measures the result.
 */
#include <ostream>

#include "apoio.h"
#include "casos.h"
#include "verificacao.h"
#include "win32/geometria_dpi.h"

namespace lumetra::win32 {
std::ostream& operator<<(std::ostream& saida, const Retangulo& r) {
    return saida << "(" << r.x << ", " << r.y << ", " << r.largura << " x " << r.altura << ")";
}
}  // namespace lumetra::win32

using lumetra::win32::Retangulo;

namespace {

// Expressed at 96 DPI. Parent and child share it, and its origin also selects the monitor whose
// DPI the child asks for.
constexpr Retangulo kInicial{10, 10, 1280, 720};

// A DPI and what kInicial must become there: at 120 DPI, 10 * 120 / 96 = 12.5 is cut to 12 and
// 1280 becomes 1600.
struct CasoDpi {
    unsigned dpi;
    Retangulo fisico;
};

// The monitors the program meets most: 100 %, 125 % and 150 %.
constexpr CasoDpi kMonitores[] = {
    {96, {10, 10, 1280, 720}},
    {120, {12, 12, 1600, 900}},
    {144, {15, 15, 1920, 1080}},
};

std::wstring numero(int valor) {
    return std::to_wstring(valor);
}

}  // namespace

void casosGeometria() {
    teste::secao("geometria inicial: DPI / 96, cada produto truncado");
    for (const CasoDpi& caso : kMonitores) {
        VERIFICAR_IGUAL(lumetra::win32::escalarParaDpi(kInicial, caso.dpi), caso.fisico);
    }
    // Fractions that rounding would push up: 12.5, 17.5, 1333.3; and towards zero for origins on
    // a monitor left of the main one (-12.5 gives -12, not -13).
    VERIFICAR_IGUAL(lumetra::win32::escalarParaDpi(kInicial, 168), (Retangulo{17, 17, 2240, 1260}));
    VERIFICAR_IGUAL(lumetra::win32::escalarParaDpi(kInicial, 100), (Retangulo{10, 10, 1333, 750}));
    // The other values follow the same rule: -3.75 gives -3, 1.25 gives 1 and 3.75 gives 3.
    VERIFICAR_IGUAL(lumetra::win32::escalarParaDpi((Retangulo{-10, -3, 1, 3}), 120),
                    (Retangulo{-12, -3, 1, 3}));

    teste::secao("geometria inicial de uma janela real no monitor a 96, 120 e 144 DPI");
    constexpr wchar_t kChaveDpi[] = L"Control Panel\\Desktop";
    for (const CasoDpi& caso : kMonitores) {
        // Wine takes the monitor's DPI from this value when a process starts.
        teste::definirValorUsuario(kChaveDpi, L"LogPixels", caso.dpi);
        const Retangulo& f = caso.fisico;
        // The order is the one filhoDpi reads: DPI, x, y, width, height, for example "120 12 12
        // 1600 900".
        const std::wstring parametros = numero(static_cast<int>(caso.dpi)) + L" " + numero(f.x) +
                                        L" " + numero(f.y) + L" " + numero(f.largura) + L" " +
                                        numero(f.altura);
        VERIFICAR_IGUAL(teste::executarFilho(L"dpi", parametros), 0);
    }
    // Processes started after this group run at 96 DPI again.
    teste::definirValorUsuario(kChaveDpi, L"LogPixels", 96);
}

int filhoDpi(const std::vector<std::string>& parametros) {
    // The failed check has already been counted, so this returns at least 1 and the parent's check
    // fails too.
    if (!VERIFICAR_IGUAL(parametros.size(), 5u)) return teste::falhas();
    const unsigned dpi = static_cast<unsigned>(std::stoul(parametros[0]));
    const Retangulo esperado{std::stoi(parametros[1]), std::stoi(parametros[2]),
                             std::stoi(parametros[3]), std::stoi(parametros[4])};

    VERIFICAR_IGUAL(lumetra::win32::dpiDoMonitorEm(POINT{kInicial.x, kInicial.y}), dpi);
    HWND janela = teste::criarJanela();
    if (!VERIFICAR(janela != nullptr)) return teste::falhas();
    VERIFICAR_IGUAL(lumetra::win32::posicionarJanela(janela, kInicial), dpi);

    RECT externo{};
    RECT cliente{};
    GetWindowRect(janela, &externo);
    GetClientRect(janela, &cliente);
    // The origin comes from the outer window and the size from the client area, so the frame and
    // title bar do not count towards the expected width and height.
    const Retangulo obtido{externo.left, externo.top, cliente.right - cliente.left,
                           cliente.bottom - cliente.top};
    VERIFICAR_IGUAL(obtido, esperado);
    // Positioning must leave the window hidden.
    VERIFICAR(!IsWindowVisible(janela));
    DestroyWindow(janela);
    return teste::falhas();
}
