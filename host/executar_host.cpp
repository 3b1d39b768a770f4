/*
 * Takes the program from a hidden window to the end of its event loop. The native window is
 * created first, then the view is built and placed, and the signals are connected before the
 * window is asked to show itself. A failure to make either one returns before the event loop
 * starts.
 */
#include "executar_host.h"

#include <QApplication>
#include <cstdio>
#include <exception>

#include "janela_host.h"
#include "platform/rastro_inicio.h"

#ifdef Q_OS_WIN
#include "integracao_windows.h"
#endif

namespace lumetra::host {

namespace {

int falhar(const char* linha) {
    std::fputs(linha, stderr);
    std::fputs("\n", stderr);
    std::fflush(stderr);
    return 1;
}

// An empty factory, a null view and a std::exception all end as null, so executar has a single
// failure to test for.
std::unique_ptr<QWidget> criarVista(const FabricaVista& fabrica, const QStringList& argumentos) {
    try {
        return fabrica ? fabrica(argumentos) : nullptr;
    } catch (const std::exception&) {
        return nullptr;
    }
}

}  // namespace

int executar(const QStringList& argumentos, const FabricaVista& fabrica,
             const std::function<void(JanelaHost&)>& aoMostrar) {
    JanelaHost janela;
    if (!janela.criarJanelaNativa()) return falhar(kFalhaJanela);
    rastro::marcar("native window created");
#ifdef Q_OS_WIN
    windows::prepararJanelaNativa(janela, kGeometriaInicial);
#endif

    std::unique_ptr<QWidget> vista = criarVista(fabrica, argumentos);
    if (!vista) return falhar(kFalhaVista);
    janela.colocarConteudo(std::move(vista));
    rastro::marcar("content placed in the window");

    QObject::connect(&janela, &JanelaHost::fechada, qApp, &QCoreApplication::quit);
    if (aoMostrar) {
        // Capturing by reference holds because exec() below keeps this call's locals and arguments
        // alive while signals arrive.
        QObject::connect(&janela, &JanelaHost::mostrada, &janela,
                         [&janela, &aoMostrar] { aoMostrar(janela); });
    }
    janela.mostrarAposPrimeiroQuadro();
    return QApplication::exec();
}

}  // namespace lumetra::host
