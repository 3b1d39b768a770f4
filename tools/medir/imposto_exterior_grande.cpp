// The annual tax on US shares at size, for scripts/medir: 2,000 fills (20 tickers of 100 each:
// seven buys for every three partial sales over 2025, a split in the middle) and a dividend a
// month a ticker, with the year's dollar rates already in the cache file (a temporary folder).
// Prints the median of 21 runs of reading the cache and of working out the year.
//
// Usage: imposto_exterior_grande [fills]   (default 2000)
#include <QCoreApplication>
#include <QDate>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "mediana_ms.h"
#include "sources/fonte_ptax.h"
#include "tax/imposto_exterior.h"

namespace {

using namespace lumetra;

QList<Lancamento> razaoGrande(int fills) {
    QList<Lancamento> r;
    const int tickers = 20;
    const int porTicker = std::max(1, fills / tickers);
    qint64 id = 0;
    const QDate inicio(2025, 1, 2);
    for (int t = 0; t < tickers; ++t) {
        const QString ticker = QStringLiteral("US%1").arg(t, 2, 10, QChar('0'));
        for (int i = 0; i < porTicker; ++i) {
            Lancamento l;
            l.id = ++id;
            l.posicao = t + 1;
            l.ticker = ticker;
            l.tipo = i % 10 < 7 ? TipoLancamento::Compra : TipoLancamento::Venda;
            l.data = inicio.addDays(i * 360 / porTicker);
            l.quantidade = Decimal::deUnidades(l.tipo == TipoLancamento::Compra ? 1'050'000'000
                                                                                 : 700'000'000);
            l.preco = Decimal::deUnidades(Decimal::kEscala * 150 + (i * 7919 % 5000) * 1'000'000);
            l.custos = Decimal::deUnidades(100'000'000);
            l.corretora = QStringLiteral("IB");
            r.append(l);
        }
        Lancamento split;
        split.id = ++id;
        split.ticker = ticker;
        split.tipo = TipoLancamento::Desdobramento;
        split.data = QDate(2025, 6, 16);
        split.fatorNovas = 4;
        split.fatorAntigas = 1;
        r.append(split);
        for (int m = 1; m <= 12; ++m) {
            Lancamento d;
            d.id = ++id;
            d.ticker = ticker;
            d.tipo = TipoLancamento::Dividendo;
            d.data = QDate(2025, m, 15);
            d.preco = Decimal::inteiro(12);
            d.impostoRetido = Decimal::deUnidades(360'000'000);
            r.append(d);
        }
    }
    return r;
}

// Every weekday of the year, the rate drifting by a tenth of a cent a day.
imposto::TabelaPtax taxasDoAno() {
    imposto::TabelaPtax t;
    int k = 0;
    for (QDate d(2024, 12, 20); d <= QDate(2025, 12, 31); d = d.addDays(1)) {
        if (d.dayOfWeek() > 5) continue;
        const qint64 venda = 530'000'000 + (k++ % 400) * 100'000;
        t.definir(d, {Decimal::deUnidades(venda - 60'000), Decimal::deUnidades(venda)});
    }
    return t;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const int fills = argc > 1 ? std::atoi(argv[1]) : 2000;
    const QList<Lancamento> razao = razaoGrande(fills);
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(QStringLiteral("ptax.json"));
    CachePtax cache;
    cache.tabela = taxasDoAno();
    cache.cobertos.insert(2025, QDate(2025, 12, 31));
    if (!gravarCachePtax(arquivo, cache)) {
        std::fprintf(stderr, "medir: the rates cache could not be written\n");
        return 1;
    }
    imposto::TabelaPtax taxas;
    const double leitura = medianaMs([&] { taxas = lerCachePtax(arquivo).tabela; });
    imposto::ApuracaoExterior r;
    const double ano = medianaMs([&] { r = imposto::apurarExterior(razao, 2025, taxas, Decimal()); });
    std::printf("US shares' year of %lld lines (%d fills): figures %.2f ms (goal 20 ms), rates "
                "cache read %.2f ms; tax due R$ %s, warnings %lld\n",
                static_cast<long long>(razao.size()), fills, ano, leitura,
                qPrintable(r.devido.textoFixo(2)), static_cast<long long>(r.avisos.size()));
    return 0;
}
