// The ledger's working-out at size, for scripts/medir: a journal of 10,000 fills (100 tickers, one
// position each; 70 buys and 30 partial sales a ticker, dated over a year, some on one day at one
// broker, and a split in the middle) worked out as the screens need it: every position's quantity
// and average (razao::apurarPosicoes) and the whole journal made whole and its figures written
// into positions and closed trades (razao::completar, what every reading of the journal runs).
// Prints the median of 21 runs of each.
//
// Usage: razao_grande [fills]   (default 10000)
#include <QDate>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "mediana_ms.h"
#include "portfolio/razao.h"

namespace {

using namespace lumetra;

Diario diarioGrande(int fills) {
    Diario d;
    const int tickers = 100;
    const int porTicker = std::max(1, fills / tickers);
    qint64 id = 0;
    const QDate inicio(2025, 1, 2);
    for (int t = 0; t < tickers; ++t) {
        const QString ticker = QStringLiteral("T%1.SA").arg(t, 3, 10, QChar('0'));
        const qint64 posicao = t + 1;
        d.carteira.append(AtivoCarteira(ticker, 0, 0, 9, 13).comId(posicao));
        for (int i = 0; i < porTicker; ++i) {
            Lancamento l;
            l.id = ++id;
            l.posicao = posicao;
            l.ticker = ticker;
            // Three buys of 100 for every sale of 100: what is held only grows.
            l.tipo = i % 10 < 7 ? TipoLancamento::Compra : TipoLancamento::Venda;
            l.data = inicio.addDays(i * 3);
            l.quantidade = Decimal::inteiro(l.tipo == TipoLancamento::Compra ? 100 : 70);
            l.preco = Decimal::deUnidades(Decimal::kEscala * 10 + (i * 7919 % 500) * 1'000'000);
            l.custos = Decimal::deUnidades(490'000'000);
            l.corretora = QStringLiteral("XP");
            d.lancamentos.append(l);
        }
        Lancamento split;
        split.id = ++id;
        split.ticker = ticker;
        split.tipo = TipoLancamento::Desdobramento;
        split.data = inicio.addDays(porTicker * 3 / 2);
        split.fatorNovas = 2;
        split.fatorAntigas = 1;
        d.lancamentos.append(split);
    }
    return d;
}

}  // namespace

int main(int argc, char** argv) {
    const int fills = argc > 1 ? std::atoi(argv[1]) : 10000;
    const Diario base = diarioGrande(fills);
    qsizetype erros = 0;
    const double posicoes = medianaMs([&] {
        const auto a = razao::apurarPosicoes(base.lancamentos);
        erros = 0;
        for (const Apuracao& p : a) erros += p.erros.size();
    });
    const double completar = medianaMs([&] {
        Diario d = base;
        razao::completar(d);
    });
    std::printf(
        "ledger of %lld lines (%d positions): positions worked out %.2f ms (goal 10 ms), "
        "journal made whole %.2f ms; lines refused: %lld\n",
        static_cast<long long>(base.lancamentos.size()), static_cast<int>(base.carteira.size()),
        posicoes, completar, static_cast<long long>(erros));
    return 0;
}
