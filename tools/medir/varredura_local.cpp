// The program's own scan, for scripts/medir: the whole program (offscreen) with no scan service
// address, a universe of N symbols and a local quote server that holds every answer D ms (on a
// thread of its own, so serving costs the window's thread nothing). From the disclaimer's
// acceptance to the complete lists: the time beside its floors (requests / 4 in flight x D, and
// the 5 requests a second the scan allows itself), the requests sent, the longest stall of the
// window's event loop, and resident memory at rest, during the scan and after it.
//
// Usage: varredura_local [symbols, default 250] [ms per answer, default 50]
#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "scan/estado_varredura.h"
#include "shell/main.h"
#include "shell/my_app.h"
#include "shell/principal/tela_principal.h"
#include "support/servidor_http_teste.h"
#include "support/sonda_laco.h"
#include "unit/apoio_analise.h"

namespace {

using lumetra::teste::Resposta;
using lumetra::teste::ServidorHttpTeste;

// Resident memory of this process in MiB (Linux).
double rssMib() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return 0;
    for (const QByteArray& linha : status.readAll().split('\n'))
        if (linha.startsWith("VmRSS:")) return linha.mid(6).trimmed().split(' ')[0].toDouble() / 1024;
    return 0;
}

// Three shapes of two years of daily bars: a steady rise (watch list), a fall, and a rise with a
// pull-back at its end (some of them eligible, which adds their hourly chart).
QByteArray grafico(int i) {
    using lumetra::teste::barrasDiarias;
    using lumetra::teste::corpoGrafico;
    const double passo = 1.001 + 0.00002 * (i % 50);
    switch (i % 3) {
        case 0:
            return corpoGrafico(barrasDiarias(500, [passo](int d) { return 50 * std::pow(passo, d); }));
        case 1:
            return corpoGrafico(barrasDiarias(500, [passo](int d) { return 90 / std::pow(passo, d); }));
        default:
            return corpoGrafico(barrasDiarias(500, [passo](int d) {
                const double alta = 40 * std::pow(passo, d);
                return d > 490 ? alta * (1 - 0.008 * (d - 490)) : alta;
            }));
    }
}

QAbstractButton* botao(QWidget& raiz, const char* nome) {
    return raiz.findChild<QAbstractButton*>(QString::fromLatin1(nome));
}

}  // namespace

