// The program lumetra_app: prepares the process, opens the window and runs the application in it.

#include "shell/main.h"

#include <QApplication>

#include "argumentos_programa.h"
#include "executar_host.h"
#include "ganchos_teste.h"
#include "shell/my_app.h"

#ifdef Q_OS_WIN
#include "integracao_windows.h"
#endif

int main(int argc, char** argv) {
#ifdef Q_OS_WIN
    // Console and COM come before anything else, so that Qt's start-up output already shows.
    const lumetra::host::windows::PreparacaoProcesso processo;
#endif
    const QStringList argumentos = lumetra::host::argumentosDoPrograma(argc, argv);
    QApplication aplicacao(argc, argv);

    const lumetra::host::FabricaVista fabrica = [](const QStringList& a) {
        return std::unique_ptr<QWidget>(lumetra::app::main(a));
    };
    return lumetra::host::executar(argumentos, lumetra::host::fabricaComGanchos(fabrica),
                                   lumetra::host::aoMostrarComGanchos());
}
