#include "win32/geometria_dpi.h"

#include <shellscalingapi.h>

#include <cstdint>

namespace lumetra::win32 {

namespace {

int escalar(int valor, unsigned dpi) {
    // Integer division truncates towards zero, also for origins left of or above the main screen.
    return static_cast<int>(static_cast<std::int64_t>(valor) * dpi / kDpiPadrao);
}

}  // namespace

Retangulo escalarParaDpi(const Retangulo& logico, unsigned dpi) {
    return {escalar(logico.x, dpi), escalar(logico.y, dpi), escalar(logico.largura, dpi),
            escalar(logico.altura, dpi)};
}

unsigned dpiDoMonitorEm(POINT ponto) {
    HMONITOR monitor = MonitorFromPoint(ponto, MONITOR_DEFAULTTONEAREST);
    UINT dpiX = 0;
    UINT dpiY = 0;
    if (monitor == nullptr || FAILED(GetDpiForMonitor(monitor, MDT_EFFECTIVE_DPI, &dpiX, &dpiY)) ||
        dpiX == 0) {
        return kDpiPadrao;
    }
    return dpiX;
}

unsigned posicionarJanela(HWND janela, const Retangulo& logico) {
    const unsigned dpi = dpiDoMonitorEm(POINT{logico.x, logico.y});
    const Retangulo fisico = escalarParaDpi(logico, dpi);

    // The frame around the client area, at the same DPI as the client area.
    RECT contorno{0, 0, fisico.largura, fisico.altura};
    const auto estilo = static_cast<DWORD>(GetWindowLongPtrW(janela, GWL_STYLE));
    const auto estiloEstendido = static_cast<DWORD>(GetWindowLongPtrW(janela, GWL_EXSTYLE));
    if (!AdjustWindowRectExForDpi(&contorno, estilo, FALSE, estiloEstendido, dpi)) return 0;

    if (!SetWindowPos(janela, nullptr, fisico.x, fisico.y, contorno.right - contorno.left,
                      contorno.bottom - contorno.top,
                      SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOOWNERZORDER)) {
        return 0;
    }
    return dpi;
}

}  // namespace lumetra::win32
