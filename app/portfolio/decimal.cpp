#include "portfolio/decimal.h"

#include <algorithm>
#include <boost/multiprecision/cpp_int.hpp>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace lumetra {

namespace {

using Bruto = Montante::Bruto;
using BrutoSemSinal = Montante::BrutoSemSinal;
using Largo = boost::multiprecision::int256_t;

Largo largo(Bruto b) {
    // int256_t has no constructor from __int128: build it from the two halves.
    const bool negativo = b < 0;
    const BrutoSemSinal m =
        negativo ? -static_cast<BrutoSemSinal>(b) : static_cast<BrutoSemSinal>(b);
    Largo r = static_cast<unsigned long long>(m >> 64);
    r <<= 64;
    r += static_cast<unsigned long long>(m & 0xFFFFFFFFFFFFFFFFull);
    return negativo ? -r : r;
}

Bruto estreito(const Largo& l) {
    const bool negativo = l < 0;
    const Largo m = negativo ? Largo(-l) : l;
    const auto alto = static_cast<unsigned long long>(m >> 64);
    const auto baixo = static_cast<unsigned long long>(m & Largo(0xFFFFFFFFFFFFFFFFull));
    const BrutoSemSinal u = (static_cast<BrutoSemSinal>(alto) << 64) | baixo;
    return negativo ? -static_cast<Bruto>(u) : static_cast<Bruto>(u);
}

// a × b ÷ c, halves away from zero.
Bruto multiplicarDividir(Bruto a, Bruto b, Bruto c) {
    Largo n = largo(a) * largo(b);
    Largo d = largo(c);
    if (d < 0) {
        n = -n;
        d = -d;
    }
    const bool negativo = n < 0;
    if (negativo) n = -n;
    Largo q = n / d;
    if ((n % d) * 2 >= d) ++q;
    return estreito(negativo ? Largo(-q) : q);
}

// n ÷ d for d > 0, halves away from zero.
Bruto dividirArredondado(Bruto n, Bruto d) {
    const bool negativo = n < 0;
    const Bruto m = negativo ? -n : n;
    Bruto q = m / d;
    if ((m % d) * 2 >= d) ++q;
    return negativo ? -q : q;
}

QString textoDe(Bruto valor, Bruto escala, int casas, bool aparar) {
    const bool negativo = valor < 0;
    BrutoSemSinal m =
        negativo ? -static_cast<BrutoSemSinal>(valor) : static_cast<BrutoSemSinal>(valor);
    const auto escalaU = static_cast<BrutoSemSinal>(escala);
    BrutoSemSinal inteira = m / escalaU;
    BrutoSemSinal fracao = m % escalaU;
    std::string digitos;
    do {
        digitos.insert(digitos.begin(), static_cast<char>('0' + static_cast<int>(inteira % 10)));
        inteira /= 10;
    } while (inteira != 0);
    std::string frac(static_cast<size_t>(casas), '0');
    for (int i = casas - 1; i >= 0; --i) {
        frac[static_cast<size_t>(i)] = static_cast<char>('0' + static_cast<int>(fracao % 10));
        fracao /= 10;
    }
    if (aparar) {
        while (!frac.empty() && frac.back() == '0') frac.pop_back();
    }
    std::string r = (negativo && m != 0) ? "-" : "";
    r += digitos;
    if (!frac.empty()) r += "." + frac;
    return QString::fromLatin1(r.data(), static_cast<qsizetype>(r.size()));
}

// Digits with an optional point or comma and at most `casas` decimals (more are rounded, halves
// away from zero, when `arredondar`), blanks around, optional sign; the count of 10^-casas.
std::optional<Bruto> lerFixo(QStringView texto, int casas, bool arredondar, Bruto limite) {
    const QStringView t = texto.trimmed();
    qsizetype i = 0;
    bool negativo = false;
    if (i < t.size() && (t[i] == u'-' || t[i] == u'+')) {
        negativo = t[i] == u'-';
        ++i;
    }
    Bruto escala = 1;
    for (int k = 0; k < casas; ++k) escala *= 10;
    Bruto inteira = 0;
    int digitosInteiros = 0;
    for (; i < t.size() && t[i].isDigit() && t[i].unicode() < 128; ++i) {
        inteira = inteira * 10 + (t[i].unicode() - u'0');
        if (inteira > limite / escala) return std::nullopt;
        ++digitosInteiros;
    }
    Bruto fracao = 0;
    int digitosFracao = 0;
    bool arredondaParaCima = false;
    if (i < t.size() && (t[i] == u'.' || t[i] == u',')) {
        ++i;
        for (; i < t.size() && t[i].isDigit() && t[i].unicode() < 128; ++i) {
            const int d = t[i].unicode() - u'0';
            if (digitosFracao < casas) {
                fracao = fracao * 10 + d;
            } else if (!arredondar) {
                return std::nullopt;
            } else if (digitosFracao == casas) {
                arredondaParaCima = d >= 5;
            }
            ++digitosFracao;
        }
    }
    if (i != t.size() || digitosInteiros + digitosFracao == 0) return std::nullopt;
    for (int k = std::min(digitosFracao, casas); k < casas; ++k) fracao *= 10;
    Bruto valor = inteira * escala + fracao + (arredondaParaCima ? 1 : 0);
    if (valor > limite) return std::nullopt;
    return negativo ? -valor : valor;
}

}  // namespace

