#pragma once

#include "executar_host.h"

namespace lumetra::host {

// The application library's entry as the window's view factory.
// It lives in the host library rather than beside the program's `main`: with mingw, QtGui's
// headers define `main` as `qMain` in the program's own sources (Qt's Windows entry point calls
// it), which would rename the call to the application's entry there as well.
FabricaVista fabricaDaAplicacao();

}  // namespace lumetra::host
