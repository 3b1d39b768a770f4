#include "fabrica_aplicacao.h"

#include "shell/main.h"
#include "shell/my_app.h"

namespace lumetra::host {

FabricaVista fabricaDaAplicacao() {
    return [](const QStringList& argumentos) {
        return std::unique_ptr<QWidget>(lumetra::app::main(argumentos));
    };
}

}  // namespace lumetra::host
