#pragma once

#include <string>
#include <vector>

// Groups of checks of the Windows host code. `casos*` run in the main test process; `filho*` run
// in a child process started for them and return its exit code.
void casosGeometria();
void casosTema();
void casosArgumentos();
void casosCom();
void casosRecursos();
void casosConsole();

int filhoDpi(const std::vector<std::string>& parametros);
int filhoArgumentos();
int filhoConsole(const std::string& modo);
