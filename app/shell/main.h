#pragma once

#include <QStringList>
#include <memory>

namespace lumetra {
class MyApp;
}

namespace lumetra::app {

// The application's entry. Needs a QApplication. Prepares the user-interface layer (fonts, theme)
// and the platform services (each creation guarded: a failure writes one console line and
// start-up goes on), then builds the root `MyApp`, which the host places in its window.
// `argumentos` are the program's arguments as UTF-8 texts; the application reads only
// "--minimizado" (started at log-in: wait in the tray).
std::unique_ptr<MyApp> main(const QStringList& argumentos);

}  // namespace lumetra::app
