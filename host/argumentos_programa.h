#pragma once

#include <QStringList>

namespace lumetra::host {

// The program's arguments for the application, the program's name left out, as UTF-8 texts: on
// Windows from the process's own UTF-16 command line (`argv` is ignored), elsewhere from `argv`.
// A text that is not valid UTF-8 becomes an empty text. Call it before QApplication is made,
// which takes its own options out of `argv`.
QStringList argumentosDoPrograma(int argc, const char* const* argv);

}  // namespace lumetra::host
