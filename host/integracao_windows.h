#pragma once

// Windows only: what the host does with the native window and the process beyond what Qt does.

#include <QRect>
#include <optional>

#include "win32/com.h"

namespace lumetra::host {
class JanelaHost;
}

namespace lumetra::host::windows {

// The process before Qt starts: a console for diagnostic output (the parent's, or a new one
// under a debugger) and COM as a single-threaded apartment, uninitialised when this object ends.
class PreparacaoProcesso {
  public:
    PreparacaoProcesso();

  private:
    std::optional<win32::ApartamentoCom> _com;
};

// The created, still hidden window: placed at `logico` scaled by its monitor's DPI (truncated),
// with the title bar of the user's app theme, followed again when the desktop colorisation
// changes.
void prepararJanelaNativa(JanelaHost& janela, const QRect& logico);

}  // namespace lumetra::host::windows
