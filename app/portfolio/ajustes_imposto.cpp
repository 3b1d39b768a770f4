/*
 * Converts the tax settings to and from the JSON kept in the journal. Class names go through one
 * table in both directions, and losses travel as decimal text, so no amount passes through a
 * double. Reading is strict about content but lenient about absence: a missing or null field takes
 * its empty value, while a wrong one throws and no partly filled result is returned.
 */
#include "portfolio/ajustes_imposto.h"

#include <array>
#include <utility>

#include "portfolio/campos_json.h"

namespace lumetra {

namespace {

using Json = nlohmann::ordered_json;
using campos_json::RegistroIlegivel;

// Both lookups walk this table, so a new class needs a row here: without one it would be stored as
// an empty name, which classeDeNome does not accept on reading.
constexpr std::array<std::pair<ClasseAtivo, const char*>, 4> kNomes{{
    {ClasseAtivo::Acao, "ACAO"},
    {ClasseAtivo::UnitEtf, "UNIT_ETF"},
    {ClasseAtivo::Bdr, "BDR"},
    {ClasseAtivo::Fii, "FII"},
}};

// Absent or null means zero loss. A JSON number is refused even when its value would be valid, and
// so is a negative text such as "-10".
Decimal lerPrejuizo(const Json& j, const char* chave) {
    const auto it = j.find(chave);
    if (it == j.end() || it->is_null()) return Decimal();
    if (!it->is_string()) throw RegistroIlegivel(std::string("o campo ") + chave + " não é texto");
    const auto d = Decimal::ler(QString::fromStdString(it->get<std::string>()));
    if (!d || d->negativo())
        throw RegistroIlegivel(std::string("o campo ") + chave + " não é um prejuízo válido");
    return *d;
}

}  // namespace

QString nomeClasse(ClasseAtivo classe) {
    for (const auto& [c, nome] : kNomes)
        if (c == classe) return QString::fromLatin1(nome);
    return {};
}

std::optional<ClasseAtivo> classeDeNome(const QString& nome) {
    for (const auto& [c, n] : kNomes)
        if (nome == QLatin1String(n)) return c;
    return std::nullopt;
}

Json AjustesImposto::toJson() const {
    Json j = Json::object();
    Json c = Json::object();
    // QMap iterates in key order and ordered_json keeps insertion order, so equal settings give
    // the same output.
    for (auto it = classes.cbegin(); it != classes.cend(); ++it)
        c[it.key().toStdString()] = nomeClasse(it.value()).toStdString();
    j["classes"] = c;
    j["prejuizoComum"] = prejuizoComum.texto().toStdString();
    j["prejuizoDayTrade"] = prejuizoDayTrade.texto().toStdString();
    j["prejuizoFii"] = prejuizoFii.texto().toStdString();
    j["prejuizoExterior"] = prejuizoExterior.texto().toStdString();
    return j;
}

AjustesImposto AjustesImposto::fromJson(const Json& j) {
    // Comes first because find on a non-object just gives end(), and an array would then read as
    // empty settings.
    campos_json::exigirObjeto(j);
    AjustesImposto a;
    if (const auto it = j.find("classes"); it != j.end() && !it->is_null()) {
        if (!it->is_object()) throw RegistroIlegivel("o campo classes não é um objeto");
        for (const auto& [ticker, valor] : it->items()) {
            // A value that is not a string and an unknown name both end as nullopt, so one check
            // refuses either.
            const auto classe =
                valor.is_string() ? classeDeNome(QString::fromStdString(valor.get<std::string>()))
                                  : std::nullopt;
            if (!classe) throw RegistroIlegivel("classe desconhecida de " + ticker);
            a.classes.insert(QString::fromStdString(ticker), *classe);
        }
    }
    a.prejuizoComum = lerPrejuizo(j, "prejuizoComum");
    a.prejuizoDayTrade = lerPrejuizo(j, "prejuizoDayTrade");
    a.prejuizoFii = lerPrejuizo(j, "prejuizoFii");
    a.prejuizoExterior = lerPrejuizo(j, "prejuizoExterior");
    return a;
}

}  // namespace lumetra
