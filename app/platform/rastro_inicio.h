#pragma once

// The start-up trace: what each step up to the first frame (and the work just after it) costs in
// time and in resident memory, for tools/medir/rastro_inicio. Off unless a measuring program
// switches it on, so a mark costs the program one test of a flag.

#include <QString>
#include <QtGlobal>
#include <vector>

namespace lumetra::rastro {

struct Passo {
    const char* nome;
    qint64 desdeInicioNs;  // from the process's start
    qint64 residenteKiB;   // resident memory after the step; 0 where it cannot be read
};

// Starts recording, with a first step for what came before: the process's start to here (the
// libraries loaded), known to the kernel's clock tick only.
void ligar();
bool ligado();

// Ends the step `nome` (a literal: it is kept as given) now.
void marcar(const char* nome);

const std::vector<Passo>& passos();

// Now, on the steps' clock (from the process's start).
qint64 agoraNs();

// One line per step: its cost, the time since the process started, the resident memory.
QString tabela();

}  // namespace lumetra::rastro
