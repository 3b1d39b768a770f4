// medir_historico CHART.json [RUNS] — the replay of the buy signal over one daily chart answer
// (as the quote service sends it), run RUNS times (default 200): prints the median and the
// fastest time of one replay, the bars and the trades. The chart is read once, outside the clock.

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "sources/respostas_cotacoes.h"
#include "analysis/historico_sinal.h"

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList argumentos = QCoreApplication::arguments().mid(1);
    if (argumentos.isEmpty()) {
        std::fprintf(stderr, "uso: medir_historico GRAFICO.json [EXECUCOES]\n");
        return 2;
    }
    QFile arquivo(argumentos.first());
    if (!arquivo.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "não abre %s\n", qUtf8Printable(argumentos.first()));
        return 2;
    }
    const int execucoes = argumentos.size() > 1 ? std::max(1, argumentos.at(1).toInt()) : 200;
    const auto corpo = lumetra::leitura::analisar(QString::fromUtf8(arquivo.readAll()));
    const lumetra::SerieDiaria serie = lumetra::lerSerieDiaria(*lumetra::resultadoGrafico(corpo));

    std::vector<qint64> tempos;
    std::optional<lumetra::HistoricoSinal> h;
    for (int i = 0; i < execucoes; ++i) {
        QElapsedTimer relogio;
        relogio.start();
        h = lumetra::reproduzirSinal(serie);
        tempos.push_back(relogio.nsecsElapsed());
    }
    std::sort(tempos.begin(), tempos.end());
    std::printf(
        "replay of %lld bars: median %.3f ms, fastest %.3f ms (%d runs); %d signals, "
        "%d closed trades\n",
        static_cast<long long>(serie.tamanho()), tempos[tempos.size() / 2] / 1e6,
        tempos.front() / 1e6, execucoes, h ? h->sinais : 0, h ? h->operacoes : 0);
    return 0;
}
