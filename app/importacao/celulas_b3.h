#pragma once

#include <QDate>
#include <QString>
#include <optional>
#include <variant>

#include "importacao/planilha.h"
#include "portfolio/decimal.h"

// The values of B3's extract cells, whichever way the file holds them: a workbook's number cell
// ("3692", "36.920000000000002", "1.5E-3") or a text as B3 and spreadsheets in Brazil write it
// ("1.234,56", "R$ 36,92", "-" for nothing). Pure; every refusal is a clause for a person.
namespace lumetra::extrato_b3 {

// A cell's value or why it cannot be read ("«12,3,4» não é um número").
template <typename T>
using Valor = std::variant<T, QString>;

// A number: nullopt for an empty cell or "-". A number cell is rounded at 8 decimals, halves away
// from zero (the binary noise of a spreadsheet's number ends far beyond). A text is read in the
// Brazilian form only: an optional "R$", the sign, the thousands grouped by points, the decimals
// after a comma ("36.92" is refused: in that form it would be 3692).
Valor<std::optional<Decimal>> numero(const planilha::Celula& celula);
// A date: a text dd/MM/yyyy (or yyyy-MM-dd), or a number cell counting days in the workbook's
// system (the fraction, a time of day, is dropped). nullopt for an empty cell or "-".
Valor<std::optional<QDate>> data(const planilha::Celula& celula, bool datas1904);
// A cell's text, trimmed and with inner runs of blanks made one space (a number cell's text as
// written).
QString texto(const planilha::Celula& celula);

// A date as the messages write it: dd/MM/yyyy.
QString textoData(const QDate& d);

}  // namespace lumetra::extrato_b3
