/*
 * Holds one program-wide on/off flag, on until a caller changes it.
 */
#include "ui/animacoes.h"

namespace lumetra::animacoes {

namespace {
bool g_ativas = true;
}

bool ativas() {
    return g_ativas;
}
void definirAtivas(bool ativas) {
    g_ativas = ativas;
}

}  // namespace lumetra::animacoes
