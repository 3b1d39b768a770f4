#pragma once

#include <QStringList>
#include <QWidget>
#include <functional>
#include <memory>

namespace lumetra::host {

class JanelaHost;

// Makes the application's root view from the program's arguments; null when it cannot.
using FabricaVista = std::function<std::unique_ptr<QWidget>(const QStringList& argumentos)>;

inline constexpr char kFalhaJanela[] = "Failed to create window.";
inline constexpr char kFalhaVista[] = "Failed to create view controller.";

// Runs the program's window until it is closed. Needs a QApplication. Creates the window
// (hidden), asks `fabrica` for the application's view and places it, shows the window after its
// first frame, calls `aoMostrar` then, and runs the event loop.
// Returns the exit code: 0 once the window was closed; 1, with a line on standard error, when the
// window or the view could not be created (nothing is shown then).
int executar(const QStringList& argumentos, const FabricaVista& fabrica,
             const std::function<void(JanelaHost&)>& aoMostrar = {});

}  // namespace lumetra::host
