/*
 * Turns a worked-out Previa into Portuguese text: one ledger line, a one-sentence summary, a list
 * of what blocks the import and a full report. The functions only read the preview and leave it
 * unchanged. The report is built from the smaller ones: resumo opens it, textoLinha writes its
 * ledger lines and duplicates, and textoSaldo writes the opening balances still without a cost.
 * When a file was refused, both list-building functions return those errors alone.
 */
#include "importacao/textos_previa_b3.h"

#include <QMap>

#include "importacao/celulas_b3.h"
#include "portfolio/textos_diario.h"
#include "portfolio/textos_lancamentos.h"

namespace lumetra::textos_previa_b3 {

namespace {

using previa_b3::Situacao;

// Only exactly 1 takes the singular, so 0 would read as a plural; the callers here ask only for
// counts above zero.
QString plural(qsizetype n, const QString& um, const QString& varios) {
    return QStringLiteral("%1 %2").arg(n).arg(n == 1 ? um : varios);
}

}  // namespace

QString textoLinha(const Lancamento& l) {
    const QString data =
        l.data ? extrato_b3::textoData(*l.data) : QStringLiteral("data desconhecida");
    // For income with a note, the note takes the place of the type's name and preco is shown as
    // the amount received. Income without a note falls through to the general form below.
    if (l.tipo == TipoLancamento::Dividendo && !l.observacao.isEmpty()) {
        QStringList partes{
            data, l.observacao,
            QStringLiteral("R$ ") + Montante::de(l.preco.value_or(Decimal())).textoFixo(2)};
        if (!l.corretora.isEmpty()) partes << l.corretora;
        return partes.join(QStringLiteral(" • "));
    }
    return QStringList{data, textos_lancamentos::textoTipo(l),
                       textos_lancamentos::textoValores(QStringLiteral("R$"), l)}
        .join(QStringLiteral(" • "));
}

QString resumo(const previa_b3::Previa& p) {
    QStringList partes{QStringLiteral("%1 a importar").arg(contagemLancamentos(p.aImportar()))};
    const qsizetype noDiario = p.contar(Situacao::NoDiario);
    if (noDiario > 0)
        partes << plural(noDiario, QStringLiteral("já estava no diário"),
                         QStringLiteral("já estavam no diário"));
    qsizetype deFora = 0;
    // Ticked duplicates are skipped because importada() counts them as imported: with three
    // possible duplicates and one ticked, deFora is 2.
    for (const previa_b3::LinhaPrevia& l : p.linhas)
        if (l.situacao == Situacao::PossivelDuplicata && !l.marcada) ++deFora;
    if (deFora > 0)
        partes << plural(deFora, QStringLiteral("possível duplicata fica de fora"),
                         QStringLiteral("possíveis duplicatas ficam de fora"));
    return partes.join(QStringLiteral(", ")) + QLatin1Char('.');
}

QString textoSaldo(const previa_b3::SaldoInicial& s) {
    QStringList vendas;
    for (const previa_b3::Origem& o : s.vendas)
        vendas << QStringLiteral("linha %1 de %2").arg(o.linha).arg(o.arquivo);
    // With no sale listed the sentence takes a generic subject, which also keeps first() from
    // being called on an empty list.
    const QString quais =
        vendas.isEmpty() ? QStringLiteral("uma venda passa")
        : vendas.size() == 1
            ? QStringLiteral("a venda da %1 passa").arg(vendas.first())
            : QStringLiteral("as vendas das %1 passam").arg(vendas.join(QStringLiteral(", ")));
    // All five texts go in with a single arg call, so a file name inside quais that happens to
    // contain "%4" is not taken for a marker.
    return QStringLiteral("%1: %2 do que havia em carteira. Saldo inicial em %3: %4 %5.")
        .arg(
            s.ticker, quais, extrato_b3::textoData(s.data), s.quantidade.texto(),
            s.quantidade == Decimal::inteiro(1) ? QStringLiteral("ação") : QStringLiteral("ações"));
}

QStringList impedimentos(const previa_b3::Previa& p) {
    if (!p.erros.isEmpty()) return p.erros;
    QStringList r;
    if (!p.problemas.isEmpty()) {
        r << QStringLiteral("Linhas com problema:");
        for (const previa_b3::Problema& pr : p.problemas) r << QStringLiteral("  ") + pr.texto();
    }
    // A balance whose average cost has been given no longer stands in the way, so it is left out.
    for (const previa_b3::SaldoInicial& s : p.saldos)
        if (!s.precoMedio) r << textoSaldo(s);
    return r;
}

QStringList relatorio(const previa_b3::Previa& p) {
    QStringList r;
    if (!p.erros.isEmpty()) return p.erros;
    r << resumo(p);
    // The map sorts the groups by ticker; within a ticker the lines keep the order lancamentos()
    // gives them.
    QMap<QString, QStringList> porTicker;
    QStringList duplicatas;
    for (const Lancamento& l : p.lancamentos())
        porTicker[l.ticker] << textoLinha(l) + (l.observacao == previa_b3::kNotaSaldoInicial
                                                    ? QStringLiteral(" • ") + l.observacao
                                                    : QString());
    for (const previa_b3::LinhaPrevia& l : p.linhas) {
        // parecida is dereferenced without a test, so a line marked PossivelDuplicata must carry
        // the journal line it resembles.
        if (l.situacao == Situacao::PossivelDuplicata && !l.marcada)
            duplicatas << QStringLiteral("  %1, linha %2: %3 (no diário: %4)")
                              .arg(l.origem.arquivo)
                              .arg(l.origem.linha)
                              .arg(textoLinha(l.lancamento), textoLinha(*l.parecida));
    }
    for (auto it = porTicker.cbegin(); it != porTicker.cend(); ++it) {
        r << QStringLiteral("%1 (%2):").arg(it.key(), contagemLancamentos(it->size()));
        for (const QString& t : *it) r << QStringLiteral("  ") + t;
    }
    if (!duplicatas.isEmpty()) {
        r << QStringLiteral("Possíveis duplicatas de negócios já digitados, deixadas de fora:");
        r << duplicatas;
    }
    for (const previa_b3::SaldoInicial& s : p.saldos)
        if (!s.precoMedio) r << textoSaldo(s);
    if (!p.naoImportados.isEmpty()) {
        r << QStringLiteral("Não importado:");
        for (const previa_b3::NaoImportado& n : p.naoImportados)
            r << QStringLiteral("  ") + n.texto();
    }
    if (!p.problemas.isEmpty()) {
        r << QStringLiteral("Linhas com problema:");
        for (const previa_b3::Problema& pr : p.problemas) r << QStringLiteral("  ") + pr.texto();
    }
    // The note on costs appears only if at least one trade will really be imported; trades already
    // in the journal or left out do not call for it.
    if (std::any_of(p.linhas.cbegin(), p.linhas.cend(), [](const previa_b3::LinhaPrevia& l) {
            return l.importada() && l.lancamento.ehFill();
        }))
        r << kSemCustos;
    // A bonus without a cost is only mentioned here; impedimentos does not list it as a reason to
    // stop.
    if (const qsizetype n = p.bonificacoesSemCusto(); n > 0)
        r << QStringLiteral("%1 com custo a informar (considerado zero até ser informado).")
                 .arg(plural(n, QStringLiteral("bonificação"), QStringLiteral("bonificações")));
    return r;
}

}  // namespace lumetra::textos_previa_b3
