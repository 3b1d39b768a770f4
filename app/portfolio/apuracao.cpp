/*
 * Replays ledger lines in date order to get the shares held, their total cost and the result of
 * each sale. apurar filters and sorts the lines, cuts them into dates, applies a date's events as
 * it meets them and passes the fills to aplicarDia, which pairs day trades before anything touches
 * the average. Apurador writes every step into a single Apuracao, so each step depends on the
 * holding left by those before it. A line that cannot be applied becomes an error entry and the
 * replay goes on. Bonus shares of one position need a first run over the whole ticker, whose
 * recorded holdings are passed to the second.
 */
#include "portfolio/apuracao.h"

#include <algorithm>
#include <vector>

namespace lumetra {

namespace {

// What is left of a fill while a day's pairing uses it up: its quantity and its costs, so the
// parts of a fill's costs always add up to the whole.
struct Restante {
    const Lancamento* linha;
    Decimal quantidade;
    Montante custos;

    // The costs of `q` of what is left (all of them with the last share).
    Montante tomar(Decimal q) {
        // The share is taken from what is left, not from the original fill, so rounding leftovers
        // end in the last part. Costs of 3.00 on 300 shares give 1.00 for the first 100 and leave
        // 2.00 on 200. The quantity must be reduced after this line, as it is the divisor.
        const Montante parte = q == quantidade ? custos : custos.proporcao(q, quantidade);
        quantidade -= q;
        custos -= parte;
        return parte;
    }
};

Restante restanteDe(const Lancamento& l) {
    return {&l, l.quantidade.value_or(Decimal()), Montante::de(l.custos.value_or(Decimal()))};
}

class Apurador {
  public:
    Apurador(Apuracao& a, const QHash<qint64, Decimal>* baseTicker)
        : _a(a), _baseTicker(baseTicker) {}

    void evento(const Lancamento& e) {
        switch (e.tipo) {
            case TipoLancamento::Desdobramento:
            case TipoLancamento::Grupamento:
                // fatorAntigas is the divisor below, so a zero must not get through.
                if (e.fatorNovas <= 0 || e.fatorAntigas <= 0) {
                    erro(e, QStringLiteral("Evento de %1 em %2 sem a proporção (novas:antigas).")
                                .arg(e.ticker, textoDataLancamento(e.data)));
                    return;
                }
                // Only the quantity changes: 100 shares that cost 1,000 become 200 at 2:1, and the
                // average falls from 10 to 5.
                _a.quantidade = _a.quantidade.proporcaoTruncada(e.fatorNovas, e.fatorAntigas);
                return;
            case TipoLancamento::Bonificacao: {
                // Recorded before the bonus is added, because a later run for one position divides
                // by this holding.
                _a.quantidadeAntesDaBonificacao.insert(e.id, _a.quantidade);
                Decimal recebidas = e.quantidade.value_or(Decimal());
                if (_baseTicker) {
                    // This position's share of what the ticker's holding received.
                    const Decimal base = _baseTicker->value(e.id);
                    // An event id not found in the hash gives zero, so the bonus adds nothing
                    // here.
                    if (!base.positivo()) return;
                    // Multiplies in the wide type before dividing, so the ratio is not lost to
                    // integer division. With 30 shares received on a ticker holding of 300, a
                    // position of 100 gets 30 × 100 / 300 = 10.
                    recebidas = Decimal::deUnidades(
                        static_cast<qint64>(static_cast<Montante::Bruto>(recebidas.unidades()) *
                                            _a.quantidade.unidades() / base.unidades()));
                }
                if (recebidas.negativo()) {
                    erro(e, QStringLiteral("Bonificação de %1 em %2 com quantidade negativa.")
                                .arg(e.ticker, textoDataLancamento(e.data)));
                    return;
                }
                _a.quantidade += recebidas;
                // Shares received enter at the event's price; without a price they add no cost and
                // only lower the average.
                _a.custoTotal += Montante::produto(recebidas, e.preco.value_or(Decimal()));
                return;
            }
            case TipoLancamento::Dividendo:  // income: no share, no cost
            case TipoLancamento::Compra:
            case TipoLancamento::Venda:
                return;
        }
    }

    // Buying costs become part of the cost: 100 shares at 10 with costs of 5 add 1,005, an average
    // of 10.05.
    void compra(Restante r) {
        _a.quantidade += r.quantidade;
        _a.custoTotal +=
            Montante::produto(r.quantidade, r.linha->preco.value_or(Decimal())) + r.custos;
    }

