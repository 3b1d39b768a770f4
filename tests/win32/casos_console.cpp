/*
 * Checks prepararConsole under four starting conditions: no console in the parent, the same with
 * true passed, a parent with a console, and output redirected to a file. The parent creates each
 * condition by freeing or allocating its own console, then starts a detached child, which calls
 * prepararConsole and checks the outcome. The order of steps in casosConsole matters, since a
 * child sees the console its parent has at that moment.
 */
#include <windows.h>

#include <cstdio>
#include <fstream>
#include <ostream>
#include <sstream>

#include "apoio.h"
#include "casos.h"
#include "verificacao.h"
#include "win32/console.h"

namespace lumetra::win32 {
// Lives in the enum's own namespace so that verificarIgual, a template in another namespace, finds
// it by argument-dependent lookup when it prints a mismatch.
std::ostream& operator<<(std::ostream& saida, ResultadoConsole resultado) {
    switch (resultado) {
        case ResultadoConsole::AnexadaAoPai:
            return saida << "AnexadaAoPai";
        case ResultadoConsole::Aberta:
            return saida << "Aberta";
        case ResultadoConsole::Nenhuma:
            return saida << "Nenhuma";
    }
    return saida;
}
}  // namespace lumetra::win32

using lumetra::win32::ResultadoConsole;

namespace {

constexpr wchar_t kArquivoRedirecionado[] = L"saida-redirecionada.txt";
constexpr char kLinhaRedirecionada[] = "linha para o arquivo";

// CONOUT$ names the console of the process itself, so the answer does not depend on where standard
// output is redirected.
bool temConsole() {
    HANDLE console =
        CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                    nullptr, OPEN_EXISTING, 0, nullptr);
    if (console == INVALID_HANDLE_VALUE) return false;
    CloseHandle(console);
    return true;
}

// Whether the standard output `padrao` of the process writes to a console. (The C streams are
// reopened too, but Wine's C runtime cannot reopen a stream that started without a descriptor,
// which Windows' can; so only the system's side is checked here.)
bool escreveNoConsole(DWORD padrao) {
    // GetConsoleMode succeeds only for a console handle; a file or a missing handle gives false.
    DWORD modo = 0;
    return GetConsoleMode(GetStdHandle(padrao), &modo) != 0;
}

}  // namespace

void casosConsole() {
    teste::secao("console: sem console no processo pai");
    FreeConsole();
    VERIFICAR_IGUAL(teste::executarFilho(L"console-sem-pai", L""), 0);
    VERIFICAR_IGUAL(teste::executarFilho(L"console-depurador", L""), 0);

    teste::secao("console: o do processo pai");
    if (!VERIFICAR(AllocConsole())) return;
    VERIFICAR_IGUAL(teste::executarFilho(L"console-com-pai", L""), 0);

    // TRUE makes the handle inheritable. Without it the child could not write to the file, even
    // though executarFilho turns inheritance on.
    SECURITY_ATTRIBUTES herdavel{sizeof(herdavel), nullptr, TRUE};
    HANDLE arquivo = CreateFileW(kArquivoRedirecionado, GENERIC_WRITE, FILE_SHARE_READ, &herdavel,
                                 CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (VERIFICAR(arquivo != INVALID_HANDLE_VALUE)) {
        VERIFICAR_IGUAL(
            teste::executarFilho(L"console-redirecionada", L"", {DETACHED_PROCESS, arquivo}), 0);
        CloseHandle(arquivo);
        // The child has ended by now. Text mode turns the line ending back into a single \n for
        // the comparison.
        std::ifstream lido(kArquivoRedirecionado);
        std::stringstream conteudo;
        conteudo << lido.rdbuf();
        VERIFICAR_IGUAL(conteudo.str(), std::string(kLinhaRedirecionada) + "\n");
    }
    FreeConsole();
}

int filhoConsole(const std::string& modo) {
    if (modo == "console-sem-pai") {
        // Started by double-click, no debugger: no console is opened.
        VERIFICAR_IGUAL(lumetra::win32::prepararConsole(false), ResultadoConsole::Nenhuma);
        VERIFICAR(!temConsole());
    } else if (modo == "console-depurador") {
        VERIFICAR_IGUAL(lumetra::win32::prepararConsole(true), ResultadoConsole::Aberta);
        VERIFICAR(temConsole());
        VERIFICAR(escreveNoConsole(STD_OUTPUT_HANDLE));
        VERIFICAR(escreveNoConsole(STD_ERROR_HANDLE));
    } else if (modo == "console-com-pai") {
        // Started from a console: the diagnostic output shows in it.
        VERIFICAR_IGUAL(lumetra::win32::prepararConsole(false), ResultadoConsole::AnexadaAoPai);
        VERIFICAR(temConsole());
        VERIFICAR(escreveNoConsole(STD_OUTPUT_HANDLE));
        VERIFICAR(escreveNoConsole(STD_ERROR_HANDLE));
    } else if (modo == "console-redirecionada") {
        VERIFICAR_IGUAL(lumetra::win32::prepararConsole(false), ResultadoConsole::AnexadaAoPai);
        // Although the process is attached to the parent's console, its output must still go to
        // the file it was given. The line written next through the C stream lets the parent
        // confirm that.
        VERIFICAR(!escreveNoConsole(STD_OUTPUT_HANDLE));
        std::fputs(kLinhaRedirecionada, stdout);
        std::fputs("\n", stdout);
        std::fflush(stdout);
    } else {
        // A negated string literal is false, so this check fails on purpose and puts its text in
        // the report; main sends every mode it does not know to this function.
        VERIFICAR(!"modo de console desconhecido");
    }
    return teste::falhas();
}
