/*
 * Keeps a journal consistent with its ledger and applies changes to it. completar lets migrar
 * number older records and give them fills, then apurarTudo works out the ledger ticker by ticker,
 * and the figures are copied into positions and linked trades. Changes that add a line set its
 * fields, check it with conferir and pass a closure to aplicar, as do the edits of dates and bonus
 * costs without conferir. aplicar works on a copy and replaces the caller's journal when no new
 * error appears.
 */
#include "portfolio/razao.h"

#include <QSet>
#include <algorithm>
#include <functional>

#include "platform/ticker.h"

namespace lumetra::razao {

// The history and the ledger are scanned along with the portfolio because a sold-out position has
// left the portfolio while its trades and fills still carry its number. Reusing that number would
// mix two positions' fills.
Identidades maioresIdentidades(const Diario& d) {
    Identidades m;
    for (const AtivoCarteira& a : d.carteira) m.posicao = std::max(m.posicao, a.id());
    for (const OperacaoHistorico& o : d.historico) {
        m.posicao = std::max(m.posicao, o.posicao());
        m.lancamento = std::max(m.lancamento, o.lancamento());
    }
    for (const Lancamento& l : d.lancamentos) {
        m.posicao = std::max(m.posicao, l.posicao);
        m.lancamento = std::max(m.lancamento, l.id);
    }
    return m;
}

namespace {

// The buy an older record stands for, when its figures can be held exactly.
std::optional<Lancamento> compraAntiga(qint64 id, qint64 posicao, const QString& ticker,
                                       double preco, double quantidade) {
    const auto p = Decimal::deReal(preco);
    const auto q = Decimal::deReal(quantidade);
    // A zero or negative quantity cannot make a fill, so such a record stays without ledger lines
    // and keeps its stored figures.
    if (!p || !q || !q->positivo()) return std::nullopt;
    Lancamento l;
    l.id = id;
    l.posicao = posicao;
    l.ticker = ticker;
    l.tipo = TipoLancamento::Compra;
    l.quantidade = q;
    l.preco = p;
    l.custos = Decimal();
    return l;
}

// Gives older records their identities and fills.
void migrar(Diario& d) {
    Identidades ultima = maioresIdentidades(d);
    // Positions that already have fills are remembered so that completing a journal again does not
    // add their opening buy twice.
    QSet<qint64> comFills;
    for (const Lancamento& l : d.lancamentos)
        if (l.ehFill()) comFills.insert(l.posicao);

    QList<Lancamento> novas;
    // Oldest closed trade first: the history is most recent first.
    for (auto it = d.historico.rbegin(); it != d.historico.rend(); ++it) {
        OperacaoHistorico& o = *it;
        // A linked trade already has its sale in the ledger.
        if (o.lancamento() != 0) continue;
        const qint64 posicao = ++ultima.posicao;
        // The next ledger number is only tried here and is taken once both prices convert. From an
        // empty ledger with no other identities, the oldest trade gets position 1, buy 1 and sale
        // 2. The position number, in contrast, is used up even when the trade is then skipped.
        auto compra = compraAntiga(ultima.lancamento + 1, posicao, o.ticker(), o.precoEntrada(),
                                   o.quantidade());
        const auto saida = Decimal::deReal(o.precoSaida());
        if (!compra || !saida) continue;
        ++ultima.lancamento;
        Lancamento venda = *compra;
        venda.id = ++ultima.lancamento;
        venda.tipo = TipoLancamento::Venda;
        venda.preco = saida;
        const QDate data = QDate::fromString(o.dataEncerramento(), QStringLiteral("dd/MM/yyyy"));
        // An unreadable close date leaves the sale undated instead of dropping the trade.
        if (data.isValid()) venda.data = data;
        novas << *compra << venda;
        // The link is what makes the next run skip this trade and lets completar find its sale.
        o = o.comVinculo(posicao, venda.id);
    }
    for (auto it = d.carteira.rbegin(); it != d.carteira.rend(); ++it) {
        AtivoCarteira& a = *it;
        // The identity is given before the fills are looked at, so a position whose figures cannot
        // be converted still gets one.
        if (a.id() == 0) a = a.comId(++ultima.posicao);
        if (comFills.contains(a.id())) continue;
        auto compra = compraAntiga(ultima.lancamento + 1, a.id(), a.ticker(), a.precoEntrada(),
                                   a.quantidade());
        if (!compra) continue;
        ++ultima.lancamento;
        novas << *compra;
        comFills.insert(a.id());
    }
    // The migrated fills go ahead of the stored lines, closed trades before open positions.
    if (!novas.isEmpty()) d.lancamentos = novas + d.lancamentos;
}

struct Apuracoes {
    QHash<qint64, Apuracao> posicoes;
    QList<ErroLancamento> erros;  // of the tickers and the positions
};

void acrescentarSemRepetir(QList<ErroLancamento>& erros, const QList<ErroLancamento>& novos);

// Works out each ticker as a whole and then each of its positions. The grouped pointers refer to
// the caller's list, which must stay unchanged while this runs.
Apuracoes apurarTudo(const QList<Lancamento>& lancamentos) {
    // Grouped by pointer, in ledger order: no line is copied.
    QHash<QString, std::vector<const Lancamento*>> porTicker;
    for (const Lancamento& l : lancamentos) porTicker[l.ticker].push_back(&l);
    Apuracoes r;
    for (auto it = porTicker.cbegin(); it != porTicker.cend(); ++it) {
        // The whole ticker goes first because its quantities before each bonus are handed to the
        // separate runs of its positions below.
        const Apuracao doTicker = apurar(it.value());
        acrescentarSemRepetir(r.erros, doTicker.erros);
        std::vector<const Lancamento*> eventos;
        QHash<qint64, std::vector<const Lancamento*>> porPosicao;
        for (const Lancamento* l : it.value()) {
            if (l->ehEvento())
                eventos.push_back(l);
            else
                porPosicao[l->posicao].push_back(l);
        }
        // A ticker with events and no fills has no position here: it skips both this branch and
        // the loop, and contributes just its errors.
        if (porPosicao.size() == 1) {
            // One position: it holds all the ticker holds, events included.
            r.posicoes.insert(porPosicao.cbegin().key(), doTicker);
            continue;
        }
        for (auto p = porPosicao.cbegin(); p != porPosicao.cend(); ++p) {
            // Events belong to the ticker, so each position gets all of them, followed by its own
            // fills; the ledger's order holds within each group but not between the two.
            std::vector<const Lancamento*> linhas = eventos;
            linhas.insert(linhas.end(), p.value().begin(), p.value().end());
            Apuracao a =
                apurar(std::move(linhas), std::nullopt, &doTicker.quantidadeAntesDaBonificacao);
            // The same line can fail for the ticker and again for several positions, so repeats
            // are dropped. The errors are read before the result is moved into the map.
            acrescentarSemRepetir(r.erros, a.erros);
            r.posicoes.insert(p.key(), std::move(a));
        }
    }
    return r;
}

void acrescentarSemRepetir(QList<ErroLancamento>& erros, const QList<ErroLancamento>& novos) {
    for (const ErroLancamento& e : novos)
        if (!erros.contains(e)) erros.append(e);
}

qint64 proximaIdentidadeLancamento(const Diario& d) {
    return maioresIdentidades(d).lancamento + 1;
}

}  // namespace

Resposta aplicar(Diario& diario, const std::function<Resposta(Diario&)>& mudanca) {
    // Errors the journal already had are collected from a completed copy, so an old line that
    // cannot be applied does not block an unrelated change.
    const QList<ErroLancamento> antes = [&] {
        Diario copia = diario;
        return completar(copia);
    }();
    // The closure receives the journal as the caller passed it, not completed first, so older
    // records must already have their identities.
    Diario novo = diario;
    if (Resposta r = mudanca(novo)) return r;
    const QList<ErroLancamento> depois = completar(novo);
    QStringList novos;
    // The comparison with the earlier errors uses the whole error, while the answer shows each
    // message once.
    for (const ErroLancamento& e : depois)
        if (!antes.contains(e) && !novos.contains(e.mensagem)) novos << e.mensagem;
    if (!novos.isEmpty()) return novos.join(QLatin1Char('\n'));
    // The caller's journal is first touched here; each earlier return leaves it as it was.
    diario = std::move(novo);
    return std::nullopt;
}

namespace {

Resposta exigirPosicao(const Diario& d, qint64 posicao, const QString& ticker = {}) {
    const AtivoCarteira* a = posicaoAberta(d, posicao);
    if (!a || (!ticker.isEmpty() && a->ticker() != ticker)) return kPosicaoNaoEncontrada;
    return std::nullopt;
}

}  // namespace

QHash<qint64, Apuracao> apurarPosicoes(const QList<Lancamento>& lancamentos) {
    return apurarTudo(lancamentos).posicoes;
}

QList<Lancamento> linhasDoTicker(const QList<Lancamento>& lancamentos, const QString& ticker) {
    QList<Lancamento> r;
    for (const Lancamento& l : lancamentos)
        if (l.ticker == ticker) r.append(l);
    return r;
}

QList<ErroLancamento> completar(Diario& d) {
    // Migration comes first because the figures below are looked up by the identities it gives.
    migrar(d);
    const Apuracoes tudo = apurarTudo(d.lancamentos);
    const QHash<qint64, Apuracao>& posicoes = tudo.posicoes;
    for (AtivoCarteira& a : d.carteira) {
        const auto it = posicoes.constFind(a.id());
        if (it == posicoes.cend() || !it->erros.isEmpty()) continue;
        a = a.comPosicao(it->precoMedio().paraReal(), it->quantidade.paraReal());
    }
    for (OperacaoHistorico& o : d.historico) {
        const auto it = posicoes.constFind(o.posicao());
        // Trades without a sale in the ledger keep their stored figures.
        if (o.lancamento() == 0 || it == posicoes.cend()) continue;
        const auto venda = it->venda(o.lancamento());
        // The quantity sold is the divisor of the cost per share, so it must be above zero.
        if (!venda || !venda->quantidade.positivo()) continue;
        // An acquisition cost of 1005 for 100 shares gives an entry price of 10.05, replacing the
        // price copied when the sale was recorded.
        o = o.comApuracao(venda->custoAquisicao.porUnidade(venda->quantidade).paraReal(),
                          venda->quantidade.paraReal(), venda->resultado());
    }
    return tudo.erros;
}

// The first failed check gives the message. A buy or sale may have no date, while events and
// dividends need one.
std::optional<QString> conferir(const Lancamento& l, const QDate& hoje) {
    if (l.data && *l.data > hoje) return QStringLiteral("A data não pode ser futura.");
    if (l.custos && l.custos->negativo())
        return QStringLiteral("Os custos não podem ser negativos.");
    if (l.impostoRetido && l.impostoRetido->negativo())
        return QStringLiteral("O imposto retido não pode ser negativo.");
    if (l.preco && l.preco->negativo()) return QStringLiteral("O preço não pode ser negativo.");
    switch (l.tipo) {
        case TipoLancamento::Compra:
        case TipoLancamento::Venda:
            if (!l.quantidade || !l.quantidade->positivo())
                return QStringLiteral("Informe uma quantidade maior que zero.");
            if (!l.preco) return QStringLiteral("Informe o preço.");
            // A fractional B3 sale is not refused here, because that depends on what is held;
            // registrarVenda decides it.
            if (l.tipo == TipoLancamento::Compra && _isB3(l.ticker) && !l.quantidade->ehInteiro())
                return QStringLiteral("Na B3 a compra é de um número inteiro de ações.");
            return std::nullopt;
        case TipoLancamento::Desdobramento:
        case TipoLancamento::Grupamento:
            if (l.fatorNovas <= 0 || l.fatorAntigas <= 0)
                return QStringLiteral("Informe a proporção: ações novas para ações antigas.");
            if (l.fatorNovas == l.fatorAntigas)
                return QStringLiteral("A proporção não muda a quantidade.");
            if (!l.data) return QStringLiteral("Informe a data do evento.");
            return std::nullopt;
        case TipoLancamento::Bonificacao:
            if (!l.quantidade || !l.quantidade->positivo())
                return QStringLiteral("Informe as ações recebidas.");
            if (!l.data) return QStringLiteral("Informe a data do evento.");
            return std::nullopt;
        case TipoLancamento::Dividendo:
            // The date picks the dollar rate of the payment.
            if (!l.data) return QStringLiteral("Informe a data do pagamento.");
            // For a dividend the price field holds the gross amount, which is why a quantity is
            // refused below.
            if (!l.preco || !l.preco->positivo())
                return QStringLiteral("Informe o valor bruto do dividendo.");
            if (l.quantidade) return QStringLiteral("Um dividendo não tem quantidade.");
            return std::nullopt;
    }
    return std::nullopt;
}

Previa previa(const QList<Lancamento>& lancamentos, qint64 posicao, const QString& ticker,
              Lancamento nova) {
    QList<Lancamento> linhas = linhasDoTicker(lancamentos, ticker);
    Previa p;
    // A position with no lines yet yields a default Apuracao.
    p.antes = apurarPosicoes(linhas).value(posicao);
    // The largest number is sought in the whole ledger, not just the ticker's lines, so the trial
    // line cannot share one with a stored line.
    qint64 maior = 0;
    for (const Lancamento& l : lancamentos) maior = std::max(maior, l.id);
    nova.id = maior + 1;
    nova.ticker = ticker;
    // An event belongs to the ticker and so carries position 0.
    nova.posicao = nova.ehFill() ? posicao : 0;
    linhas.append(nova);
    p.depois = apurarPosicoes(linhas).value(posicao);
    return p;
}

const AtivoCarteira* posicaoAberta(const Diario& diario, qint64 id) {
    // Zero marks a position not yet numbered, so it does not match. The pointer refers into the
    // journal's own list and is valid until that list changes.
    for (const AtivoCarteira& a : diario.carteira)
        if (a.id() == id && id != 0) return &a;
    return nullptr;
}

QList<Lancamento> fillsDaPosicao(const Diario& diario, qint64 posicao) {
    QList<Lancamento> r;
    for (const Lancamento& l : diario.lancamentos)
        if (l.ehFill() && l.posicao == posicao) r.append(l);
    return r;
}

Resposta adicionarPosicao(Diario& diario, const AtivoCarteira& plano, Lancamento compra,
                          const QDate& hoje) {
    // Type and ticker are set before the check because conferir chooses its rules by them, such as
    // whole shares for a B3 buy.
    compra.tipo = TipoLancamento::Compra;
    compra.ticker = plano.ticker();
    if (auto r = conferir(compra, hoje)) return r;
    return aplicar(diario, [&](Diario& d) -> Resposta {
        // Both numbers come from the copy being changed. With largest identities 4 and 9, the new
        // position is 5 and its buy is 10.
        const Identidades m = maioresIdentidades(d);
        compra.id = m.lancamento + 1;
        compra.posicao = m.posicao + 1;
        d.carteira.prepend(plano.comId(compra.posicao));
        d.lancamentos.append(compra);
        return std::nullopt;
    });
}

Resposta registrarCompra(Diario& diario, qint64 posicao, Lancamento compra, const QDate& hoje) {
    // This must come before the ticker is read, since posicaoAberta returns nullptr for an unknown
    // position.
    if (auto r = exigirPosicao(diario, posicao)) return r;
    compra.tipo = TipoLancamento::Compra;
    compra.ticker = posicaoAberta(diario, posicao)->ticker();
    compra.posicao = posicao;
    if (auto r = conferir(compra, hoje)) return r;
    return aplicar(diario, [&](Diario& d) -> Resposta {
        compra.id = proximaIdentidadeLancamento(d);
        d.lancamentos.append(compra);
        return std::nullopt;
    });
}

Resposta registrarVenda(Diario& diario, qint64 posicao, Lancamento venda, const QString& motivo,
                        const QString& disciplina, const QDate& hoje) {
    if (auto r = exigirPosicao(diario, posicao)) return r;
    // A copy of the position, so the closure can still use it after removing the position from the
    // portfolio.
    const AtivoCarteira plano = *posicaoAberta(diario, posicao);
    venda.tipo = TipoLancamento::Venda;
    venda.ticker = plano.ticker();
    venda.posicao = posicao;
    if (auto r = conferir(venda, hoje)) return r;
    if (_isB3(venda.ticker) && !venda.quantidade->ehInteiro()) {
        // Only the fraction an event left can be sold as such.
        const Apuracao antes =
            apurarPosicoes(linhasDoTicker(diario.lancamentos, venda.ticker)).value(posicao);
        // With 10 shares held, a sale of 0.5 is refused; with 10.5 held, it passes this check.
        if (antes.quantidade.ehInteiro())
            return QStringLiteral("Na B3 a venda é de um número inteiro de ações.");
    }
    return aplicar(diario, [&](Diario& d) -> Resposta {
        venda.id = proximaIdentidadeLancamento(d);
        // The sale must be in the ledger before the remaining quantity is worked out below.
        d.lancamentos.append(venda);
        const QString data =
            venda.data ? venda.data->toString(QStringLiteral("dd/MM/yyyy")) : QString();
        // The entry price here is the position's current average; through the link, completar
        // later replaces it with the cost of what was sold and sets the exact result.
        d.historico.prepend(OperacaoHistorico(plano.ticker(), plano.precoEntrada(),
                                              venda.preco->paraReal(), venda.quantidade->paraReal(),
                                              motivo, disciplina, data)
                                .comVinculo(posicao, venda.id));
        // Nothing left: the position leaves the portfolio.
        const Apuracao depois =
            apurarPosicoes(linhasDoTicker(d.lancamentos, plano.ticker())).value(posicao);
        // With errors the quantity is not relied on and the position stays; if the sale caused
        // them, aplicar refuses the whole change.
        if (depois.erros.isEmpty() && depois.quantidade.ehZero())
            d.carteira.removeIf([&](const AtivoCarteira& a) { return a.id() == posicao; });
        return std::nullopt;
    });
}

Resposta registrarEvento(Diario& diario, Lancamento evento, const QDate& hoje) {
    if (evento.ehFill()) return QStringLiteral("Um evento societário não é uma compra ou venda.");
    // Events apply to the ticker, so any position set by the caller is cleared.
    evento.posicao = 0;
    if (auto r = conferir(evento, hoje)) return r;
    return aplicar(diario, [&](Diario& d) -> Resposta {
        evento.id = proximaIdentidadeLancamento(d);
        d.lancamentos.append(evento);
        return std::nullopt;
    });
}

Resposta removerOperacao(Diario& diario, int indice, const OperacaoHistorico& exibida) {
    // The whole record is compared because the same index may hold another trade after the history
    // has changed.
    if (indice < 0 || indice >= diario.historico.size() || !(diario.historico[indice] == exibida))
        return kDiarioMudou;
    // Neither the ledger nor the portfolio changes, so there is nothing to work out again through
    // aplicar.
    diario.historico.removeAt(indice);
    return std::nullopt;
}

Resposta definirData(Diario& diario, qint64 lancamento, const QDate& data, const QDate& hoje) {
    if (!data.isValid()) return QStringLiteral("Informe uma data válida.");
    if (data > hoje) return QStringLiteral("A data não pode ser futura.");
    return aplicar(diario, [&](Diario& d) -> Resposta {
        for (Lancamento& l : d.lancamentos) {
            if (l.id != lancamento) continue;
            // Should the new date leave another line that cannot be applied, aplicar discards the
            // change.
            l.data = data;
            // A closed trade's date is its sale's.
            if (l.tipo == TipoLancamento::Venda) {
                for (OperacaoHistorico& o : d.historico) {
                    if (o.lancamento() != l.id) continue;
                    // The date has no copying setter, so the trade is rebuilt. The constructor
                    // drops the link and the result: the link is restored here, as migrar would
                    // otherwise take it for an older record and add its fills again, and completar
                    // works the result out anew.
                    o = OperacaoHistorico(o.ticker(), o.precoEntrada(), o.precoSaida(),
                                          o.quantidade(), o.motivo(), o.disciplina(),
                                          data.toString(QStringLiteral("dd/MM/yyyy")))
                            .comVinculo(o.posicao(), o.lancamento());
                }
            }
            return std::nullopt;
        }
        return QStringLiteral("O lançamento não está mais no diário. Nada foi gravado.");
    });
}

Resposta definirCustoBonificacao(Diario& diario, qint64 lancamento, Decimal custo) {
    if (custo.negativo()) return QStringLiteral("O custo não pode ser negativo.");
    return aplicar(diario, [&](Diario& d) -> Resposta {
        for (Lancamento& l : d.lancamentos) {
            // An identity that belongs to another type of line is treated as not found.
            if (l.id != lancamento || l.tipo != TipoLancamento::Bonificacao) continue;
            // A bonus keeps its cost per share in the price field; completar then works the
            // positions out again with it.
            l.preco = custo;
            return std::nullopt;
        }
        return QStringLiteral("O lançamento não está mais no diário. Nada foi gravado.");
    });
}

}  // namespace lumetra::razao
