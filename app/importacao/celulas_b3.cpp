/*
 * Reads spreadsheet cells as text, decimal numbers or dates. Each reader first normalises the
 * spaces, then gives one of three results: a value, an empty optional for a blank or dash cell, or
 * a message quoting the text it could not read. Number cells are parsed in the workbook's own
 * notation with a decimal point and exponent, text cells in the Brazilian one with a decimal
 * comma.
 */
#include "importacao/celulas_b3.h"

#include <QRegularExpression>

namespace lumetra::extrato_b3 {

namespace {

using Celula = planilha::Celula;

QString citado(const QString& t) {
    return QStringLiteral("«%1»").arg(t);
}

// Accepts the hyphen, the en dash and the em dash.
bool ehTraco(const QString& t) {
    return t == QLatin1String("-") || t == QStringLiteral("\u2013") ||
           t == QStringLiteral("\u2014");
}

// A number cell's text ([-]digits[.digits][E[±]digits]) in units of 10⁻⁸, halves away from zero.
std::optional<Decimal> numeroDaPlanilha(const QString& t) {
    // Most cells are plain decimals of a few places: read directly.
    if (!t.contains(QLatin1Char(',')))
        if (const std::optional<Decimal> d = Decimal::ler(t)) return d;
    static const QRegularExpression forma(
        QStringLiteral("^([+-]?)(\\d*)(?:\\.(\\d*))?(?:[eE]([+-]?\\d{1,4}))?$"));
    const QRegularExpressionMatch m = forma.match(t);
    if (!m.hasMatch()) return std::nullopt;
    const QString inteira = m.captured(2);
    const QString fracao = m.captured(3);
    // The pattern lets both digit groups be empty, so a lone point or a bare exponent gets this
    // far and is refused here.
    if (inteira.isEmpty() && fracao.isEmpty()) return std::nullopt;
    // The point is dropped and its place moves into the exponent: 1.5E3 becomes digits 15 with
    // exponent 3 - 1 = 2.
    QString digitos = inteira + fracao;
    // value = digitos × 10^expoente
    int expoente = (m.captured(4).isEmpty() ? 0 : m.captured(4).toInt()) - int(fracao.size());
    while (digitos.size() > 1 && digitos.startsWith(QLatin1Char('0'))) digitos.remove(0, 1);
    // Digits beyond the 38th cannot matter at 8 decimals once the value fits in 64 bits.
    if (digitos.size() > 36) {
        // Each digit cut from the end raises the exponent by one, which keeps the magnitude.
        expoente += int(digitos.size()) - 36;
        digitos.truncate(36);
    }
    using Bruto = Montante::BrutoSemSinal;
    Bruto mantissa = 0;
    for (QChar c : std::as_const(digitos)) mantissa = mantissa * 10 + Bruto(c.unicode() - u'0');
    // Power of ten that turns the mantissa into stored units: 15 with exponent 2 gives 10 at 8
    // decimals, so 1500 is held as 150000000000 units.
    const int escala = expoente + Decimal::kCasas;
    constexpr Bruto kLimite = Bruto(std::numeric_limits<qint64>::max());
    Bruto unidades = 0;
    if (escala >= 0) {
        unidades = mantissa;
        for (int i = 0; i < escala; ++i) {
            // Testing before each multiplication stops a huge exponent early, while the product is
            // still at most ten times the limit.
            if (unidades > kLimite) return std::nullopt;
            unidades *= 10;
        }
    } else if (escala >= -38) {
        Bruto divisor = 1;
        for (int i = 0; i < -escala; ++i) divisor *= 10;
        unidades = mantissa / divisor;
        // Rounds the magnitude half up: 0.000000015 has mantissa 15 and divisor 10, so the
        // quotient 1 with remainder 5 becomes 2 units. Below a scale of -38 this branch is skipped
        // and the result stays 0.
        if ((mantissa % divisor) * 2 >= divisor) ++unidades;
    }
    if (unidades > kLimite) return std::nullopt;
    const qint64 u = static_cast<qint64>(unidades);
    // The sign is applied last, so negative numbers round away from zero like positive ones.
    return Decimal::deUnidades(m.captured(1) == QLatin1String("-") ? -u : u);
}

// "1.234,56", "-0,5", "R$ 36,92", "100".
std::optional<Decimal> numeroBrasileiro(QString t) {
    // Points count only as thousands separators in full groups of three: 1.234 reads as 1234,
    // while 1.5 is refused.
    static const QRegularExpression forma(
        QStringLiteral("^(-?)(\\d{1,3}(?:\\.\\d{3})+|\\d+)(?:,(\\d+))?$"));
    if (t.startsWith(QLatin1String("R$"))) t = t.mid(2).trimmed();
    t.remove(QLatin1Char(' '));
    const QRegularExpressionMatch m = forma.match(t);
    if (!m.hasMatch()) return std::nullopt;
    // Rewrites the number with a decimal point for the decimal reader: 1.234,56 becomes 1234.56.
    QString exato = m.captured(1) + m.captured(2).remove(QLatin1Char('.'));
    if (!m.captured(3).isEmpty()) exato += QLatin1Char('.') + m.captured(3);
    return Decimal::ler(exato);
}

}  // namespace

QString texto(const Celula& celula) {
    return celula.texto.simplified();
}

Valor<std::optional<Decimal>> numero(const Celula& celula) {
    const QString t = texto(celula);
    // A blank or a dash is a successful read without a value, which callers can tell apart from a
    // refusal.
    if (celula.vazia() || t.isEmpty() || ehTraco(t)) return std::optional<Decimal>();
    const std::optional<Decimal> d =
        celula.tipo == Celula::Tipo::Numero ? numeroDaPlanilha(t) : numeroBrasileiro(t);
    if (!d) return QStringLiteral("%1 não é um número").arg(citado(t));
    return d;
}

Valor<std::optional<QDate>> data(const Celula& celula, bool datas1904) {
    const QString t = texto(celula);
    if (celula.vazia() || t.isEmpty() || ehTraco(t)) return std::optional<QDate>();
    const QString recusa = QStringLiteral("%1 não é uma data").arg(citado(t));
    if (celula.tipo == Celula::Tipo::Numero) {
        const std::optional<Decimal> dias = numeroDaPlanilha(t);
        // Day 1 is 1900-01-01 (or 1904-01-02); beyond 2958465 is past the year 9999.
        if (!dias || !dias->positivo() || dias->unidades() / Decimal::kEscala > 2958465)
            return recusa;
        // The whole part of the number counts days from the base, and the fraction, a time of day,
        // is dropped: 45292.75 on the 1899 base gives 2024-01-01.
        const QDate base = datas1904 ? QDate(1904, 1, 1) : QDate(1899, 12, 30);
        return std::optional<QDate>(base.addDays(dias->unidades() / Decimal::kEscala));
    }
    // The usual dd/MM/yyyy, read directly.
    if (t.size() == 10 && t[2] == u'/' && t[5] == u'/') {
        bool ok[3];
        const QDate d(QStringView(t).sliced(6, 4).toInt(&ok[0]),
                      QStringView(t).sliced(3, 2).toInt(&ok[1]),
                      QStringView(t).sliced(0, 2).toInt(&ok[2]));
        // A failed direct read is not yet a refusal; the general formats below still get their
        // turn.
        if (ok[0] && ok[1] && ok[2] && d.isValid()) return std::optional<QDate>(d);
    }
    // A workbook's date-time cell written as text keeps its time after a space or a "T".
    static const QRegularExpression hora(QStringLiteral("[ T].*$"));
    const QString dia = QString(t).remove(hora);
    for (const QString& formato : {QStringLiteral("dd/MM/yyyy"), QStringLiteral("yyyy-MM-dd")}) {
        const QDate d = QDate::fromString(dia, formato);
        if (d.isValid()) return std::optional<QDate>(d);
    }
    return recusa;
}

QString textoData(const QDate& d) {
    return d.toString(QStringLiteral("dd/MM/yyyy"));
}

}  // namespace lumetra::extrato_b3
