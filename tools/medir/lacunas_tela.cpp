// The longest gaps of the UI thread's event loop, for scripts/medir. On the main screen: while the
// application starts and shows its first frame, while the disclaimer is accepted and the scan and
// the journal's prices arrive, and while the portfolio tab is shown. With --detalhe: while the
// detail page of one share opens, runs its whole analysis and paints it, then while its hourly
// chart fetches and paints its candles, with the time from opening the page to each, and the
// longest stall of the whole. Configuration
// comes from the environment as for the program (scripts/medir points it at the demo server and
// a seeded journal).
//
// Usage: lacunas_tela [milliseconds per phase, default 3000]
//        lacunas_tela --detalhe SYMBOL
#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>
#include <cstdio>
#include <cstring>
#include <functional>

#include "shell/detalhe/mini_grafico_velas.h"
#include "shell/detalhe/tela_detalhe_acao.h"
#include "shell/main.h"
#include "shell/my_app.h"
#include "support/sonda_laco.h"
#include "ui/barra_abas.h"

namespace {

using lumetra::teste::SondaLaco;

constexpr int kAbaCarteira = 2;
constexpr int kPrimeiroQuadroMs = 1500;
constexpr int kLimiteDetalheMs = 60000;
// How long a phase of the detail page goes on after its moment (the paint that follows).
constexpr int kDepoisDaFaseMs = 100;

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

// Phases one after another on the loop itself: no nested waiting.
void medirTelaPrincipal(QWidget& janela, SondaLaco& sonda, int fase) {
    QTimer::singleShot(fase, &janela, [&janela, &sonda, fase] {
        relatar("start-up, first frame, disclaimer", sonda);
        QAbstractButton* concordo = botao("botaoConcordo");
        if (!concordo) std::fputs("the disclaimer did not open\n", stderr);
        sonda.iniciar();
        if (concordo) concordo->click();
        QTimer::singleShot(fase, &janela, [&janela, &sonda, fase] {
            relatar("accept, scan and journal prices", sonda);
            sonda.iniciar();
            if (auto* abas = janela.findChild<lumetra::BarraAbas*>())
                abas->definirAtual(kAbaCarteira);
            QTimer::singleShot(fase, &janela, [&sonda] {
                relatar("portfolio tab", sonda);
                QApplication::quit();
            });
        });
    });
}

// Follows the page of `simbolo` from its opening: the page built and its analysis shown and
// painted, then the chart's candles painted. A 1 ms check on the loop notices each moment (the
// probe turns every millisecond anyway); each phase goes on for a moment after it, so the paint
// that follows an update is in it. Nothing is painted by hand: the page paints as it would.
struct MedicaoDetalhe {
    MedicaoDetalhe(lumetra::MyApp* r, const QString& s) : raiz(r), simbolo(s) {}

    lumetra::MyApp* raiz;
    QString simbolo;
    SondaLaco sonda;  // the phase
    SondaLaco toda;   // from the opening to the end
    QElapsedTimer relogio;
    QTimer verificacao;
    QPointer<lumetra::TelaDetalheAcao> tela;
    double analiseMs = -1;
    double graficoMs = -1;

    void iniciar() {
        // The disclaimer is put aside: the page opens over the main screen as from a search.
        if (QAbstractButton* depois = botao("botaoDepois")) depois->click();
        sonda.iniciar();
        toda.iniciar();
        relogio.start();
        raiz->abrirDetalhe(simbolo);
        tela = raiz->findChildren<lumetra::TelaDetalheAcao*>().constLast();
        verificacao.setTimerType(Qt::PreciseTimer);
        verificacao.setInterval(1);
        QObject::connect(&verificacao, &QTimer::timeout, [this] { verificar(); });
        verificacao.start();
    }

    void verificar() {
        if (!tela || relogio.elapsed() > kLimiteDetalheMs) {
            std::fputs("the detail page did not finish\n", stderr);
            QApplication::exit(1);
            return;
        }
        if (analiseMs < 0) {
            if (tela->carregando()) return;
            analiseMs = double(relogio.nsecsElapsed()) / 1e6;
            if (tela->analise().erro()) {
                std::fprintf(stderr, "the analysis ended in: %s\n",
                             qPrintable(*tela->analise().erro()));
            }
            QTimer::singleShot(kDepoisDaFaseMs, [this] {
                relatar("detail page: opened, analysis shown", sonda);
                sonda.iniciar();
            });
            return;
        }
        if (graficoMs >= 0 || relogio.elapsed() < analiseMs + kDepoisDaFaseMs) return;
        lumetra::MiniGraficoVelas* grafico = tela->grafico();
        if (grafico && grafico->carregando()) return;
        graficoMs = double(relogio.nsecsElapsed()) / 1e6;
        verificacao.stop();
        QTimer::singleShot(kDepoisDaFaseMs, [this] {
            relatar("detail page: chart painted", sonda);
            std::printf("%-34s analysis shown after %.0f ms, chart after %.0f ms\n",
                        qPrintable(QStringLiteral("detail page of ") + simbolo), analiseMs,
                        graficoMs);
            std::printf("%-34s longest stall %6.1f ms  (goal: under 16 ms; stalls over it: %lld)\n",
                        "detail page, opening to chart", toda.maiorLacunaMs(),
                        static_cast<long long>(toda.lacunasAcimaDe(16)));
            std::fflush(stdout);
            QApplication::quit();
        });
    }
};

}  // namespace

int main(int argc, char** argv) {
    QApplication aplicacao(argc, argv);
    const bool detalhe = argc > 2 && std::strcmp(argv[1], "--detalhe") == 0;
    const int fase = !detalhe && argc > 1 ? std::atoi(argv[1]) : 3000;

    SondaLaco sonda;
    sonda.iniciar();
    QWidget janela;
    auto* layout = new QVBoxLayout(&janela);
    layout->setContentsMargins(0, 0, 0, 0);
    auto raiz = lumetra::app::main(aplicacao.arguments());
    MedicaoDetalhe medicao(raiz.get(), QString::fromLocal8Bit(detalhe ? argv[2] : ""));
    lumetra::MyApp* app = raiz.get();
    layout->addWidget(raiz.release());
    janela.resize(1280, 720);
    // As the host does it: a screen still being built is shown once whole.
    if (app->property("emConstrucao").toBool())
        QObject::connect(app, &lumetra::MyApp::construido, &janela, [&janela] { janela.show(); });
    else
        janela.show();

    if (detalhe) {
        QTimer::singleShot(kPrimeiroQuadroMs, &janela, [&medicao] { medicao.iniciar(); });
    } else {
        medirTelaPrincipal(janela, sonda, fase);
    }
    return QApplication::exec();
}
