#pragma once

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>
#include <optional>
#include <vector>

#include "portfolio/decimal.h"
#include "portfolio/lancamento.h"

// The ledger's rules, pure: lines in, quantity held, total cost and the result of every sale out.
// One position's own fills (with its ticker's events) give what its card shows; every fill of a
// ticker gives the holding the tax rules work on, since the law's average cost is per ticker.
namespace lumetra {

// One sale, or the part of one that a rule treats apart (a day trade paired with a buy of the same
// day and broker; what is left of it, sold against the average).
struct ResultadoVenda {
    qint64 lancamento = 0;  // the sale
    std::optional<QDate> data;
    QString corretora;
    bool dayTrade = false;
    qint64 compraPareada = 0;  // a day trade's buy
    Decimal quantidade;
    Montante valorVenda;      // quantity × price
    Montante custosVenda;     // the sale's costs on this quantity
    Montante custoAquisicao;  // the cost of the shares sold: taken from the average (an ordinary
                              // sale), or the paired buy's quantity × price and its costs' share
    Montante resultado() const { return valorVenda - custosVenda - custoAquisicao; }
};

// A line the rules could not apply (a sale of more than is held, a bad ratio). It is left out of
// the figures; a change that would add one is refused.
struct ErroLancamento {
    qint64 lancamento = 0;
    QString mensagem;
    bool operator==(const ErroLancamento&) const = default;
};

struct Apuracao {
    Decimal quantidade;
    Montante custoTotal;
    // Every sale's parts, in the order they applied.
    QList<ResultadoVenda> vendas;
    QList<ErroLancamento> erros;
    // The holding just before each bonus event applied (by the event's id): a position's share of
    // the shares received is its part of the ticker's holding at that moment.
    QHash<qint64, Decimal> quantidadeAntesDaBonificacao;

    // The average cost per share; zero with nothing held.
    Montante precoMedio() const;
    // One sale's parts added together (nothing when the sale did not apply).
    struct TotalVenda {
        Decimal quantidade;
        Montante valorVenda;
        Montante custosVenda;
        Montante custoAquisicao;
        Montante resultado() const { return valorVenda - custosVenda - custoAquisicao; }
    };
    std::optional<TotalVenda> venda(qint64 lancamento) const;
};

// Works the lines out in the ledger's order of application: lines of unknown date first, then by
// date; on one date the events first, then the fills, those of one broker paired buy with sell in
// order (day trades), what is left of each applied in the ledger's order. `linhas` are in ledger
// order. With `ate`, lines after that date are left out. With `tickerAntesDaBonificacao` (the
// ticker's own working out), a bonus gives this set of lines its share of the shares received;
// without it, all of them.
Apuracao apurar(const QList<Lancamento>& linhas, std::optional<QDate> ate = std::nullopt,
                const QHash<qint64, Decimal>* tickerAntesDaBonificacao = nullptr);

// The same over lines held elsewhere (no copies), in ledger order.
Apuracao apurar(std::vector<const Lancamento*> linhas, std::optional<QDate> ate = std::nullopt,
                const QHash<qint64, Decimal>* tickerAntesDaBonificacao = nullptr);

// "12/03/2026", or "data desconhecida".
QString textoDataLancamento(const std::optional<QDate>& data);

}  // namespace lumetra
