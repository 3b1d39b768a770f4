/*
 * Writes ledger lines and holdings as short texts for display. The kind of a line and its figures
 * are produced separately, each by a switch over the line's type that decides which fields matter.
 * Optional fields that are absent become a question mark or a phrase saying so, never a zero.
 * Amounts all pass through one helper that puts the currency before a number with two decimals.
 */
#include "portfolio/textos_lancamentos.h"

#include <QStringList>

#include "platform/ticker.h"

namespace lumetra::textos_lancamentos {

namespace {

QString moedaExata(const QString& moeda, Montante valor) {
    return moeda + QLatin1Char(' ') + valor.textoFixo(2);
}

// Converts to Montante first, so entered prices and costs are written by the same rule as computed
// amounts.
QString moedaExata(const QString& moeda, Decimal valor) {
    return moedaExata(moeda, Montante::de(valor));
}

}  // namespace

QString textoPosicao(const QString& moeda, const Apuracao& a) {
    // Tested first, so the average cost is asked for only when there is a quantity to spread it
    // over.
    if (!a.quantidade.positivo()) return QStringLiteral("nenhuma ação");
    return QStringLiteral("%1 un a %2")
        .arg(a.quantidade.texto(), moedaExata(moeda, a.precoMedio()));
}

QString textoTipo(const Lancamento& l) {
    // Built for every type but used only by splits and reverse splits. With fatorNovas 1 and
    // fatorAntigas 10 it is " 1:10", the leading space separating it from the word.
    const QString fator = QStringLiteral(" %1:%2").arg(l.fatorNovas).arg(l.fatorAntigas);
    switch (l.tipo) {
        case TipoLancamento::Compra:
            return QStringLiteral("Compra");
        case TipoLancamento::Venda:
            return QStringLiteral("Venda");
        case TipoLancamento::Desdobramento:
            return QStringLiteral("Desdobramento") + fator;
        case TipoLancamento::Grupamento:
            return QStringLiteral("Grupamento") + fator;
        case TipoLancamento::Bonificacao:
            return QStringLiteral("Bonificação");
        case TipoLancamento::Dividendo:
            return QStringLiteral("Dividendo");
    }
    // Reached only by a value outside the enumerators above. Without a default case, a compiler
    // that checks enum switches can point out a newly added type.
    return {};
}

QString textoValores(const QString& moeda, const Lancamento& l) {
    QStringList partes;
    // An absent quantity shows as a question mark, so the user can tell it from a real number.
    const QString q = l.quantidade ? l.quantidade->texto() : QStringLiteral("?");
    switch (l.tipo) {
        case TipoLancamento::Compra:
        case TipoLancamento::Venda:
            partes << QStringLiteral("%1 × %2").arg(
                q, l.preco ? moedaExata(moeda, *l.preco) : QStringLiteral("?"));
            // Absent costs and costs of zero read differently: the first says they were not
            // informed, the second is written as an amount.
            partes << (l.custos ? QStringLiteral("custos ") + moedaExata(moeda, *l.custos)
                                : QStringLiteral("custos não informados"));
            // An empty broker adds no part, which keeps the join below from leaving a dangling
            // separator.
            if (!l.corretora.isEmpty()) partes << l.corretora;
            break;
        case TipoLancamento::Bonificacao:
            // Ten shares at 5.00 in R$ give "10 ações recebidas • R$ 5.00 cada". Without a price
            // the second part says the cost is still to be informed.
            partes << QStringLiteral("%1 ações recebidas").arg(q);
            partes << (l.preco ? moedaExata(moeda, *l.preco) + QStringLiteral(" cada")
                               : QStringLiteral("custo a informar"));
            break;
        case TipoLancamento::Desdobramento:
        case TipoLancamento::Grupamento:
            partes
                << QStringLiteral("%1 nova(s) para cada %2").arg(l.fatorNovas).arg(l.fatorAntigas);
            break;
        case TipoLancamento::Dividendo:
            // B3's income as its extract credits it (the net of any tax withheld), by its name.
            if (_isB3(l.ticker)) {
                partes << (l.observacao.isEmpty() ? QStringLiteral("Rendimento") : l.observacao);
                partes << (l.preco ? moedaExata(moeda, *l.preco) : QStringLiteral("?"));
                // Leaves the switch here, so the gross amount and the withheld tax below are
                // written only for tickers outside B3.
                break;
            }
            partes << QStringLiteral("bruto %1")
                          .arg(l.preco ? moedaExata(moeda, *l.preco) : QStringLiteral("?"));
            // Here an absent tax is read as none withheld, unlike absent purchase costs, which are
            // reported as not informed.
            partes << (l.impostoRetido
                           ? QStringLiteral("imposto retido ") + moedaExata(moeda, *l.impostoRetido)
                           : QStringLiteral("sem imposto retido"));
            break;
    }
    return partes.join(QStringLiteral(" • "));
}

}  // namespace lumetra::textos_lancamentos
