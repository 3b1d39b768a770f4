/*
 * Reads an asset class from the digits that end a ticker, unless the person's own choice overrides
 * it. Suffixes are stripped before the digits are read.
 */
#include "tax/classe_ticker.h"

namespace lumetra {

QString codigoBase(const QString& ticker) {
    QString codigo = ticker.trimmed().toUpper();
    if (codigo.endsWith(QLatin1String(".SA"))) codigo.chop(3);
    // The digit before the F is required, so PETR4F becomes PETR4 while a code of letters ending
    // in F stays whole.
    if (codigo.size() > 1 && codigo.endsWith(QLatin1Char('F')) &&
        codigo.at(codigo.size() - 2).isDigit())
        codigo.chop(1);
    return codigo;
}

std::optional<ClasseAtivo> classePeloCodigo(const QString& ticker) {
    const QString codigo = codigoBase(ticker);
    qsizetype i = codigo.size();
    while (i > 0 && codigo.at(i - 1).isDigit()) --i;
    // Refuses codes that are all digits, have no final digits or have more than two of them.
    if (i == 0 || i == codigo.size() || codigo.size() - i > 2) return std::nullopt;
    const int n = codigo.mid(i).toInt();
    if (n >= 3 && n <= 8) return ClasseAtivo::Acao;
    if (n == 11) return ClasseAtivo::UnitEtf;
    if (n >= 31 && n <= 39) return ClasseAtivo::Bdr;
    return std::nullopt;
}

ClasseDefinida classeDoTicker(const QString& ticker, const AjustesImposto& ajustes) {
    // The choice is looked up by the ticker exactly as passed, not by its base code.
    if (const auto it = ajustes.classes.constFind(ticker); it != ajustes.classes.cend())
        return {*it, false};
    const auto pelo = classePeloCodigo(ticker);
    if (!pelo) return {ClasseAtivo::UnitEtf, true};
    return {*pelo, *pelo == ClasseAtivo::UnitEtf};
}

QString textoClasse(ClasseAtivo classe) {
    switch (classe) {
        case ClasseAtivo::Acao:
            return QStringLiteral("Ação");
        case ClasseAtivo::UnitEtf:
            return QStringLiteral("Unit/ETF");
        case ClasseAtivo::Bdr:
            return QStringLiteral("BDR");
        case ClasseAtivo::Fii:
            return QStringLiteral("FII");
    }
    return {};
}

}  // namespace lumetra
