/*
 * Names the widget so that `findChild` and style sheets can reach it.
 */
#include "shell/tela_principal.h"

namespace lumetra {

TelaPrincipal::TelaPrincipal(QWidget* parent) : QWidget(parent) { setObjectName("TelaPrincipal"); }

}  // namespace lumetra
