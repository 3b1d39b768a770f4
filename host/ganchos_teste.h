#pragma once

#include "executar_host.h"

namespace lumetra::host {

// Environment variables that only the tests of the program set:
//   LUMETRA_HOST_TESTE_FALHAR_VISTA=1  the application's view is not created, as when the UI
//                                      cannot start: the program ends with its failure line and
//                                      exit code 1.
//   LUMETRA_HOST_TESTE_FECHAR=1        once the window can be seen, the program writes one line
//                                      "window: <title> at <x>,<y> client <w>x<h>" to standard
//                                      output and closes the window as a user would.
//   LUMETRA_HOST_TESTE_ROTEIRO=FILE    once the window can be seen, the steps of FILE drive it
//                                      (roteiro_teste.h); it takes the place of the one above.

// `fabrica`, or one that fails when the tests ask for that.
FabricaVista fabricaComGanchos(FabricaVista fabrica);

// What to do once the window is shown: nothing, or what the tests ask for.
std::function<void(JanelaHost&)> aoMostrarComGanchos();

}  // namespace lumetra::host
