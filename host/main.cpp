// The program lumetra_app: prepares the process, opens the window and runs the application in it.

#include <QApplication>

#include "argumentos_programa.h"
#include "comandos_diario.h"
#include "executar_host.h"
#include "fabrica_aplicacao.h"
#include "ganchos_teste.h"

#ifdef Q_OS_WIN
#include "integracao_windows.h"
#endif

int main(int argc, char** argv) {
#ifdef Q_OS_WIN
    // Console and COM come before anything else, so that Qt's start-up output already shows.
    const lumetra::host::windows::PreparacaoProcesso processo;
#endif
    const QStringList argumentos = lumetra::host::argumentosDoPrograma(argc, argv);
    // The user's folders (the journal's store among them) are named after the program as it was
    // first shipped, not after the name of its file: the Linux package installs it as
    // lumetra-invest, and a renamed copy must still find the same journal.
    QCoreApplication::setApplicationName(QStringLiteral("lumetra_app"));
    if (const auto codigo = lumetra::host::executarComandoDiario(argumentos, argc, argv))
        return *codigo;
    QApplication aplicacao(argc, argv);

    return lumetra::host::executar(
        argumentos, lumetra::host::fabricaComGanchos(lumetra::host::fabricaDaAplicacao()),
        lumetra::host::aoMostrarComGanchos());
}
