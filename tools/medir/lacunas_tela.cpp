// The longest gaps of the UI thread's event loop on the main screen, for scripts/medir: while the
// application starts and shows its first frame, while the disclaimer is accepted and the scan and
// the journal's prices arrive, and while the portfolio tab is shown. Configuration comes from the
// environment as for the program (scripts/medir points it at the demo server and a seeded
// journal). The detail screen is measured the same way once it has its own entry here.
//
// Usage: lacunas_tela [milliseconds per phase, default 3000]
#include <QAbstractButton>
#include <QApplication>
#include <QTimer>
#include <QVBoxLayout>
#include <cstdio>
#include <functional>

#include "shell/main.h"
#include "shell/my_app.h"
#include "sonda_laco.h"
#include "ui/barra_abas.h"

namespace {

using lumetra::teste::SondaLaco;

constexpr int kAbaCarteira = 2;

void relatar(const char* fase, const SondaLaco& sonda) {
    std::printf("%-34s longest gap %6.1f ms  gaps over 50 ms: %lld  (%.0f ms measured)\n", fase,
                sonda.maiorLacunaMs(), static_cast<long long>(sonda.lacunasAcimaDe(50)),
                sonda.duracaoMs());
    std::fflush(stdout);
}

QAbstractButton* botao(const char* nome) {
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (auto* b = w->findChild<QAbstractButton*>(QString::fromLatin1(nome))) return b;
    }
    return nullptr;
}

}  // namespace

int main(int argc, char** argv) {
    QApplication aplicacao(argc, argv);
    const int fase = argc > 1 ? std::atoi(argv[1]) : 3000;

    SondaLaco sonda;
    sonda.iniciar();
    QWidget janela;
    auto* layout = new QVBoxLayout(&janela);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(lumetra::app::main(aplicacao.arguments()).release());
    janela.resize(1280, 720);
    janela.show();

    // Phases one after another on the loop itself: no nested waiting.
    QTimer::singleShot(fase, &janela, [&] {
        relatar("start-up, first frame, disclaimer", sonda);
        QAbstractButton* concordo = botao("botaoConcordo");
        if (!concordo) std::fputs("the disclaimer did not open\n", stderr);
        sonda.iniciar();
        if (concordo) concordo->click();
        QTimer::singleShot(fase, &janela, [&] {
            relatar("accept, scan and journal prices", sonda);
            sonda.iniciar();
            if (auto* abas = janela.findChild<lumetra::BarraAbas*>())
                abas->definirAtual(kAbaCarteira);
            QTimer::singleShot(fase, &janela, [&] {
                relatar("portfolio tab", sonda);
                QApplication::quit();
            });
        });
    });
    return QApplication::exec();
}
