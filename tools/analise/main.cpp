// lumetra_analise SYMBOL — runs the detail screen's analysis of one share against the configured
// quote hosts and prints every output as one JSON object on standard output.
//
// Exit codes: 0 when the analysis ran (also when it ended in an error text), 2 for a usage error.

#include <QCoreApplication>
#include <QFileInfo>
#include <QStringList>
#include <cstdio>
#include <memory>

#include "sources/analise_completa.h"
#include "platform/cliente_http.h"
#include "platform/plataforma.h"
#include "saida_json.h"

namespace {

constexpr int kErroDeUso = 2;

void imprimir(const lumetra::ResultadoAnalise& analise) {
    const std::string texto = lumetra::analiseComoJson(analise).dump(2) + "\n";
    std::fwrite(texto.data(), 1, texto.size(), stdout);
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    // The same user settings as the program (~/.config/lumetra_app/lumetra.ini), whatever this
    // file is called (the Linux package installs it as lumetra-analise).
    QCoreApplication::setApplicationName(QStringLiteral("lumetra_app"));
    const QStringList argumentos = QCoreApplication::arguments().mid(1);
    if (argumentos.size() != 1 || argumentos.first().trimmed().isEmpty() ||
        argumentos.first().startsWith(QLatin1Char('-'))) {
        std::fprintf(stderr, "uso: %s SIMBOLO   (por exemplo PETR4.SA ou AAPL)\n",
                     qUtf8Printable(QFileInfo(QCoreApplication::applicationFilePath()).fileName()));
        return kErroDeUso;
    }

    lumetra::Plataforma& p = lumetra::plataforma();
    p.config = lumetra::Configuracao::carregar(QCoreApplication::applicationDirPath());
    if (!p.http) p.http = std::make_shared<lumetra::ClienteHttp>();

    QCoro::connect(lumetra::analisarAtivo(argumentos.first()), &app,
                   [](lumetra::ResultadoAnalise analise) {
                       imprimir(analise);
                       QCoreApplication::exit(0);
                   });
    return app.exec();
}
