#include "portfolio/decimal.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace lumetra {

namespace {

using Bruto = Montante::Bruto;
using BrutoSemSinal = Montante::BrutoSemSinal;

// a × b ÷ c, halves away from zero. The product of two 128-bit values may need 256 bits: it is
// kept as two unsigned halves and divided by shifting and subtracting. Both of our compilers
// (GCC for Linux and mingw-w64) have __int128; a wide-integer library would be one more thing
// for the Windows build to carry for this one division.
struct Largo {
    BrutoSemSinal alto = 0;
    BrutoSemSinal baixo = 0;
};

Largo multiplicar(BrutoSemSinal a, BrutoSemSinal b) {
    constexpr BrutoSemSinal kMascara = 0xFFFFFFFFFFFFFFFFull;
    const BrutoSemSinal a0 = a & kMascara, a1 = a >> 64, b0 = b & kMascara, b1 = b >> 64;
    const BrutoSemSinal p00 = a0 * b0, p01 = a0 * b1, p10 = a1 * b0, p11 = a1 * b1;
    const BrutoSemSinal meio = (p00 >> 64) + (p01 & kMascara) + (p10 & kMascara);
    Largo r;
    r.baixo = (meio << 64) | (p00 & kMascara);
    r.alto = p11 + (p01 >> 64) + (p10 >> 64) + (meio >> 64);
    return r;
}

// n ÷ d (d > 0, the quotient fitting 128 bits), with the remainder.
BrutoSemSinal dividir(Largo n, BrutoSemSinal d, BrutoSemSinal& resto) {
    BrutoSemSinal q = 0;
    BrutoSemSinal r = 0;
    for (int i = 255; i >= 0; --i) {
        const bool estouro = (r >> 127) != 0;
        r <<= 1;
        const BrutoSemSinal bit = i >= 128 ? (n.alto >> (i - 128)) & 1 : (n.baixo >> i) & 1;
        r |= bit;
        q <<= 1;
        if (estouro || r >= d) {
            r -= d;
            q |= 1;
        }
    }
    resto = r;
    return q;
}

Bruto multiplicarDividir(Bruto a, Bruto b, Bruto c) {
    const bool negativo = ((a < 0) != (b < 0)) != (c < 0);
    const auto abs = [](Bruto x) {
        return x < 0 ? -static_cast<BrutoSemSinal>(x) : static_cast<BrutoSemSinal>(x);
    };
    const BrutoSemSinal ua = abs(a), ub = abs(b), uc = abs(c);
    BrutoSemSinal q = 0, resto = 0;
    BrutoSemSinal produto = 0;
    if (!__builtin_mul_overflow(ua, ub, &produto)) {
        // The usual case: the product fits 128 bits.
        q = produto / uc;
        resto = produto % uc;
    } else {
        q = dividir(multiplicar(ua, ub), uc, resto);
    }
    // Halves away from zero: the remainder against half the divisor, without overflowing.
    if (resto >= uc - resto) ++q;
    return negativo ? -static_cast<Bruto>(q) : static_cast<Bruto>(q);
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
