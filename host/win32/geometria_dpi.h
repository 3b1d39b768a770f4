#pragma once

#include <windows.h>

namespace lumetra::win32 {

inline constexpr unsigned kDpiPadrao = 96;

// A window's place: origin of the whole window and size of its client area.
struct Retangulo {
    int x = 0;
    int y = 0;
    int largura = 0;
    int altura = 0;
    friend bool operator==(const Retangulo&, const Retangulo&) = default;
};

// Logical pixels to physical ones at `dpi`: each value times DPI / 96, truncated towards zero
// (computed in integers, so no floating-point error decides a pixel).
Retangulo escalarParaDpi(const Retangulo& logico, unsigned dpi);

// DPI of the monitor nearest to `ponto` (in physical pixels); 96 when it cannot be asked.
unsigned dpiDoMonitorEm(POINT ponto);

// Places the hidden top-level `janela` at `logico` scaled by the DPI of the monitor nearest to the
// logical origin: the window's origin at the scaled origin and its client area of the scaled size.
// Returns the DPI used, or 0 when the window could not be placed.
unsigned posicionarJanela(HWND janela, const Retangulo& logico);

}  // namespace lumetra::win32
