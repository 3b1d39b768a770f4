#pragma once

#include <QString>

#include "portfolio/carteira_storage.h"

class QWidget;

namespace lumetra {

// After a change of the journal: a refusal shows its reason in an orange bar, a write that did
// not commit `falha` in a red one, both over `onde` (a dialog's own layer, so the bar is not under
// its cover). True when the change was made.
bool mostrarSeNaoFeita(QWidget* onde, const ResultadoMudanca& r, const QString& falha);

}  // namespace lumetra
