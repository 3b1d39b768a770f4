#pragma once

#include <QMap>
#include <QString>
#include <nlohmann/json.hpp>
#include <optional>

#include "portfolio/decimal.h"

namespace lumetra {

// How the monthly tax treats a B3 ticker. Only shares have the monthly exemption; units, ETFs and
// BDRs are taxed like shares without it; real-estate funds have a pool of their own.
enum class ClasseAtivo { Acao, UnitEtf, Bdr, Fii };

// "ACAO", "UNIT_ETF", "BDR", "FII" (as stored); nullopt for any other text.
QString nomeClasse(ClasseAtivo classe);
std::optional<ClasseAtivo> classeDeNome(const QString& nome);

// What the person sets for the tax working out, kept in the journal: the class of a ticker where
// the code's rule is wrong or unsure, and the losses carried from before the journal's first
// month, per pool (zero or above).
struct AjustesImposto {
    // By symbol as the ledger writes it ("KNRI11.SA").
    QMap<QString, ClasseAtivo> classes;
    Decimal prejuizoComum;
    Decimal prejuizoDayTrade;
    Decimal prejuizoFii;
    // The loss on US shares carried into the journal's first year, in reais.
    Decimal prejuizoExterior;

    bool vazio() const { return *this == AjustesImposto{}; }
    // Amounts as exact decimal texts.
    nlohmann::ordered_json toJson() const;
    // Throws campos_json::RegistroIlegivel when a field cannot be read.
    static AjustesImposto fromJson(const nlohmann::ordered_json& j);

    bool operator==(const AjustesImposto&) const = default;
};

}  // namespace lumetra