    // A sale against the average cost.
    void venda(Restante r) {
        const Lancamento& l = *r.linha;
        // The quantity is refused as a whole, not cut down to what is held, and the holding and
        // its cost stay as they were.
        if (r.quantidade > _a.quantidade) {
            erro(l, QStringLiteral("Venda de %1 %2 em %3: só há %4 em carteira.")
                        .arg(r.quantidade.texto(), l.ticker, textoDataLancamento(l.data),
                             _a.quantidade.texto()));
            return;
        }
        // Selling everything takes the exact total, so no rounding remainder stays on an empty
        // holding. Otherwise cost leaves in proportion: 100 of 300 shares costing 3,000 remove
        // 1,000, and the average stays at 10.
        const Montante removido = r.quantidade == _a.quantidade
                                      ? _a.custoTotal
                                      : _a.custoTotal.proporcao(r.quantidade, _a.quantidade);
        _a.quantidade -= r.quantidade;
        _a.custoTotal -= removido;
        ResultadoVenda v = parte(l, r.quantidade);
        v.custosVenda = r.custos;
        v.custoAquisicao = removido;
        _a.vendas.append(v);
    }

    // One day's fills of one broker: buys and sells paired in order.
    void parear(std::vector<Restante>& compras, std::vector<Restante>& vendas) {
        size_t i = 0, j = 0;
        while (i < compras.size() && j < vendas.size()) {
            Restante& c = compras[i];
            Restante& s = vendas[j];
            // Must be a copy: tomar reduces the quantities that std::min refers to, and q is still
            // needed afterwards.
            const Decimal q = std::min(c.quantidade, s.quantidade);
            ResultadoVenda v = parte(*s.linha, q);
            v.dayTrade = true;
            v.compraPareada = c.linha->id;
            v.custoAquisicao =
                Montante::produto(q, c.linha->preco.value_or(Decimal())) + c.tomar(q);
            v.custosVenda = s.tomar(q);
            _a.vendas.append(v);
            if (c.quantidade.ehZero()) ++i;
            if (s.quantidade.ehZero()) ++j;
        }
    }

    void erro(const Lancamento& l, QString mensagem) {
        _a.erros.append({l.id, std::move(mensagem)});
    }

  private:
    static ResultadoVenda parte(const Lancamento& l, Decimal q) {
        ResultadoVenda v;
        v.lancamento = l.id;
        v.data = l.data;
        v.corretora = l.corretora;
        v.quantidade = q;
        v.valorVenda = Montante::produto(q, l.preco.value_or(Decimal()));
        return v;
    }

