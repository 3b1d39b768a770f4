/*
 * Turns typed or imported ticker text into one symbol form and reads market, currency and display
 * code back out of it. The readers all decide through _isB3, which is case-sensitive, so they
 * expect a symbol that has already been normalised. The two normalisers trim and capitalise first,
 * and the one for traded codes ends in the general one, so both give the same form.
 */
#include "platform/ticker.h"

#include <QRegularExpression>

namespace lumetra {

bool _isB3(const QString& simbolo) {
    return simbolo.endsWith(QLatin1String(".SA"), Qt::CaseSensitive);
}

QString _moeda(const QString& simbolo) {
    return _isB3(simbolo) ? QStringLiteral("R$") : QStringLiteral("U$");
}

QString tagMercado(const QString& simbolo) {
    return _isB3(simbolo) ? QStringLiteral("B3") : QStringLiteral("EUA");
}

QString codigoSemSufixo(const QString& simbolo) {
    return _isB3(simbolo) ? simbolo.chopped(3) : simbolo;
}

bool ehCodigoB3(const QString& texto) {
    static const QRegularExpression codigo(QStringLiteral("^[A-Z]{4}[0-9]{1,2}$"));
    return codigo.match(texto).hasMatch();
}

QString normalizarTickerGlobal(const QString& texto) {
    const QString t = texto.trimmed().toUpper();
    if (t.isEmpty()) return t;
    if (!t.contains(QLatin1Char('.')) && ehCodigoB3(t)) return t + QStringLiteral(".SA");
    return t;
}

QString normalizarTickerNegociado(const QString& texto) {
    QString t = texto.trimmed().toUpper();
    const bool comSufixo = t.endsWith(QLatin1String(".SA"));
    // The suffix comes off first so that a lot letter becomes the last character: "PETR4F.SA" goes
    // to "PETR4F", "PETR4", then "PETR4.SA".
    if (comSufixo) t.chop(3);
    // The F goes only when a full B3 code is left: "GOLF" stays whole, since "GOL" is not one.
    if (t.endsWith(QLatin1Char('F')) && ehCodigoB3(t.chopped(1))) t.chop(1);
    if (comSufixo) t += QStringLiteral(".SA");
    return normalizarTickerGlobal(t);
}

bool ehCodigoDireto(const QString& texto) {
    const QString t = texto.trimmed().toUpper();
    return t.contains(QLatin1Char('.')) || ehCodigoB3(t);
}

}  // namespace lumetra
