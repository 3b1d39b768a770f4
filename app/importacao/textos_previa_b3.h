#pragma once

#include <QString>
#include <QStringList>

#include "importacao/previa_b3.h"

// How the B3 import's preview is written, on screen and by the command line.
namespace lumetra::textos_previa_b3 {

// B3's extract has no costs; said wherever trades come in from it.
inline const QString kSemCustos = QStringLiteral(
    "O extrato da B3 não traz custos: os negócios entram sem custos, para preencher com as notas "
    "de corretagem (a página Imposto lista os que faltam).");

// "15/03/2024 • Compra • 100 × R$ 36.92 • XP INVESTIMENTOS CCTVM S/A"; income by its name
// ("08/02/2024 • Juros Sobre Capital Próprio • R$ 42.50 • NU INVEST…").
QString textoLinha(const Lancamento& l);
// "8 lançamentos a importar, 2 já estavam no diário, 1 possível duplicata fica de fora."
QString resumo(const previa_b3::Previa& p);
// "PETR4.SA: a venda da linha 3 de n.xlsx passa do que o extrato comprou. Saldo inicial em
// 09/03/2024: 200 ações."
QString textoSaldo(const previa_b3::SaldoInicial& s);
// The whole preview for the command line, a line each: the summary, the lines to add per ticker,
// the possible duplicates left out, the opening balances needed, what is not imported, the bad
// lines, the note on costs and on bonus shares without a cost.
QStringList relatorio(const previa_b3::Previa& p);
// What stands in the way of an import, a line each: the files refused, the bad lines, the opening
// balances without their cost.
QStringList impedimentos(const previa_b3::Previa& p);

}  // namespace lumetra::textos_previa_b3
