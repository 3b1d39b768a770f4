#pragma once

#include <QDate>
#include <map>
#include <optional>

#include "portfolio/decimal.h"

// The central bank's closing dollar rates (PTAX) by day, and the rule that gives a date its rate.
namespace lumetra::imposto {

struct CotacaoPtax {
    Decimal compra;  // what a bank pays for a dollar
    Decimal venda;   // what a bank asks for a dollar
    bool operator==(const CotacaoPtax&) const = default;
};

// How far back a day without a rate (weekend, holiday) looks for the last published one.
inline constexpr int kDiasAtrasPtax = 10;

class TabelaPtax {
  public:
    void definir(const QDate& dia, CotacaoPtax cotacao) { _dias[dia] = cotacao; }
    void juntar(const TabelaPtax& outra) {
        for (const auto& [d, c] : outra._dias) _dias[d] = c;
    }
    bool vazia() const { return _dias.empty(); }
    const std::map<QDate, CotacaoPtax>& dias() const { return _dias; }

    // The rate of `dia`, or of the last earlier day with one up to kDiasAtrasPtax days back (the
    // tenth included); nullopt when none.
    std::optional<CotacaoPtax> naData(const QDate& dia) const {
        auto it = _dias.upper_bound(dia);
        if (it == _dias.begin()) return std::nullopt;
        --it;
        if (it->first.daysTo(dia) > kDiasAtrasPtax) return std::nullopt;
        return it->second;
    }

  private:
    std::map<QDate, CotacaoPtax> _dias;
};

}  // namespace lumetra::imposto
