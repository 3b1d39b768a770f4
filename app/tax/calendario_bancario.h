#pragma once

#include <QDate>

// The days banks are closed nationwide, which move a DARF's due date.
namespace lumetra::calendario {

// Easter Sunday of a Gregorian year (the anonymous Gregorian computus).
QDate pascoa(int ano);

// A weekday that is none of: 1 Jan, Carnival Monday and Tuesday, Good Friday, 21 Apr, 1 May,
// Corpus Christi, 7 Sep, 12 Oct, 2 Nov, 15 Nov, 20 Nov, 25 Dec, 31 Dec.
bool diaUtilBancario(const QDate& dia);

// The last business day of a month.
QDate ultimoDiaUtil(int ano, int mes);

// A month's DARF: due on the last business day of the next month.
QDate vencimentoDarf(int ano, int mes);

}  // namespace lumetra::calendario
