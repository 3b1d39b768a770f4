#pragma once

namespace lumetra::win32 {

enum class ResultadoConsole {
    AnexadaAoPai,  // the console of the process that started us
    Aberta,        // a new console, opened because a debugger is attached
    Nenhuma,       // no console: diagnostic output goes nowhere (or where it was redirected)
};

// Gives the program a console for its diagnostic output: the parent's when it has one;
// otherwise, only under a debugger, a new one. Standard output and error then write to that
// console, except a stream that the parent already redirected (to a file or a pipe).
ResultadoConsole prepararConsole(bool depuradorPresente);

}  // namespace lumetra::win32
