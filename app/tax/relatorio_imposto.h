#pragma once

#include <QByteArray>
#include <QString>

#include "tax/imposto_exterior.h"
#include "tax/imposto_mensal.h"

// The year's figures as text for scripts and spreadsheets.
namespace lumetra::imposto {

// {"ano": 2026, "meses": [twelve objects], "avisos": [texts]}: each month's keys in a fixed order,
// amounts as numbers in reais with two decimals written from the exact value (339.00, never
// 338.99999), the DARF null or {"codigo", "periodo", "vencimento", "valor"}. Ends with a newline.
// With `exterior`, the US shares' year follows: its warnings join "avisos", then "exterior":
// {"ganhos", "dividendos", "impostoPagoExterior", "prejuizoAnterior", "base", "imposto",
// "credito", "devido", "prejuizoCompensar", "ativos": [{"ticker", "resultado", "dividendos"}]}
// and "regraCambio", the sentence saying which rate was used for what.
QByteArray jsonAno(const ApuracaoAnual& ano, const ApuracaoExterior* exterior = nullptr);

// The twelve months as a table in the journal's CSV form (';', decimal comma, dd/MM/yyyy), header
// row first, without the byte-order mark.
QString tabelaCsv(const ApuracaoAnual& ano);
// "lumetra-imposto-2026.csv".
QString nomeArquivoCsv(int ano);

inline const QString kDiarioIlegivel = QStringLiteral(
    "O diário armazenado tem uma lista que não pôde ser lida; o imposto não foi calculado.");

// "R$ 339.00": money as the program shows it, from the exact value.
QString textoReais(Montante valor);

}  // namespace lumetra::imposto