std::optional<Decimal> Decimal::ler(QStringView texto) {
    const auto b = lerFixo(texto, kCasas, false, std::numeric_limits<qint64>::max());
    if (!b) return std::nullopt;
    return Decimal(static_cast<qint64>(*b));
}

std::optional<Decimal> Decimal::deReal(double x) {
    if (!std::isfinite(x)) return std::nullopt;
    // The shortest text that reads back as x, then rounded at 8 decimals.
    char buf[400];
    const auto r = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::fixed);
    if (r.ec != std::errc()) return std::nullopt;
    const auto b = lerFixo(QString::fromLatin1(buf, r.ptr - buf), kCasas, true,
                           std::numeric_limits<qint64>::max());
    if (!b) return std::nullopt;
    return Decimal(static_cast<qint64>(*b));
}

double Decimal::paraReal() const {
    return texto().toDouble();
}

QString Decimal::texto() const {
    return textoDe(_u, kEscala, kCasas, true);
}

Decimal Decimal::proporcaoTruncada(qint64 num, qint64 den) const {
    const Bruto r = static_cast<Bruto>(_u) * num / den;
    return Decimal(static_cast<qint64>(r));
}

Montante Montante::proporcao(Decimal num, Decimal den) const {
    return Montante(multiplicarDividir(_b, num.unidades(), den.unidades()));
}

Montante Montante::proporcao(qint64 num, qint64 den) const {
    return Montante(multiplicarDividir(_b, num, den));
}

Montante Montante::porUnidade(Decimal q) const {
    return Montante(multiplicarDividir(_b, Decimal::kEscala, q.unidades()));
}

qint64 Montante::centavos() const {
    return static_cast<qint64>(dividirArredondado(_b, kEscala / 100));
}

double Montante::paraReal() const {
    // Through the exact text: the nearest double, as the value would read from a file.
    return texto().toDouble();
}

QString Montante::texto() const {
    return textoDe(_b, kEscala, kCasas, true);
}

QString Montante::textoFixo(int casas) const {
    casas = std::clamp(casas, 0, kCasas);
    Bruto passo = 1;
    for (int k = casas; k < kCasas; ++k) passo *= 10;
    const Bruto arredondado = dividirArredondado(_b, passo);
    return textoDe(arredondado, kEscala / passo, casas, false);
}

std::optional<Montante> Montante::ler(QStringView texto) {
    // Half the range: the whole part times the scale, plus the fraction, cannot overflow.
    const Bruto limite = std::numeric_limits<Bruto>::max() / 2;
    const auto b = lerFixo(texto, kCasas, false, limite);
    if (!b) return std::nullopt;
    return Montante(*b);
}

}  // namespace lumetra
