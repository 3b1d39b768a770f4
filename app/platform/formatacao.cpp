#include "platform/formatacao.h"

#include <QLocale>
#include <QRegularExpression>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <string>

namespace lumetra {

namespace {

// Enough fractional digits for the exact decimal expansion of any double (the smallest
// subnormal has 1074), so rounding looks at the stored value, not at a rounded print of it.
constexpr int kDigitosExatos = 1100;

// Adds one unit in the last place of a string of decimal digits.
void somarUm(std::string& digitos) {
    for (auto it = digitos.rbegin(); it != digitos.rend(); ++it) {
        if (*it != '9') {
            ++*it;
            return;
        }
        *it = '0';
    }
    digitos.insert(digitos.begin(), '1');
}

}  // namespace

QString formatarNumero(double valor, int casas) {
    if (std::isnan(valor)) return QStringLiteral("NaN");
    if (std::isinf(valor))
        return valor > 0 ? QStringLiteral("Infinity") : QStringLiteral("-Infinity");
    casas = std::max(casas, 0);

    // to_chars prints the exact binary value in full, with a point whatever the C locale says.
    char exato[kDigitosExatos + 400];
    const auto fim = std::to_chars(exato, exato + sizeof exato, std::fabs(valor),
                                   std::chars_format::fixed, kDigitosExatos)
                         .ptr;
    const std::string texto(exato, fim);
    const std::size_t ponto = texto.find('.');
    const std::string inteiro = texto.substr(0, ponto);
    const std::string fracao = texto.substr(ponto + 1);

    std::string digitos = inteiro + fracao.substr(0, static_cast<std::size_t>(casas));
    // Every digit after the cut is exact, so a 5 there means half or more: away from zero.
    if (static_cast<std::size_t>(casas) < fracao.size() &&
        fracao[static_cast<std::size_t>(casas)] >= '5') {
        somarUm(digitos);
    }

    std::string resultado = digitos.substr(0, digitos.size() - static_cast<std::size_t>(casas));
    if (casas > 0)
        resultado += '.' + digitos.substr(digitos.size() - static_cast<std::size_t>(casas));
    // A value that rounds to zero (and -0.0) shows no minus.
    const bool zero = digitos.find_first_not_of('0') == std::string::npos;
    if (std::signbit(valor) && !zero) resultado.insert(resultado.begin(), '-');
    return QString::fromStdString(resultado);
}

QString formatarMoeda(const QString& prefixo, double valor) {
    return prefixo + QLatin1Char(' ') + formatarNumero(valor, 2);
}

std::optional<double> lerNumeroDigitado(const QString& texto) {
    static const QRegularExpression decimal(
        QStringLiteral("^[+-]?([0-9]+(\\.[0-9]*)?|\\.[0-9]+)([eE][+-]?[0-9]+)?$"));
    const QString limpo = QString(texto).replace(QLatin1Char(','), QLatin1Char('.')).trimmed();
    if (!decimal.match(limpo).hasMatch()) return std::nullopt;
    bool ok = false;
    const double valor = QLocale::c().toDouble(limpo, &ok);
    if (!std::isfinite(valor)) return std::nullopt;
    // Underflow is reported as not ok but still gives the nearest value (zero); keep it.
    if (!ok && valor != 0.0) return std::nullopt;
    return valor;
}

namespace {

QString codificarPercentual(const QByteArray& bytes, const char* livresAlem) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    QString saida;
    saida.reserve(bytes.size() * 3);
    for (const char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        const bool livre = (b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z') ||
                           (b >= '0' && b <= '9') || std::strchr("-_.!~*'()", b) != nullptr ||
                           std::strchr(livresAlem, b) != nullptr;
        if (livre && b != 0) {
            saida += QLatin1Char(c);
        } else {
            saida += QLatin1Char('%');
            saida += QLatin1Char(kHex[b >> 4]);
            saida += QLatin1Char(kHex[b & 0x0F]);
        }
    }
    return saida;
}

}  // namespace

QString codificarComponenteUri(const QString& texto) {
    return codificarPercentual(texto.toUtf8(), "");
}

QString codificarComponenteUri(const QByteArray& bytes) {
    return codificarPercentual(bytes, "");
}

QString codificarSimboloUrl(const QString& simbolo) {
    return codificarPercentual(simbolo.toUtf8(), "^=");
}

QString limitarTexto(QString texto, qsizetype limite) {
    if (texto.size() <= limite) return texto;
    qsizetype corte = limite;
    if (corte > 0 && texto.at(corte - 1).isHighSurrogate()) --corte;
    texto.truncate(corte);
    return texto;
}

QString textoLimitadoUtf8(std::string_view utf8, qsizetype limite) {
    // A character takes at most 4 bytes: a head this long holds `limite` characters.
    const size_t cabeca = std::min(utf8.size(), size_t(std::max<qsizetype>(limite, 0)) * 4);
    return limitarTexto(QString::fromUtf8(utf8.data(), qsizetype(cabeca)), limite);
}

}  // namespace lumetra
