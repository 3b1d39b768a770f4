/*
 * Converts a ledger line to and from its stored JSON and compares two lines as trades. Both
 * directions share one table of type names, and exact decimals travel as text so that no binary
 * rounding gets in. Reading is strict: an absent optional number stays absent, but a value of the
 * wrong kind throws RegistroIlegivel, so no half-read line is returned.
 */
#include "portfolio/lancamento.h"

#include <array>
#include <utility>

#include "portfolio/campos_json.h"

namespace lumetra {

namespace {

using Json = nlohmann::ordered_json;
using campos_json::RegistroIlegivel;

// These texts are stored in journals: changing one makes the lines already saved under it fail in
// fromJson. A new type needs a row here, or nomeTipo returns an empty text that cannot be read
// back.
constexpr std::array<std::pair<TipoLancamento, const char*>, 6> kNomes{{
    {TipoLancamento::Compra, "COMPRA"},
    {TipoLancamento::Venda, "VENDA"},
    {TipoLancamento::Desdobramento, "DESDOBRAMENTO"},
    {TipoLancamento::Grupamento, "GRUPAMENTO"},
    {TipoLancamento::Bonificacao, "BONIFICACAO"},
    {TipoLancamento::Dividendo, "DIVIDENDO"},
}};

Json decimalJson(const std::optional<Decimal>& d) {
    return d ? Json(d->texto().toStdString()) : Json(nullptr);
}

// Absent and null both give nullopt, which keeps "unknown" apart from a known "0". A JSON number
// is refused even when it looks right, because it may already have been rounded to a double.
std::optional<Decimal> lerDecimal(const Json& j, const char* chave) {
    const auto it = j.find(chave);
    if (it == j.end() || it->is_null()) return std::nullopt;
    if (!it->is_string()) throw RegistroIlegivel(std::string("o campo ") + chave + " não é texto");
    auto d = Decimal::ler(QString::fromStdString(it->get<std::string>()));
    if (!d) throw RegistroIlegivel(std::string("o campo ") + chave + " não é um número exato");
    return d;
}

// Absent or null reads as 0, the same value the struct's integer fields start with. A real such as
// 2.0 is refused.
qint64 lerInteiro(const Json& j, const char* chave) {
    const auto it = j.find(chave);
    if (it == j.end() || it->is_null()) return 0;
    if (!it->is_number_integer())
        throw RegistroIlegivel(std::string("o campo ") + chave + " não é um inteiro");
    return it->get<qint64>();
}

}  // namespace

QString nomeTipo(TipoLancamento tipo) {
    for (const auto& [t, nome] : kNomes)
        if (t == tipo) return QString::fromLatin1(nome);
    return {};
}

// The match is exact, case included: "compra" gives nullopt.
std::optional<TipoLancamento> tipoDeNome(const QString& nome) {
    for (const auto& [t, n] : kNomes)
        if (nome == QLatin1String(n)) return t;
    return std::nullopt;
}

// A field added to Lancamento must be added here and in toJson too, as the import recognises
// repeated rows by the dumped JSON with `id` and `posicao` zeroed. A field missing from either
// would let two different trades count as the same.
bool Lancamento::mesmoNegocio(const Lancamento& o) const {
    return ticker == o.ticker && tipo == o.tipo && data == o.data && quantidade == o.quantidade &&
           preco == o.preco && custos == o.custos && impostoRetido == o.impostoRetido &&
           corretora == o.corretora && fatorNovas == o.fatorNovas &&
           fatorAntigas == o.fatorAntigas && observacao == o.observacao;
}

Json Lancamento::toJson() const {
    // The ordered object keeps the keys in the order assigned below, so equal lines dump to equal
    // text.
    Json j = Json::object();
    j["id"] = id;
    j["posicao"] = posicao;
    j["ticker"] = ticker.toStdString();
    j["tipo"] = nomeTipo(tipo).toStdString();
    j["data"] = data ? Json(data->toString(Qt::ISODate).toStdString()) : Json(nullptr);
    j["quantidade"] = decimalJson(quantidade);
    j["preco"] = decimalJson(preco);
    j["custos"] = decimalJson(custos);
    j["impostoRetido"] = decimalJson(impostoRetido);
    j["corretora"] = corretora.toStdString();
    j["fatorNovas"] = fatorNovas;
    j["fatorAntigas"] = fatorAntigas;
    j["observacao"] = observacao.toStdString();
    return j;
}

Lancamento Lancamento::fromJson(const Json& j) {
    campos_json::exigirObjeto(j);
    Lancamento l;
    l.id = lerInteiro(j, "id");
    l.posicao = lerInteiro(j, "posicao");
    l.ticker = campos_json::texto(j, "ticker");
    const auto tipo = tipoDeNome(campos_json::texto(j, "tipo"));
    if (!tipo) throw RegistroIlegivel("tipo de lançamento desconhecido");
    l.tipo = *tipo;
    const QString data = campos_json::texto(j, "data");
    // Empty text leaves the date unknown; text that is present but is no valid date, such as
    // 2024-02-30, throws rather than passing as unknown.
    if (!data.isEmpty()) {
        const QDate d = QDate::fromString(data, Qt::ISODate);
        if (!d.isValid()) throw RegistroIlegivel("data de lançamento ilegível");
        l.data = d;
    }
    l.quantidade = lerDecimal(j, "quantidade");
    l.preco = lerDecimal(j, "preco");
    l.custos = lerDecimal(j, "custos");
    l.impostoRetido = lerDecimal(j, "impostoRetido");
    l.corretora = campos_json::texto(j, "corretora");
    l.fatorNovas = lerInteiro(j, "fatorNovas");
    l.fatorAntigas = lerInteiro(j, "fatorAntigas");
    l.observacao = campos_json::texto(j, "observacao");
    return l;
}

}  // namespace lumetra
