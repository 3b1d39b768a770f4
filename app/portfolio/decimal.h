#pragma once

#include <QString>
#include <QStringView>
#include <QtGlobal>
#include <compare>
#include <optional>

// Exact numbers of the journal's ledger. No binary floating point holds a quantity, a price, a
// cost or a result: a real only comes out of these types for drawing and for figures against a
// live quote.
namespace lumetra {

// A number as the person typed it or a file wrote it: quantities, unit prices, costs. A count of
// 10⁻⁸ in 64 bits (up to about 92 billion), so fractional US shares (8 decimals) and any price a
// broker writes are held exactly.
class Decimal {
  public:
    static constexpr qint64 kEscala = 100'000'000;
    static constexpr int kCasas = 8;

    constexpr Decimal() = default;
    static constexpr Decimal deUnidades(qint64 unidades) { return Decimal(unidades); }
    static constexpr Decimal inteiro(qint64 n) { return Decimal(n * kEscala); }

    // "1234.5", "-0,25", " 7 ": an optional sign, digits, an optional point or comma and at most
    // 8 decimals, blanks around. No grouping, no exponent. nullopt for anything else, or beyond
    // the range.
    static std::optional<Decimal> ler(QStringView texto);
    // A stored real (the journal's older records) at its shortest decimal form, rounded at 8
    // decimals, halves away from zero. nullopt when not finite or beyond the range.
    static std::optional<Decimal> deReal(double x);

    constexpr qint64 unidades() const { return _u; }
    // The nearest double (for drawing and for figures against a live quote).
    double paraReal() const;
    // The shortest exact text with a point: "36.92", "100", "-0.5".
    QString texto() const;

    constexpr bool ehInteiro() const { return _u % kEscala == 0; }
    constexpr bool ehZero() const { return _u == 0; }
    constexpr bool positivo() const { return _u > 0; }
    constexpr bool negativo() const { return _u < 0; }
    // The whole part, towards zero.
    constexpr Decimal parteInteira() const { return Decimal(_u / kEscala * kEscala); }

    // this × num ÷ den, rounded towards zero at 8 decimals (a split's new quantity: the fraction
    // beyond the eighth decimal is not a share anyone can hold). den > 0.
    Decimal proporcaoTruncada(qint64 num, qint64 den) const;

    constexpr Decimal operator+(Decimal o) const { return Decimal(_u + o._u); }
    constexpr Decimal operator-(Decimal o) const { return Decimal(_u - o._u); }
    constexpr Decimal operator-() const { return Decimal(-_u); }
    Decimal& operator+=(Decimal o) {
        _u += o._u;
        return *this;
    }
    Decimal& operator-=(Decimal o) {
        _u -= o._u;
        return *this;
    }
    constexpr auto operator<=>(const Decimal&) const = default;

  private:
    constexpr explicit Decimal(qint64 u) : _u(u) {}
    qint64 _u = 0;
};

// Money as it is worked out: an exact count of 10⁻¹⁶ in 128 bits, so that a quantity times a
// price (two Decimals) is exact and sums never round. Only divisions round (the cost of part of a
// holding, the average, a share of a fill's costs), at 10⁻¹⁶, halves away from zero; amounts are
// rounded to the cent only where they are shown or where a rule says so.
class Montante {
  public:
    __extension__ typedef __int128 Bruto;
    __extension__ typedef unsigned __int128 BrutoSemSinal;
    static constexpr Bruto kEscala = static_cast<Bruto>(Decimal::kEscala) * Decimal::kEscala;
    static constexpr int kCasas = 16;

    constexpr Montante() = default;
    static constexpr Montante deBruto(Bruto b) { return Montante(b); }
    static constexpr Montante de(Decimal d) {
        return Montante(static_cast<Bruto>(d.unidades()) * Decimal::kEscala);
    }
    static constexpr Montante deCentavos(qint64 c) { return Montante(c * (kEscala / 100)); }
    // a × b, exact.
    static constexpr Montante produto(Decimal a, Decimal b) {
        return Montante(static_cast<Bruto>(a.unidades()) * b.unidades());
    }

    // this × num ÷ den, halves away from zero; the intermediate is 256 bits wide, so no
    // realistic figure overflows. den ≠ 0.
    Montante proporcao(Decimal num, Decimal den) const;
    Montante proporcao(qint64 num, qint64 den) const;
    // this ÷ q (an average per share). q ≠ 0.
    Montante porUnidade(Decimal q) const;

    // Rounded to the cent, halves away from zero.
    qint64 centavos() const;
    Montante arredondadoCentavos() const { return deCentavos(centavos()); }

    constexpr Bruto bruto() const { return _b; }
    double paraReal() const;
    // The exact text, point, shortest: "339", "-12.5", "0.0000000000000001".
    QString texto() const;
    // `casas` decimals (0 to 16), halves away from zero, point, no grouping, leading minus;
    // a value that rounds to zero shows no minus.
    QString textoFixo(int casas) const;
    // What texto() writes (at most 16 decimals). nullopt for anything else.
    static std::optional<Montante> ler(QStringView texto);

    constexpr bool ehZero() const { return _b == 0; }
    constexpr bool positivo() const { return _b > 0; }
    constexpr bool negativo() const { return _b < 0; }

    constexpr Montante operator+(Montante o) const { return Montante(_b + o._b); }
    constexpr Montante operator-(Montante o) const { return Montante(_b - o._b); }
    constexpr Montante operator-() const { return Montante(-_b); }
    Montante& operator+=(Montante o) {
        _b += o._b;
        return *this;
    }
    Montante& operator-=(Montante o) {
        _b -= o._b;
        return *this;
    }
    constexpr auto operator<=>(const Montante&) const = default;

  private:
    constexpr explicit Montante(Bruto b) : _b(b) {}
    Bruto _b = 0;
};

constexpr Montante max(Montante a, Montante b) {
    return a < b ? b : a;
}
constexpr Montante min(Montante a, Montante b) {
    return a < b ? a : b;
}

}  // namespace lumetra
