#include "fabrica_aplicacao.h"

#include "shell/main.h"
#include "shell/my_app.h"
#include "ui/registro_fontes.h"

namespace lumetra::host {

FabricaVista fabricaDaAplicacao() {
    // The fonts are registered while the window is made; the factory keeps that thread until it
    // goes itself, whether or not it was called.
    auto fontes = std::make_shared<fontes::RegistroEmParalelo>();
    return [fontes](const QStringList& argumentos) {
        return std::unique_ptr<QWidget>(lumetra::app::main(argumentos));
    };
}

}  // namespace lumetra::host
