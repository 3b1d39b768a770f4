// Quote requests per hour of the timed refresh for a 10-position journal, from the schedule
// itself: one simulated week day (and one Saturday), refresh after refresh, counting the tickers
// each refresh asks (only those whose market is open). No network: the refresh is instant.
//   pedidos_agenda

#include <QCoreApplication>
#include <cstdio>

#include "portfolio/agenda_cotacoes.h"

using namespace lumetra;

namespace {

void simular(const char* nome, const QStringList& tickers, const QDateTime& inicio) {
    AgendaCotacoes agenda;
    agenda.iniciar(inicio);
    const QDateTime fim = inicio.addDays(1);
    int pedidos = 0;
    int atualizacoes = 0;
    int maximoHora = 0;
    QHash<int, int> porHora;
    QDateTime agora = inicio;
    while (true) {
        const auto proxima = agenda.proximaAtualizacao(tickers, agora);
        if (!proxima || *proxima >= fim) break;
        agora = *proxima;
        const int n = int(tickersEmPregao(tickers, agora).size());
        pedidos += n;
        ++atualizacoes;
        const int hora = int(inicio.secsTo(agora) / 3600);
        porHora[hora] += n;
        maximoHora = std::max(maximoHora, porHora[hora]);
        agenda.registrarAtualizacao(agora, false);
    }
    std::printf("%-34s %3d refreshes, %4d requests in the day, at most %3d in one hour\n", nome,
                atualizacoes, pedidos, maximoHora);
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QStringList b3, eua, misto;
    for (const char* t : {"PETR4.SA", "VALE3.SA", "ITUB4.SA", "WEGE3.SA", "PRIO3.SA", "BBAS3.SA",
                          "SUZB3.SA", "CMIN3.SA", "PETR3.SA", "ABEV3.SA"})
        b3 << t;
    for (const char* t :
         {"AAPL", "MSFT", "NVDA", "AMZN", "GOOGL", "COST", "APLE", "META", "TSLA", "NFLX"})
        eua << t;
    misto = b3.mid(0, 5) + eua.mid(0, 5);
    const QDateTime quarta = QDateTime::fromString("2026-12-16T00:00:00Z", Qt::ISODate);
    const QDateTime sabado = QDateTime::fromString("2026-12-19T00:00:00Z", Qt::ISODate);
    simular("10 B3, Wednesday (UTC day)", b3, quarta);
    simular("10 NASDAQ, Wednesday (UTC day)", eua, quarta);
    simular("5 B3 + 5 NASDAQ, Wednesday", misto, quarta);
    simular("5 B3 + 5 NASDAQ, Saturday", misto, sabado);
    return 0;
}
