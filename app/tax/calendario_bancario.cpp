/*
 * Tells open bank days from closed ones by weekday, by a table of fixed dates and by offsets from
 * a computed Easter. The due date of a month's tax rests on this test, repeated backwards from the
 * end of the following month. Nothing is stored between calls.
 */
#include "tax/calendario_bancario.h"

namespace lumetra::calendario {

QDate pascoa(int ano) {
    const int a = ano % 19;
    const int b = ano / 100;
    const int c = ano % 100;
    const int d = b / 4;
    const int e = b % 4;
    const int f = (b + 8) / 25;
    const int g = (b - f + 1) / 3;
    const int h = (19 * a + b - d - g + 15) % 30;
    const int i = c / 4;
    const int k = c % 4;
    const int l = (32 + 2 * e + 2 * i - h - k) % 7;
    const int m = (a + 11 * h + 22 * l) / 451;
    const int mes = (h + l - 7 * m + 114) / 31;
    const int dia = (h + l - 7 * m + 114) % 31 + 1;
    return QDate(ano, mes, dia);
}

bool diaUtilBancario(const QDate& dia) {
    if (dia.dayOfWeek() >= 6) return false;
    static constexpr int kFixos[][2] = {{1, 1},   {4, 21},  {5, 1},   {9, 7},  {10, 12},
                                        {11, 2},  {11, 15}, {11, 20}, {12, 25}, {12, 31}};
    for (const auto& [mes, d] : kFixos)
        if (dia.month() == mes && dia.day() == d) return false;
    const QDate p = pascoa(dia.year());
    // Carnival Monday and Tuesday, Good Friday, Corpus Christi.
    for (const int deslocamento : {-48, -47, -2, 60})
        if (dia == p.addDays(deslocamento)) return false;
    return true;
}

QDate ultimoDiaUtil(int ano, int mes) {
    // In March 2024, the 31st is Easter Sunday, the 30th a Saturday and the 29th Good Friday, so
    // the loop stops on the 28th.
    QDate dia(ano, mes, QDate(ano, mes, 1).daysInMonth());
    while (!diaUtilBancario(dia)) dia = dia.addDays(-1);
    return dia;
}

QDate vencimentoDarf(int ano, int mes) {
    // Going through a date carries the year: December 2024 gives January 2025.
    const QDate seguinte = QDate(ano, mes, 1).addMonths(1);
    return ultimoDiaUtil(seguinte.year(), seguinte.month());
}

}  // namespace lumetra::calendario
