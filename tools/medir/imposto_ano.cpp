// The B3 tax desk at size, for scripts/medir: a year of 5,000 fills (50 tickers, buys and sells
// over the year at two brokers, some on one day) worked out month by month (imposto::apurarAno,
// what the Imposto page and --imposto run), and the closing dialog's what-if for one more sale
// (what each key typed in the dialog runs). Prints the median of 21 runs of each.
//
// Usage: imposto_ano [fills]   (default 5000)
#include <QDate>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "mediana_ms.h"
#include "tax/imposto_mensal.h"

namespace {

using namespace lumetra;

QList<Lancamento> anoDeFills(int fills) {
    QList<Lancamento> linhas;
    const int tickers = 50;
    const int porTicker = std::max(1, fills / tickers);
    qint64 id = 0;
    for (int t = 0; t < tickers; ++t) {
        const QString ticker = QStringLiteral("TK%1%2.SA").arg(QChar('A' + t % 26)).arg(3 + t % 2);
        for (int i = 0; i < porTicker; ++i) {
            Lancamento l;
            l.id = ++id;
            l.posicao = t + 1;
            l.ticker = ticker;
            // Two buys for every sale; every fifth pair on one day (a day trade).
            l.tipo = i % 3 == 2 ? TipoLancamento::Venda : TipoLancamento::Compra;
            l.data = QDate(2026, 1, 2).addDays((i * 360) / porTicker);
            l.quantidade = Decimal::inteiro(l.tipo == TipoLancamento::Compra ? 100 : 150);
            l.preco = Decimal::deUnidades(Decimal::kEscala * 20 + (i * 7919 % 900) * 1'000'000);
            l.custos = Decimal::deUnidades(250'000'000);
            l.corretora = i % 2 ? QStringLiteral("XP") : QStringLiteral("BTG");
            linhas.append(l);
        }
    }
    return linhas;
}

}  // namespace

int main(int argc, char** argv) {
    const int fills = argc > 1 ? std::atoi(argv[1]) : 5000;
    const QList<Lancamento> linhas = anoDeFills(fills);
    const AjustesImposto ajustes;
    qsizetype darfs = 0;
    const double ano = medianaMs([&] {
        const imposto::ApuracaoAnual a = imposto::apurarAno(linhas, 2026, ajustes);
        darfs = 0;
        for (const imposto::MesImposto& m : a.meses) darfs += m.darf ? 1 : 0;
    });
    const QString ticker = linhas.first().ticker;
    const QDate hoje(2026, 12, 18);
    double construcao = medianaMs([&] { imposto::SimuladorVenda s(linhas, ticker, ajustes); });
    const imposto::SimuladorVenda simulador(linhas, ticker, ajustes);
    Lancamento venda;
    venda.ticker = ticker;
    venda.tipo = TipoLancamento::Venda;
    venda.data = hoje;
    venda.quantidade = Decimal::inteiro(10);
    venda.preco = Decimal::inteiro(25);
    venda.custos = Decimal();
    const double tecla = medianaMs([&] { (void)simulador.simular(venda); });
    std::printf(
        "tax year of %lld B3 fills: worked out %.2f ms (goal 20 ms, %lld DARFs); closing "
        "dialog: what-if prepared %.2f ms when it opens, %.3f ms a key typed (goal: under "
        "16 ms)\n",
        static_cast<long long>(linhas.size()), ano, static_cast<long long>(darfs), construcao,
        tecla);
    return 0;
}