int main(int argc, char** argv) {
    const int simbolos = argc > 1 ? std::atoi(argv[1]) : 250;
    const int atrasoMs = argc > 2 ? std::atoi(argv[2]) : 50;
    QApplication aplicacao(argc, argv);

    // The quote server on its own thread.
    QThread linha;
    linha.start();
    QObject contexto;
    contexto.moveToThread(&linha);
    ServidorHttpTeste* servidor = nullptr;
    std::atomic<int> pedidos{0};
    QMetaObject::invokeMethod(
        &contexto,
        [&] {
            servidor = new ServidorHttpTeste;
            servidor->responderPadrao(Resposta::texto("not found", "text/plain", 404));
            for (int i = 0; i < simbolos; ++i) {
                Resposta r = Resposta::json(grafico(i));
                r.atrasoMs = atrasoMs;
                servidor->responder(
                    QStringLiteral("/v8/finance/chart/S%1?range=2y&interval=1d").arg(i), r);
            }
            QObject::connect(servidor, &ServidorHttpTeste::requisicaoRecebida, servidor,
                             [&pedidos](const lumetra::teste::Requisicao&) { ++pedidos; });
        },
        Qt::BlockingQueuedConnection);
    const QString url = servidor->url();

    QTemporaryDir pasta;
    QFile universo(pasta.filePath(QStringLiteral("nasdaq.txt")));
    universo.open(QIODevice::WriteOnly);
    for (int i = 0; i < simbolos; ++i) universo.write(QByteArray("S") + QByteArray::number(i) + '\n');
    universo.close();
    for (const char* v : {"LUMETRA_COTACAO_PRIMARIO_URL", "LUMETRA_COTACAO_SECUNDARIO_URL",
                          "LUMETRA_COOKIE_URL"})
        qputenv(v, url.toUtf8());
    qputenv("LUMETRA_VARREDURA_UNIVERSO_NASDAQ", universo.fileName().toUtf8());
    qputenv("LUMETRA_VARREDURA_UNIVERSO_B3", pasta.filePath(QStringLiteral("nenhum.txt")).toUtf8());
    qputenv("LUMETRA_CACHE_DIR", pasta.filePath(QStringLiteral("cache")).toUtf8());
    qputenv("LUMETRA_DADOS_DIR", pasta.filePath(QStringLiteral("dados")).toUtf8());
    qunsetenv("LUMETRA_VARREDURA_URL");

    QWidget janela;
    auto* layout = new QVBoxLayout(&janela);
    layout->setContentsMargins(0, 0, 0, 0);
    auto raiz = lumetra::app::main(aplicacao.arguments());
    lumetra::MyApp* app = raiz.get();
    layout->addWidget(raiz.release());
    janela.resize(1280, 720);
    // As the host does it: a screen still being built is shown once whole.
    if (app->property("emConstrucao").toBool())
        QObject::connect(app, &lumetra::MyApp::construido, &janela, [&janela] { janela.show(); });
    else
        janela.show();

    lumetra::teste::SondaLaco sonda;
    QElapsedTimer relogio;
    double repouso = 0, pico = 0;
    QTimer amostra;
    QObject::connect(&amostra, &QTimer::timeout, [&pico] { pico = std::max(pico, rssMib()); });

    // At rest: the window up, the disclaimer open, nothing scanned.
    QTimer::singleShot(1500, &janela, [&] {
        repouso = rssMib();
        QAbstractButton* concordo = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (!concordo) concordo = botao(*w, "botaoConcordo");
        if (!concordo) {
            std::fputs("the disclaimer did not open\n", stderr);
            QApplication::exit(1);
            return;
        }
        pedidos = 0;
        sonda.iniciar();
        amostra.start(50);
        relogio.start();
        concordo->click();
    });
    lumetra::EstadoVarredura* estado = app->telaPrincipal()->varredura();
    QObject::connect(estado, &lumetra::EstadoVarredura::mudou, &janela, [&] {
        if (!relogio.isValid() || estado->carregando()) return;
        const double segundos = double(relogio.elapsed()) / 1000;
        sonda.parar();
        amostra.stop();
        const int n = pedidos;
        const auto& m = estado->mercado(lumetra::Bolsa::Nasdaq);
        std::printf("local scan, %d symbols, %d ms per answer\n", simbolos, atrasoMs);
        std::printf("  time to the complete lists      %7.2f s\n", segundos);
        std::printf("  floor: %d requests / 4 in flight x %d ms = %.2f s; at 5 a second %.2f s\n",
                    n, atrasoMs, n / 4.0 * atrasoMs / 1000, n / 5.0);
        std::printf("  requests sent                   %7d  (%zu eligible, %zu to watch, %d judged)\n",
                    n, m.aptas.size(), m.observacao.size(), m.totalAnalisado);
        std::printf("  longest event-loop stall        %7.1f ms  (stalls over 16 ms: %lld)\n",
                    sonda.maiorLacunaMs(), static_cast<long long>(sonda.lacunasAcimaDe(16)));
        QTimer::singleShot(2000, &janela, [&, n] {
            std::printf("  resident memory at rest %.1f MiB, during the scan (peak) %.1f MiB, "
                        "after it %.1f MiB\n",
                        repouso, pico, rssMib());
            std::printf("  requests per day: one scan of each market after its close, %d here "
                        "for %d symbols\n",
                        n, simbolos);
            QApplication::quit();
        });
    });
    const int codigo = QApplication::exec();
    QMetaObject::invokeMethod(&contexto, [&] { delete servidor; }, Qt::BlockingQueuedConnection);
    linha.quit();
    linha.wait();
    return codigo;
}
