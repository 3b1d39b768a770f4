#include "shell/main.h"

#include <QApplication>
#include <QDir>
#include <QStandardPaths>
#include <cstdio>
#include <exception>
#include <functional>

#include "platform/armazenamento.h"
#include "platform/cliente_http.h"
#include "platform/inicio_automatico.h"
#include "platform/plataforma.h"
#include "platform/rastro_inicio.h"
#include "shell/my_app.h"
#include "shell/servicos_sistema.h"
#include "ui/tema.h"

namespace lumetra::app {

namespace {

// Each service is created on its own: a failure writes one console line and start-up goes on.
void registrar(const char* servico, const std::function<void()>& criar) {
    try {
        criar();
    } catch (const std::exception& e) {
        std::fprintf(stderr,
                     "Falha ao registrar o serviço \"%s\": %s. O aplicativo pode não funcionar "
                     "como esperado.\n",
                     servico, e.what());
    } catch (...) {
        std::fprintf(stderr,
                     "Falha ao registrar o serviço \"%s\": erro desconhecido. O aplicativo pode "
                     "não funcionar como esperado.\n",
                     servico);
    }
}

}  // namespace

std::unique_ptr<MyApp> main(const QStringList& argumentos) {
    Plataforma& p = plataforma();
    QString pastaDados;
    registrar("locais de arquivos", [&] {
        p.config = Configuracao::carregar(QCoreApplication::applicationDirPath());
        pastaDados = p.config.pastaDados;
        if (pastaDados.isEmpty()) throw std::runtime_error("nenhuma pasta de dados disponível");
        if (!QDir().mkpath(pastaDados)) {
            throw std::runtime_error(
                QStringLiteral("não foi possível criar %1").arg(pastaDados).toStdString());
        }
    });
    rastro::marcar("configuration read");
    registrar("armazenamento local", [&] {
        if (pastaDados.isEmpty()) throw std::runtime_error("sem pasta de dados");
        p.armazenamento = std::make_shared<ArmazenamentoChaveValor>(
            QDir(pastaDados).filePath(QStringLiteral("lumetra.sqlite")));
    });
    rastro::marcar("store opened");
    registrar("abertura de links", [&] { p.links = std::make_shared<AbridorLinksSistema>(); });
    registrar("área de transferência",
              [&] { p.areaTransferencia = std::make_shared<AreaTransferenciaSistema>(); });
    if (!p.http) p.http = std::make_shared<ClienteHttp>();

    // The services (the store's database connection among them) end while Qt still runs; left to
    // the end of the process they would close after Qt's own globals are gone.
    QObject::connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit,
                     [] { trocarPlataforma(Plataforma{}); });

    rastro::marcar("links, clipboard, HTTP client");
    // Nothing above draws or measures text: the fonts may still be registering on their own
    // thread (see the host's factory) until here.
    if (auto* aplicacao = qobject_cast<QApplication*>(QCoreApplication::instance()))
        tema::aplicar(*aplicacao);
    auto raiz = std::make_unique<MyApp>(nullptr, /*emEtapas=*/true);
    raiz->definirIniciarMinimizado(argumentos.contains(QLatin1String(kArgumentoMinimizado)));
    rastro::marcar("root built (background alerts)");
    return raiz;
}

}  // namespace lumetra::app
