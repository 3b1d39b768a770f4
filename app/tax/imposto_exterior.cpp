/*
 * Works out a year's tax on US shares by running each ticker's lines twice: through apurar for
 * quantities, pairings and dollar results, and through a parallel pass that keeps the average cost
 * in reais. Lines are first grouped by ticker, cut at 31 December and matched with a PTAX rate;
 * those that need a rate and have none are left out. The ticker totals then meet the loss carried
 * in and the tax paid abroad. Years are worked out in order, because each one's closing loss opens
 * the next.
 */
#include "tax/imposto_exterior.h"

#include <QHash>
#include <algorithm>
#include <map>
#include <vector>

#include "platform/ticker.h"
#include "portfolio/apuracao.h"

namespace lumetra::imposto {

namespace {

Montante emReais(Montante dolares, Decimal cotacao) {
    return dolares.proporcao(cotacao, Decimal::inteiro(1));
}

Montante aliquota15(Montante base) {
    return base.proporcao(15, 100);
}

QString texto(const QDate& d) {
    return d.toString(QStringLiteral("dd/MM/yyyy"));
}

QString dolares(Decimal d) {
    return QStringLiteral("U$ ") + d.texto();
}

// A line named in a warning: "AAPL: venda de 10 em 05/03/2024".
QString descrever(const Lancamento& l) {
    const QString data = textoDataLancamento(l.data);
    switch (l.tipo) {
        case TipoLancamento::Compra:
            return QStringLiteral("%1: compra de %2 em %3")
                .arg(l.ticker, l.quantidade.value_or(Decimal()).texto(), data);
        case TipoLancamento::Venda:
            return QStringLiteral("%1: venda de %2 em %3")
                .arg(l.ticker, l.quantidade.value_or(Decimal()).texto(), data);
        case TipoLancamento::Bonificacao:
            return QStringLiteral("%1: bonificação em %2").arg(l.ticker, data);
        case TipoLancamento::Dividendo:
            return QStringLiteral("%1: dividendo de %2 em %3")
                .arg(l.ticker, dolares(l.preco.value_or(Decimal())), data);
        case TipoLancamento::Desdobramento:
        case TipoLancamento::Grupamento:
            break;
    }
    return QStringLiteral("%1: evento em %2").arg(l.ticker, data);
}

QString semCotacao(const Lancamento& l) {
    return l.data ? QStringLiteral("%1 fica de fora: sem cotação PTAX em %2 nem nos %3 dias "
                                   "anteriores.")
                        .arg(descrever(l), texto(*l.data))
                        .arg(kDiasAtrasPtax)
                  : QStringLiteral("%1 fica de fora: sem a data não há cotação do dólar.")
                        .arg(descrever(l));
}

// Splits and reverse splits move no money, so they need no rate. The list of days to fetch, the
// choice of first year and the yearly pass all use this test, which keeps them in agreement.
bool precisaCotacao(const Lancamento& l) {
    return l.ehFill() || l.tipo == TipoLancamento::Bonificacao ||
           l.tipo == TipoLancamento::Dividendo;
}

// One ticker's year: sale results (reais and dollars) and the holding on 31 December.
struct FigurasTicker {
    Montante resultado, resultadoDolares;
    Decimal quantidade;
    Montante custoReais, custoDolares;
    // Tells a year with sales that net to zero from a year without sales; the former is still
    // listed.
    bool vendeuNoAno = false;
};

// The ledger's order of application over lines that all have a date and a rate: the quantities and
// the dollar figures from `apurar`, the cost in reais accumulated alongside by the same average
// rule (a buy's cost at its date's rate; a sale removes its share of the cost in reais).
FigurasTicker figurasTicker(const std::vector<const Lancamento*>& linhas,
                            const QHash<qint64, Decimal>& cotacao, int ano, QStringList& avisos) {
    const Apuracao a = apurar(linhas);
    for (const ErroLancamento& e : a.erros) avisos.append(e.mensagem);

    // What the day pairing took from each buy, and each sale's part against the average.
    struct Pareado {
        Decimal quantidade;
        Montante custo;
    };
    // Both maps are keyed by line id: the first by the buy that was paired, the second by the
    // sale. One sale may be part day trade and part ordinary, so its two parts are kept apart.
    QHash<qint64, Pareado> pareadoCompra;
    QHash<qint64, const ResultadoVenda*> contraMedia;
    FigurasTicker f;
    for (const ResultadoVenda& v : a.vendas) {
        // Sales of earlier years are still gathered here, since they change the cost that remains;
        // only the year's own sales add to the result.
        const bool noAno = v.data && v.data->year() == ano;
        if (v.dayTrade) {
            Pareado& p = pareadoCompra[v.compraPareada];
            p.quantidade += v.quantidade;
            p.custo += v.custoAquisicao;
            // Bought and sold on one day: one rate for both sides.
            if (noAno) {
                f.resultado += emReais(v.resultado(), cotacao.value(v.lancamento));
                f.resultadoDolares += v.resultado();
                f.vendeuNoAno = true;
            }
        } else {
            contraMedia.insert(v.lancamento, &v);
        }
    }

    std::vector<const Lancamento*> ordem;
    ordem.reserve(linhas.size());
    for (const Lancamento* l : linhas)
        if (!l->ehFill() || (l->quantidade && l->quantidade->positivo())) ordem.push_back(l);
    // On the same day events go before fills, and the stable sort keeps the order of the rest.
    // Dates are dereferenced without a check, so the caller must have dropped undated lines.
    std::stable_sort(ordem.begin(), ordem.end(), [](const Lancamento* x, const Lancamento* y) {
        if (x->data != y->data) return *x->data < *y->data;
        return x->ehEvento() && !y->ehEvento();
    });

    Decimal q;
    Montante custo;
    for (const Lancamento* l : ordem) {
        const Decimal taxa = cotacao.value(l->id);
        switch (l->tipo) {
            case TipoLancamento::Desdobramento:
            case TipoLancamento::Grupamento:
                // Only the quantity changes: 10 shares that cost R$ 500 become 20 after a 2-for-1
                // split and still cost R$ 500.
                if (l->fatorNovas > 0 && l->fatorAntigas > 0)
                    q = q.proporcaoTruncada(l->fatorNovas, l->fatorAntigas);
                break;
            case TipoLancamento::Bonificacao: {
                const Decimal recebidas = l->quantidade.value_or(Decimal());
                if (recebidas.negativo()) break;
                q += recebidas;
                custo += emReais(Montante::produto(recebidas, l->preco.value_or(Decimal())), taxa);
                break;
            }
            case TipoLancamento::Compra: {
                const Pareado p = pareadoCompra.value(l->id);
                // Only what the day pairing left enters the average. If 4 of 10 shares bought for
                // U$ 50 were paired and took U$ 20 of the cost, 6 shares enter with U$ 30 at the
                // buy's rate. A fully paired buy adds nothing.
                const Decimal resto = *l->quantidade - p.quantidade;
                if (!resto.positivo()) break;
                const Montante total = Montante::produto(*l->quantidade, l->preco.value_or(Decimal())) +
                                       Montante::de(l->custos.value_or(Decimal()));
                q += resto;
                custo += emReais(total - p.custo, taxa);
                break;
            }
            case TipoLancamento::Venda: {
                const ResultadoVenda* v = contraMedia.value(l->id);
                if (!v || !q.positivo()) break;
                // Selling the whole holding takes the whole cost, so no remainder of a division
                // stays behind. Otherwise the share is proportional: 10 of 30 shares costing R$
                // 1,500 remove R$ 500.
                const Montante removido =
                    v->quantidade == q ? custo : custo.proporcao(v->quantidade, q);
                q -= v->quantidade;
                custo -= removido;
                if (v->data && v->data->year() == ano) {
                    // Proceeds use the sale's rate while the cost keeps the rates of the buys, so
                    // the result includes the currency's change. Ten shares bought for U$ 100 at
                    // 5.00 and sold for U$ 120 at 6.00 give R$ 720 - R$ 500 = R$ 220, though the
                    // dollar result is U$ 20.
                    f.resultado += emReais(v->valorVenda - v->custosVenda, taxa) - removido;
                    f.resultadoDolares += v->resultado();
                    f.vendeuNoAno = true;
                }
                break;
            }
            case TipoLancamento::Dividendo:
                break;
        }
    }
    f.quantidade = a.quantidade;
    f.custoDolares = a.custoTotal;
    f.custoReais = custo;
    return f;
}

// US lines grouped by ticker, each in ledger order; tickers sorted.
std::map<QString, std::vector<const Lancamento*>> porTicker(const QList<Lancamento>& lancamentos) {
    // Holds pointers into the caller's list, which must outlive the map and stay unchanged
    // meanwhile.
    std::map<QString, std::vector<const Lancamento*>> r;
    for (const Lancamento& l : lancamentos)
        if (!_isB3(l.ticker)) r[l.ticker].push_back(&l);
    return r;
}

ApuracaoExterior umAno(const std::map<QString, std::vector<const Lancamento*>>& grupos, int ano,
                       const TabelaPtax& cotacoes, Montante prejuizoAnterior) {
    ApuracaoExterior r;
    r.ano = ano;
    r.prejuizoAnterior = prejuizoAnterior;
    const QDate fim(ano, 12, 31);
    QStringList semTaxa, regras;
    for (const auto& [ticker, linhas] : grupos) {
        std::vector<const Lancamento*> aplicadas;
        QHash<qint64, Decimal> cotacaoVenda;
        AtivoExterior ativo;
        ativo.ticker = ticker;
        bool rendeu = false;
        for (const Lancamento* l : linhas) {
            // Undated lines pass this test so that the ones needing a rate can be named in a
            // warning below.
            if (l->data && *l->data > fim) continue;
            std::optional<CotacaoPtax> c;
            if (precisaCotacao(*l)) {
                if (l->data) c = cotacoes.naData(*l->data);
                if (!c) {
                    // Older lines matter too (the average), but income only in its own year.
                    if (l->tipo != TipoLancamento::Dividendo || !l->data ||
                        l->data->year() == ano)
                        semTaxa.append(semCotacao(*l));
                    continue;
                }
            } else if (!l->data) {
                continue;
            }
            if (l->tipo == TipoLancamento::Dividendo) {
                // Income never reaches figurasTicker: it touches neither quantity nor cost, and
                // counts only in its own year.
                if (l->data->year() != ano) continue;
                const Montante bruto = Montante::de(l->preco.value_or(Decimal()));
                ativo.dividendosDolares += bruto;
                ativo.dividendos += emReais(bruto, c->venda);
                ativo.impostoPago +=
                    emReais(Montante::de(l->impostoRetido.value_or(Decimal())), c->compra);
                rendeu = true;
                continue;
            }
            // Events without a rate are applied too; the pass over the lines never uses a rate for
            // them.
            if (c) cotacaoVenda.insert(l->id, c->venda);
            aplicadas.push_back(l);
        }
        const FigurasTicker f = figurasTicker(aplicadas, cotacaoVenda, ano, regras);
        ativo.resultado = f.resultado;
        ativo.resultadoDolares = f.resultadoDolares;
        if (f.vendeuNoAno || rendeu) {
            r.ganhos += ativo.resultado;
            r.dividendos += ativo.dividendos;
            r.impostoPagoExterior += ativo.impostoPago;
            r.ativos.append(ativo);
        }
        if (f.quantidade.positivo())
            r.bens.append({ticker, f.quantidade, f.custoReais, f.custoDolares});
    }
    r.avisos = semTaxa + regras;

    // With gains of 1,000, dividends of 200, a carried loss of 300 and 60 paid abroad, the base is
    // 900 and the tax 135. Gains alone would pay 15 % of 700, or 105, so the credit is capped at
    // 30 and 105 is due.
    const Montante total = r.total();
    r.base = max(Montante(), total - prejuizoAnterior);
    r.imposto = aliquota15(r.base).arredondadoCentavos();
    // The credit only covers the tax on the income: what the gains alone would pay stays.
    const Montante sobreGanhos = aliquota15(max(Montante(), r.ganhos - prejuizoAnterior));
    r.credito = max(Montante(), min(r.impostoPagoExterior, r.imposto - sobreGanhos))
                    .arredondadoCentavos();
    r.devido = r.imposto - r.credito;
    // A negative total adds to the loss: 300 carried and a total of -100 give 400. A positive
    // total uses it up, down to zero at most.
    r.prejuizoCompensar = total.negativo() ? prejuizoAnterior - total
                                           : max(Montante(), prejuizoAnterior - total);
    return r;
}

}  // namespace

QList<QDate> datasNecessarias(const QList<Lancamento>& lancamentos, int ano) {
    std::vector<QDate> d;
    for (const Lancamento& l : lancamentos)
        if (!_isB3(l.ticker) && l.data && l.data->year() <= ano && precisaCotacao(l))
            d.push_back(*l.data);
    // Sorting must come first, as unique only drops neighbouring repeats.
    std::sort(d.begin(), d.end());
    d.erase(std::unique(d.begin(), d.end()), d.end());
    return QList<QDate>(d.begin(), d.end());
}

ApuracaoExterior apurarExterior(const QList<Lancamento>& lancamentos, int ano,
                                const TabelaPtax& cotacoes, Decimal prejuizoAnterior) {
    const auto grupos = porTicker(lancamentos);
    // The opening loss enters the first year with a US line; each year hands its loss on.
    int primeiro = ano;
    for (const auto& [ticker, linhas] : grupos)
        for (const Lancamento* l : linhas)
            if (l->data && precisaCotacao(*l)) primeiro = std::min(primeiro, l->data->year());
    Montante prejuizo = Montante::de(prejuizoAnterior);
    // Only the closing loss of these years is kept. Each call starts again from a ticker's first
    // line, so no holding or cost has to be handed on.
    for (int a = primeiro; a < ano; ++a) prejuizo = umAno(grupos, a, cotacoes, prejuizo).prejuizoCompensar;
    return umAno(grupos, ano, cotacoes, prejuizo);
}

}  // namespace lumetra::imposto