    Apuracao& _a;
    const QHash<qint64, Decimal>* _baseTicker;
};

bool quantidadeValida(const Lancamento& l) {
    return l.quantidade && l.quantidade->positivo();
}

// The fills of one date, paired per broker, then what is left in the ledger's order.
void aplicarDia(Apurador& ap, const std::vector<const Lancamento*>& fills) {
    if (fills.size() == 1) {
        // One fill on the day: nothing to pair.
        const Lancamento& l = *fills.front();
        if (l.tipo == TipoLancamento::Compra)
            ap.compra(restanteDe(l));
        else
            ap.venda(restanteDe(l));
        return;
    }
    std::vector<Restante> restantes;
    restantes.reserve(fills.size());
    // Entry k here belongs to fills[k]; the index lists below rely on that.
    for (const Lancamento* l : fills) restantes.push_back(restanteDe(*l));

    std::vector<QString> corretoras;
    for (const Lancamento* l : fills)
        if (std::find(corretoras.begin(), corretoras.end(), l->corretora) == corretoras.end())
            corretoras.push_back(l->corretora);
    for (const QString& corretora : corretoras) {
        std::vector<size_t> iCompras, iVendas;
        for (size_t k = 0; k < fills.size(); ++k) {
            if (fills[k]->corretora != corretora) continue;
            (fills[k]->tipo == TipoLancamento::Compra ? iCompras : iVendas).push_back(k);
        }
        // A broker with only buys or only sales on the date has nothing to pair, so its fills stay
        // whole.
        if (iCompras.empty() || iVendas.empty()) continue;
        std::vector<Restante> compras, vendas;
        for (size_t k : iCompras) compras.push_back(restantes[k]);
        for (size_t k : iVendas) vendas.push_back(restantes[k]);
        ap.parear(compras, vendas);
        // Pairing worked on copies, so what remains is written back; otherwise the paired shares
        // would be applied a second time below.
        for (size_t n = 0; n < iCompras.size(); ++n) restantes[iCompras[n]] = compras[n];
        for (size_t n = 0; n < iVendas.size(); ++n) restantes[iVendas[n]] = vendas[n];
    }
    for (const Restante& r : restantes) {
        // A sale used up by pairing would otherwise add an empty part to the results.
        if (r.quantidade.ehZero()) continue;
        if (r.linha->tipo == TipoLancamento::Compra)
            ap.compra(r);
        else
            ap.venda(r);
    }
}

}  // namespace

Montante Apuracao::precoMedio() const {
    // Guards the division when nothing is held.
    return quantidade.positivo() ? custoTotal.porUnidade(quantidade) : Montante();
}

// Adds up the parts sharing one id: a sale of 120 with 100 paired has a day-trade part of 100 and
// an ordinary one of 20. The total is created at the first match, so a sale with no parts gives
// nullopt, not zeros.
std::optional<Apuracao::TotalVenda> Apuracao::venda(qint64 lancamento) const {
    std::optional<TotalVenda> total;
    for (const ResultadoVenda& v : vendas) {
        if (v.lancamento != lancamento) continue;
        if (!total) total.emplace();
        total->quantidade += v.quantidade;
        total->valorVenda += v.valorVenda;
        total->custosVenda += v.custosVenda;
        total->custoAquisicao += v.custoAquisicao;
    }
    return total;
}

Apuracao apurar(const QList<Lancamento>& linhas, std::optional<QDate> ate,
                const QHash<qint64, Decimal>* tickerAntesDaBonificacao) {
    std::vector<const Lancamento*> ponteiros;
    ponteiros.reserve(static_cast<size_t>(linhas.size()));
    // The pointers refer into the caller's list, which outlives the call; the result keeps ids and
    // copied values, no pointers.
    for (const Lancamento& l : linhas) ponteiros.push_back(&l);
    return apurar(std::move(ponteiros), ate, tickerAntesDaBonificacao);
}

Apuracao apurar(std::vector<const Lancamento*> linhas, std::optional<QDate> ate,
                const QHash<qint64, Decimal>* tickerAntesDaBonificacao) {
    Apuracao a;
    Apurador ap(a, tickerAntesDaBonificacao);

    // Order of application: unknown dates first, then by date, events before fills on a date;
    // the ledger's order otherwise (a stable sort).
    std::vector<const Lancamento*> ordem;
    ordem.reserve(linhas.size());
    for (const Lancamento* l : linhas) {
        // Lines without a date are kept whatever the limit is.
        if (ate && l->data && *l->data > *ate) continue;
        // Fills must have a positive quantity before they reach the pairing and the average;
        // events are not held to this.
        if (l->ehFill() && !quantidadeValida(*l)) {
            ap.erro(*l, QStringLiteral("Lançamento de %1 em %2 sem quantidade positiva.")
                            .arg(l->ticker, textoDataLancamento(l->data)));
            continue;
        }
        ordem.push_back(l);
    }
    std::stable_sort(ordem.begin(), ordem.end(), [](const Lancamento* x, const Lancamento* y) {
        // When the dates differ, an undated line goes before a dated one, and two dated lines
        // compare by day. Two undated lines count as equal and fall through to the next rule.
        if (x->data != y->data) return !x->data || (y->data && *x->data < *y->data);
        // A split therefore changes the holding before a sale of the same date is checked against
        // it.
        return x->ehEvento() && !y->ehEvento();
    });

    size_t i = 0;
    std::vector<const Lancamento*> fills;
    // Each pass handles one run of equal dates, which the sort has made adjacent; the undated
    // lines form one run of their own.
    while (i < ordem.size()) {
        const std::optional<QDate> data = ordem[i]->data;
        size_t fim = i;
        while (fim < ordem.size() && ordem[fim]->data == data) ++fim;
        fills.clear();
        for (size_t k = i; k < fim; ++k) {
            if (ordem[k]->ehEvento())
                ap.evento(*ordem[k]);
            else
                fills.push_back(ordem[k]);
        }
        if (data) {
            aplicarDia(ap, fills);
        } else {
            // No date, no day: each fill applies on its own.
            for (const Lancamento* l : fills) {
                if (l->tipo == TipoLancamento::Compra)
                    ap.compra(restanteDe(*l));
                else
                    ap.venda(restanteDe(*l));
            }
        }
        i = fim;
    }
    return a;
}

QString textoDataLancamento(const std::optional<QDate>& data) {
    return data ? data->toString(QStringLiteral("dd/MM/yyyy"))
                : QStringLiteral("data desconhecida");
}

}  // namespace lumetra
