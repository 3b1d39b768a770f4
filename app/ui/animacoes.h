#pragma once

namespace lumetra::animacoes {

// Animations (spinners turning, sheets rising) can be switched off so that tests and pictures are
// deterministic; everything then appears in its final state at once.
bool ativas();
void definirAtivas(bool ativas);

}  // namespace lumetra::animacoes
