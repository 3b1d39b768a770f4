// medir_historico CHART.json [RUNS] — the replay of the buy signal over one daily chart answer
// (as the quote service sends it), run RUNS times (default 200): prints the median and the
// fastest time of one replay, the bars and the trades. The chart is read once, outside the clock.
//
// medir_historico --universo N — N shares of two years (random walks of the same length as the
// recorded chart, one seed each, so every run judges the same prices): the time of their
// replays one after the other, and of the scan's whole daily step for each (the answer read,
// judged and replayed), on one thread and on the thread pool as the scan runs it.

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QThreadPool>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <random>
#include <vector>

#include "sources/respostas_cotacoes.h"
#include "analysis/historico_sinal.h"
#include "platform/segundo_plano.h"
#include "scan/avaliacao_simbolo.h"

namespace {

constexpr int kBarras = 501;  // two years of weekdays, as the quote service sends them

// A daily chart answer of a random walk: the day's change drawn around a small drift, the open
// near the last close, the high and low around the day's range.
lumetra::RespostaHttp graficoAleatorio(unsigned semente) {
    std::mt19937 gerador(semente);
    std::normal_distribution<double> variacao(0.0004, 0.018), folga(0, 0.006);
    using J = nlohmann::json;
    J t = J::array(), o = J::array(), h = J::array(), l = J::array(), c = J::array();
    double fechamento = 20.0 + semente % 80;
    qint64 tempo = 1700000000;
    for (int i = 0; i < kBarras; ++i) {
        const double abertura = fechamento * (1 + folga(gerador));
        fechamento *= std::exp(variacao(gerador));
        t.push_back(tempo);
        o.push_back(abertura);
        h.push_back(std::max(abertura, fechamento) * (1 + std::fabs(folga(gerador))));
        l.push_back(std::min(abertura, fechamento) * (1 - std::fabs(folga(gerador))));
        c.push_back(fechamento);
        tempo += 86400;
    }
    const J corpo = {
        {"chart",
         {{"result",
           J::array({{{"timestamp", t},
                      {"indicators",
                       {{"quote", J::array({{{"open", o}, {"high", h}, {"low", l}, {"close", c}}})}}}}})},
          {"error", nullptr}}}};
    lumetra::RespostaHttp resposta;
    resposta.status = 200;
    resposta.corpo = QString::fromStdString(corpo.dump());
    resposta.corpoBruto = resposta.corpo.toUtf8();
    return resposta;
}

int medirUniverso(int acoes) {
    std::vector<lumetra::RespostaHttp> respostas;
    std::vector<lumetra::SerieDiaria> series;
    for (int i = 0; i < acoes; ++i) {
        respostas.push_back(graficoAleatorio(unsigned(i + 1)));
        const auto corpo = lumetra::leitura::analisar(respostas.back().corpo);
        series.push_back(lumetra::lerSerieDiaria(*lumetra::resultadoGrafico(corpo)));
    }
    int sinais = 0, operacoes = 0;
    QElapsedTimer relogio;
    relogio.start();
    for (const auto& serie : series) {
        const auto h = lumetra::reproduzirSinal(serie);
        sinais += h ? h->sinais : 0;
        operacoes += h ? h->operacoes : 0;
    }
    const double replays = relogio.nsecsElapsed() / 1e6;
    relogio.restart();
    for (const auto& resposta : respostas) lumetra::passoDiario(resposta, {});
    const double passos = relogio.nsecsElapsed() / 1e6;
    relogio.restart();
    std::vector<QFuture<lumetra::PassoDiario>> futuros;
    for (const auto& resposta : respostas)
        futuros.push_back(lumetra::emSegundoPlano<lumetra::PassoDiario>(
            [&resposta] { return lumetra::passoDiario(resposta, {}); }));
    for (auto& futuro : futuros) futuro.waitForFinished();
    const double emParalelo = relogio.nsecsElapsed() / 1e6;
    std::printf(
        "replay of %d shares x %d bars: %.1f ms (%.3f ms a share); %d signals, %d closed trades\n"
        "daily step of the scan (read, judge, replay) for %d shares: %.1f ms on one thread, "
        "%.1f ms on the pool (%d threads)\n",
        acoes, kBarras, replays, replays / acoes, sinais, operacoes, acoes, passos, emParalelo,
        QThreadPool::globalInstance()->maxThreadCount());
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList argumentos = QCoreApplication::arguments().mid(1);
    if (argumentos.size() == 2 && argumentos.first() == QLatin1String("--universo"))
        return medirUniverso(std::max(1, argumentos.at(1).toInt()));
    if (argumentos.isEmpty()) {
        std::fprintf(stderr, "uso: medir_historico GRAFICO.json [EXECUCOES] | --universo N\n");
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
