#pragma once

#include <QWidget>

namespace lumetra {

// Shows a widget just placed in a parent. A child made under a parent not yet on the screen shows
// with it unasked; asking anyway polishes it and lays it out at once, at a size it will not keep.
// Only a child still hidden (its parent already shown, or it was hidden on purpose) needs show().
inline void mostrarFilho(QWidget* filho) {
    if (filho->isHidden()) filho->show();
}

}  // namespace lumetra
