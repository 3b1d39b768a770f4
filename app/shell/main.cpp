#include "shell/main.h"

#include "shell/my_app.h"

namespace lumetra::app {

std::unique_ptr<MyApp> main(const QStringList& argumentos) {
    Q_UNUSED(argumentos);
    return std::make_unique<MyApp>();
}

}  // namespace lumetra::app
