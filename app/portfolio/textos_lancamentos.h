#pragma once

#include <QString>

#include "portfolio/apuracao.h"
#include "portfolio/lancamento.h"

// How the journal's dialogs write a holding and a ledger line. Exact amounts are rounded to the
// cent only here, halves away from zero.
namespace lumetra::textos_lancamentos {

// "200 un a R$ 11.05" (the average cost); "nenhuma ação" with nothing held.
QString textoPosicao(const QString& moeda, const Apuracao& a);

// What a line is: "Compra", "Venda", "Desdobramento 2:1", "Grupamento 1:10", "Bonificação".
QString textoTipo(const Lancamento& l);

// The figures of a line: "100 × R$ 36.92 • custos R$ 4.90 • XP", "10 ações a R$ 5.00 cada",
// "custo a informar" for a bonus without its cost.
QString textoValores(const QString& moeda, const Lancamento& l);

}  // namespace lumetra::textos_lancamentos
