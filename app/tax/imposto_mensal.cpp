/*
 * Works out the monthly tax on B3 sales in two stages. First each ticker's lines go through
 * apurar, and the results are added into a Coleta by month, kind of result and broker. Then
 * percorrer walks the months in order, carrying three separate losses, unused withholding and tax
 * too small to pay from one month to the next. Because of those balances the walk must start at
 * the first month with a fill, even when only a later year is wanted. The yearly working out and
 * the sale simulator share both stages; the simulator compares a month with and without one more
 * sale.
 */
#include "tax/imposto_mensal.h"

#include <QHash>
#include <algorithm>

#include "platform/ticker.h"
#include "portfolio/apuracao.h"
#include "tax/calendario_bancario.h"
#include "tax/classe_ticker.h"

namespace lumetra::imposto {

namespace {

// Makes months consecutive integers across years: March 2024 is 2024 * 12 + 2 = 24290. Dividing by
// 12 gives back the year, and the remainder plus 1 the month.
int indiceMes(const QDate& d) {
    return d.year() * 12 + d.month() - 1;
}

}  // namespace

// Sums gathered before any loss, exemption or rate is applied. Everything in it is additive, so
// tickers can be collected apart and merged in any order.
struct SimuladorVenda::Coleta {
    // One month's results by where the rules put them.
    struct Mes {
        Montante vendasAcoes;
        Montante resultadoAcoes;  // ordinary sales of shares, net
        Montante comumOutros;     // ordinary sales of units, ETFs and BDRs
        Montante dayTrade;        // day trades of every class but real-estate funds
        Montante fii;
    };
    // One broker's month, for the withholding.
    struct Corretora {
        // Set even when the recorded amount is zero, so that a recorded zero is not replaced by an
        // estimate.
        bool registrado = false;
        Montante retido;
        Montante vendasComuns;
        // Kept by day, across tickers, because the estimate looks at each day's net result.
        std::map<QDate, Montante> dayTradeDia;
    };
    std::map<int, Mes> meses;
    // The month comes first in the key, so one month's brokers lie next to each other.
    std::map<std::pair<int, QString>, Corretora> corretoras;
    // The month of the earliest dated fill, buys included; it can precede the first entry in
    // `meses`.
    std::optional<int> primeiroMes;

    void marcarMes(int m) { primeiroMes = primeiroMes ? std::min(*primeiroMes, m) : m; }

    void somar(const Coleta& o) {
        for (const auto& [m, x] : o.meses) {
            Mes& y = meses[m];
            y.vendasAcoes += x.vendasAcoes;
            y.resultadoAcoes += x.resultadoAcoes;
            y.comumOutros += x.comumOutros;
            y.dayTrade += x.dayTrade;
            y.fii += x.fii;
        }
        for (const auto& [k, x] : o.corretoras) {
            Corretora& y = corretoras[k];
            y.registrado = y.registrado || x.registrado;
            y.retido += x.retido;
            y.vendasComuns += x.vendasComuns;
            for (const auto& [dia, r] : x.dayTradeDia) y.dayTradeDia[dia] += r;
        }
        if (o.primeiroMes) marcarMes(*o.primeiroMes);
    }
};

namespace {

using Coleta = SimuladorVenda::Coleta;

// One ticker's lines (in ledger order) worked out and put in their months. Returns the working out.
Apuracao coletarTicker(const QList<Lancamento>& linhas, ClasseAtivo classe, Coleta& c) {
    // Withholding is read from the lines themselves, not from the results of apurar, and is added
    // to the broker and month of the fill. Undated fills belong to no month and are skipped.
    for (const Lancamento& l : linhas) {
        if (!l.ehFill() || !l.data) continue;
        const int m = indiceMes(*l.data);
        c.marcarMes(m);
        if (l.impostoRetido) {
            Coleta::Corretora& k = c.corretoras[{m, l.corretora}];
            k.registrado = true;
            k.retido += Montante::de(*l.impostoRetido);
        }
    }
    Apuracao a = apurar(linhas);
    for (const ResultadoVenda& v : a.vendas) {
        if (!v.data) continue;  // belongs to no month: a warning
        const int m = indiceMes(*v.data);
        Coleta::Mes& mes = c.meses[m];
        Coleta::Corretora& k = c.corretoras[{m, v.corretora}];
        const Montante r = v.resultado();
        if (v.dayTrade) {
            // The broker's daily figure takes every class, while the taxed result of real-estate
            // funds goes to their own pool.
            k.dayTradeDia[*v.data] += r;
            (classe == ClasseAtivo::Fii ? mes.fii : mes.dayTrade) += r;
            continue;
        }
        // Ordinary sales of all classes count towards the broker's withholding, but only shares
        // count towards the exemption limit below.
        k.vendasComuns += v.valorVenda;
        switch (classe) {
            case ClasseAtivo::Acao:
                mes.vendasAcoes += v.valorVenda;
                mes.resultadoAcoes += r;
                break;
            case ClasseAtivo::UnitEtf:
            case ClasseAtivo::Bdr:
                mes.comumOutros += r;
                break;
            case ClasseAtivo::Fii:
                mes.fii += r;
                break;
        }
    }
    return a;
}

// A pool's result against its carried loss: the taxable base; the loss moves.
Montante compensar(Montante resultado, Montante& prejuizo) {
    // The carried loss is held as a positive number, so subtracting a negative result raises it:
    // 200 carried and a result of -300 give 500. A later gain of 800 is then taxed on 300 and
    // leaves no loss; a gain of 300 would be taxed on nothing and leave 200.
    if (resultado.negativo()) {
        prejuizo -= resultado;
        return Montante();
    }
    const Montante base = max(Montante(), resultado - prejuizo);
    prejuizo = max(Montante(), prejuizo - resultado);
    return base;
}

Montante aliquota(Montante base, qint64 porCento) {
    return base.proporcao(porCento, 100).arredondadoCentavos();
}

// The month's withholding over its brokers: as recorded when a fill of the broker records it,
// else estimated.
Montante irrfDoMes(const Coleta& c, int m) {
    Montante total;
    // The scan starts at the month's first broker and stops at the first key of another month.
    for (auto it = c.corretoras.lower_bound({m, QString()});
         it != c.corretoras.end() && it->first.first == m; ++it) {
        const Coleta::Corretora& k = it->second;
        if (k.registrado) {
            total += k.retido;
            continue;
        }
        // 0.005 % is above R$ 1.00 exactly when the sales are above R$ 20,000.00.
        if (k.vendasComuns > kLimiteIsencao)
            total += k.vendasComuns.proporcao(5, 100'000).arredondadoCentavos();
        // Days do not offset each other: a gain of 1,000 on one day and a loss of 400 on the next
        // give 1 % of 1,000, or 10.00.
        for (const auto& [dia, r] : k.dayTradeDia)
            if (r.positivo()) total += aliquota(r, 1);
    }
    return total;
}

// The months from `primeiro` to `ultimo` (indices of year × 12 + month − 1), in order.
QList<MesImposto> percorrer(const Coleta& c, const AjustesImposto& ajustes, int primeiro,
                            int ultimo) {
    QList<MesImposto> meses;
    meses.reserve(ultimo - primeiro + 1);
    // The opening losses enter at the first month walked, which may lie years before the year
    // asked for.
    Montante pc = Montante::de(ajustes.prejuizoComum);
    Montante pd = Montante::de(ajustes.prejuizoDayTrade);
    Montante pf = Montante::de(ajustes.prejuizoFii);
    Montante irrfSaldo, acumulado;
    for (int m = primeiro; m <= ultimo; ++m) {
        MesImposto x;
        x.ano = m / 12;
        x.mes = m % 12 + 1;
        // What is left of the withholding goes to the annual return; a year starts afresh.
        if (x.mes == 1) irrfSaldo = Montante();
        const auto it = c.meses.find(m);
        // A month without sales still goes through the steps below with zeros, so that the
        // balances pass on to the next.
        const Coleta::Mes b = it == c.meses.end() ? Coleta::Mes{} : it->second;
        x.vendasAcoes = b.vendasAcoes;
        // Must come after vendasAcoes is set, the only sales figure x holds by now.
        const bool dentro = x.dentroDoLimite();
        x.isento = dentro && b.resultadoAcoes.positivo() ? b.resultadoAcoes : Montante();
        // A loss on shares in an exempt month is still carried.
        x.resultadoComum =
            b.comumOutros + (dentro ? min(Montante(), b.resultadoAcoes) : b.resultadoAcoes);
        x.resultadoDayTrade = b.dayTrade;
        x.resultadoFii = b.fii;
        // compensar changes the carried loss in place, so the copies into x below must follow
        // these calls to show the month's closing balances.
        x.impostoComum = aliquota(compensar(x.resultadoComum, pc), 15);
        x.impostoDayTrade = aliquota(compensar(x.resultadoDayTrade, pd), 20);
        x.impostoFii = aliquota(compensar(x.resultadoFii, pf), 20);
        x.prejuizoComum = pc;
        x.prejuizoDayTrade = pd;
        x.prejuizoFii = pf;
        x.irrf = irrfDoMes(c, m);
        // The month's withholding joins what earlier months left over. With 50 available and 30 of
        // tax, 30 is deducted, nothing is due and 20 moves on.
        const Montante disponivel = x.irrf + irrfSaldo;
        const Montante deduzido = min(disponivel, x.impostos());
        x.devido = x.impostos() - deduzido;
        irrfSaldo = disponivel - deduzido;
        x.irrfCompensar = irrfSaldo;
        // Tax below the minimum waits and is added to later months until the sum reaches it.
        // Unlike the withholding balance, it is not cleared in January.
        if (x.devido + acumulado < kMinimoDarf) {
            acumulado += x.devido;
        } else {
            const QDate inicio(x.ano, x.mes, 1);
            x.darf = Darf{QDate(x.ano, x.mes, inicio.daysInMonth()),
                          calendario::vencimentoDarf(x.ano, x.mes), x.devido + acumulado};
            acumulado = Montante();
        }
        x.acumulado = acumulado;
        meses.append(x);
    }
    return meses;
}

// B3 lines grouped by ticker, each in the ledger's order; tickers in the order first seen.
struct PorTicker {
    QStringList tickers;
    QHash<QString, QList<Lancamento>> linhas;
};

PorTicker agrupar(const QList<Lancamento>& lancamentos) {
    PorTicker p;
    for (const Lancamento& l : lancamentos) {
        if (!_isB3(l.ticker)) continue;
        // The hash has no order of its own, so a ticker is added to the list when first met, and
        // that list sets the order of the working out.
        auto it = p.linhas.find(l.ticker);
        if (it == p.linhas.end()) {
            p.tickers.append(l.ticker);
            it = p.linhas.insert(l.ticker, {});
        }
        it->append(l);
    }
    return p;
}

QString dinheiro(Montante m) {
    return QStringLiteral("R$ ") + m.textoFixo(2);
}

}  // namespace

ApuracaoAnual apurarAno(const QList<Lancamento>& lancamentos, int ano,
                        const AjustesImposto& ajustes) {
    ApuracaoAnual r;
    r.ano = ano;
    const PorTicker grupos = agrupar(lancamentos);
    Coleta c;
    QStringList avisosDatas, avisosVendas, avisosClasses, avisosCustos, avisosErros;
    const QDate fimDoAno(ano, 12, 31);
    for (const QString& ticker : grupos.tickers) {
        const QList<Lancamento>& linhas = grupos.linhas[ticker];
        const ClasseDefinida classe = classeDoTicker(ticker, ajustes);
        // The whole ledger is collected, later years included; the walk further down stops at
        // December of `ano`.
        const Apuracao a = coletarTicker(linhas, classe.classe, c);
        const QString codigo = codigoSemSufixo(ticker);

        int semData = 0, semCustos = 0;
        bool noAno = false;
        for (const Lancamento& l : linhas) {
            if (l.tipo == TipoLancamento::Bonificacao && !l.preco && l.data &&
                l.data->year() <= ano)
                avisosCustos.append(
                    QStringLiteral("%1: bonificação de %2 com custo a informar (considerado "
                                   "zero); informe-o nos lançamentos da posição.")
                        .arg(codigo, l.data->toString(QStringLiteral("dd/MM/yyyy"))));
            if (!l.ehFill()) continue;
            if (!l.data) ++semData;
            if (l.data && l.data->year() == ano) {
                noAno = true;
                if (!l.custos) ++semCustos;
            }
        }
        if (semData > 0)
            avisosDatas.append(
                QStringLiteral("%1: %2 lançamento(s) de data desconhecida, aplicados antes de "
                               "todos os outros; preencha a data nos lançamentos da posição.")
                    .arg(codigo)
                    .arg(semData));
        for (const ResultadoVenda& v : a.vendas)
            if (!v.data)
                avisosVendas.append(QStringLiteral("%1: venda de %2 de data desconhecida; o "
                                                   "resultado de %3 não entra em nenhum mês.")
                                        .arg(codigo, v.quantidade.texto(), dinheiro(v.resultado())));
        for (const ErroLancamento& e : a.erros) avisosErros.append(e.mensagem);

        // A second run, cut at 31 December, because the first one also applies later lines and
        // cannot give the year-end holding.
        const Apuracao fim = apurar(linhas, fimDoAno);
        if (fim.quantidade.positivo())
            r.bens.append({ticker, classe.classe, fim.quantidade, fim.custoTotal});
        // A guessed class is reported only if it can matter here: the ticker had a fill in the
        // year or was held at its end.
        if (classe.adivinhada && (noAno || fim.quantidade.positivo()))
            avisosClasses.append(
                classePeloCodigo(ticker)
                    ? QStringLiteral("%1: classe %2 deduzida do código (pode ser um FII); "
                                     "confira em Classes dos ativos.")
                          .arg(codigo, textoClasse(classe.classe))
                    : QStringLiteral("%1: o código não diz a classe; tratado como %2, sem a "
                                     "isenção. Confira em Classes dos ativos.")
                          .arg(codigo, textoClasse(classe.classe)));
        if (semCustos > 0)
            avisosCustos.append(
                QStringLiteral("%1: %2 lançamento(s) de %3 sem custos (considerados zero).")
                    .arg(codigo)
                    .arg(semCustos)
                    .arg(ano));
    }
    r.avisos = avisosDatas + avisosVendas + avisosClasses + avisosCustos + avisosErros;
    std::sort(r.bens.begin(), r.bens.end(),
              [](const BemFimDoAno& x, const BemFimDoAno& y) { return x.ticker < y.ticker; });

    const int ultimo = ano * 12 + 11;
    // Never later than January of `ano`, so the walk covers at least twelve months even when the
    // ledger is empty or starts later.
    const int primeiro = std::min(c.primeiroMes.value_or(ano * 12), ano * 12);
    const QList<MesImposto> meses = percorrer(c, ajustes, primeiro, ultimo);
    // The year is the tail of the walk: with a first fill in March 2023 and `ano` 2024, 22 months
    // are walked and the first 10 are dropped.
    r.meses = meses.mid(meses.size() - 12);
    for (const MesImposto& m : r.meses) r.rendimentoIsento += m.isento;
    return r;
}

SimuladorVenda::SimuladorVenda(const QList<Lancamento>& lancamentos, const QString& ticker,
                               const AjustesImposto& ajustes)
    : _ticker(ticker), _ajustes(ajustes) {
    const PorTicker grupos = agrupar(lancamentos);
    // The other tickers are collected once here, so each simulation only has to work out its own
    // ticker again.
    auto outros = std::make_shared<Coleta>();
    for (const QString& t : grupos.tickers) {
        if (t == ticker) continue;
        coletarTicker(grupos.linhas[t], classeDoTicker(t, ajustes).classe, *outros);
    }
    _outros = std::move(outros);
    _linhasTicker = grupos.linhas.value(ticker);
    // Goes over all lines, US ones included, so the simulated sale gets an id that no line of the
    // ledger has.
    for (const Lancamento& l : lancamentos) _proximoId = std::max(_proximoId, l.id + 1);
}

std::optional<SimulacaoVenda> SimuladorVenda::simular(const Lancamento& venda) const {
    if (!_isB3(_ticker) || !venda.data || !venda.quantidade || !venda.quantidade->positivo() ||
        !venda.preco)
        return std::nullopt;
    const ClasseAtivo classe = classeDoTicker(_ticker, _ajustes).classe;
    const int m = indiceMes(*venda.data);

    const auto mesDe = [&](const QList<Lancamento>& linhas) {
        // Works on a copy, which leaves the shared collection untouched for the next run and the
        // next simulation.
        Coleta c = *_outros;
        Coleta proprio;
        coletarTicker(linhas, classe, proprio);
        c.somar(proprio);
        // Capped at the sale's month, so the walk is never empty and last() is that month, with
        // the losses of earlier months already applied.
        const int primeiro = std::min(c.primeiroMes.value_or(m), m);
        return percorrer(c, _ajustes, primeiro, m).last();
    };
    QList<Lancamento> com = _linhasTicker;
    Lancamento v = venda;
    // Id, ticker and type are overwritten; the caller's date, quantity, price, broker and costs
    // stay as given.
    v.id = _proximoId;
    v.ticker = _ticker;
    v.tipo = TipoLancamento::Venda;
    com.append(v);
    // Both runs differ only by the added sale, so the difference between their taxes is what the
    // sale causes, before any withholding is deducted.
    const MesImposto sem = mesDe(_linhasTicker);
    const MesImposto comVenda = mesDe(com);
    return SimulacaoVenda{classe, sem.vendasAcoes, comVenda.vendasAcoes, sem.impostos(),
                          comVenda.impostos()};
}

QString textoMes(int ano, int mes) {
    // Pads with zeros, as in 2024-03, so the texts sort in date order.
    return QStringLiteral("%1-%2").arg(ano, 4, 10, QLatin1Char('0')).arg(mes, 2, 10, QLatin1Char('0'));
}

}  // namespace lumetra::imposto
