/*
 * Converts scan results between typed structures and JSON, with two readers of different
 * strictness. The answer reader goes from the root to each market and its items; it tolerates bad
 * figures inside an item but fails whole on a container of the wrong type. The stored-form reader
 * refuses the whole block at the first item with an unusable ticker or price. Both use the same
 * readers for the optional records, which drop a bad record without failing the rest. The writers
 * nest the same way: items into a market block, market blocks into the answer.
 */
#include "scan/resposta_varredura.h"

#include <QtGlobal>
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>

#include "platform/formatacao.h"
#include "platform/json_protegido.h"

namespace lumetra {

using nlohmann::json;
using J = nlohmann::ordered_json;

namespace {

// The answer's keys.
constexpr char kAtualizadoEm[] = "atualizado_em";
constexpr char kTotalAnalisado[] = "total_analisado";
constexpr char kAptas[] = "aptas_compra";
constexpr char kObservacao[] = "observacao";
constexpr char kTicker[] = "ticker";
constexpr char kAtual[] = "atual";
constexpr char kComprarEm[] = "comprar_em";
constexpr char kVariacaoDia[] = "variacao_dia";
constexpr char kHistorico[] = "historico";
constexpr char kOperacoes[] = "operacoes";
constexpr char kAcertoPct[] = "acerto_pct";
constexpr char kResultadoMedioPct[] = "resultado_medio_pct";
constexpr char kPublicados[] = "publicados";
constexpr char kDesde[] = "desde";

// The value of `chave` in `objeto`, or null when it is missing.
template <class Json>
const Json& campo(const Json& objeto, const char* chave) {
    // The static null outlives the call, so the returned reference stays valid; a local one would
    // dangle. Callers can test a missing key and an explicit null in the same way.
    static const Json nulo;
    auto it = objeto.find(chave);
    return it == objeto.end() ? nulo : *it;
}

// Texts of values that are not texts: the JSON form, never throwing on bad encodings. Cut to
// the length a screen shows.
QString textoJson(const json& valor) {
    // Strings bypass dump, which would wrap them in quotes; the number 12 becomes the text 12.
    if (valor.is_string()) return textoLimitadoUtf8(valor.get_ref<const json::string_t&>());
    return textoLimitadoUtf8(valor.dump(-1, ' ', false, json::error_handler_t::replace));
}

// Integer part of a number, limited to int: the total is a count, and a huge or negative value
// must not become undefined behaviour in the conversion.
template <class Json>
int parteInteira(const Json& numero) {
    // The unsigned test must come first: is_number_integer is also true for unsigned values, and
    // one above the int64 range could wrap to a negative number before the clamp.
    if (numero.is_number_unsigned()) {
        const auto v = numero.template get<std::uint64_t>();
        return v > static_cast<std::uint64_t>(INT_MAX) ? INT_MAX : static_cast<int>(v);
    }
    if (numero.is_number_integer()) {
        const auto v = numero.template get<std::int64_t>();
        return static_cast<int>(std::clamp<std::int64_t>(v, INT_MIN, INT_MAX));
    }
    // Cuts toward zero: 12.9 gives 12 and -3.7 gives -3. The limits are compared as doubles before
    // the cast, and infinities end at one of them.
    const double v = std::trunc(numero.template get<double>());
    if (std::isnan(v)) return 0;
    if (v >= static_cast<double>(INT_MAX)) return INT_MAX;
    if (v <= static_cast<double>(INT_MIN)) return INT_MIN;
    return static_cast<int>(v);
}

// Missing, null, non-numeric and non-finite values all give nullopt, so a result that is set is a
// finite number.
template <class Json>
std::optional<double> numeroOuNada(const Json& objeto, const char* chave) {
    const Json& valor = campo(objeto, chave);
    if (!valor.is_number()) return std::nullopt;
    const double v = valor.template get<double>();
    return std::isfinite(v) ? std::optional<double>(v) : std::nullopt;
}

// A record's object; nothing when it is not an object with a count. The figures are extras
// that only decorate the lists: a value of another kind leaves that figure unknown.
template <class Json>
std::optional<ResumoSinal> lerResumoSinal(const Json& valor) {
    if (!valor.is_object()) return std::nullopt;
    const Json& operacoes = campo(valor, kOperacoes);
    if (!operacoes.is_number()) return std::nullopt;
    ResumoSinal r;
    // A negative count becomes 0 instead of discarding the record: -4 reads as 0 trades.
    r.operacoes = std::max(parteInteira(operacoes), 0);
    r.acertoPct = numeroOuNada(valor, kAcertoPct);
    r.resultadoMedioPct = numeroOuNada(valor, kResultadoMedioPct);
    return r;
}

// The start text and the count are both required, while an unreadable hit rate only leaves
// acertoPct unset. The start is limited in length, but its date format is not checked.
template <class Json>
std::optional<RegistroPublicados> lerRegistroPublicados(const Json& valor) {
    if (!valor.is_object()) return std::nullopt;
    const Json& desde = campo(valor, kDesde);
    const Json& operacoes = campo(valor, kOperacoes);
    if (!desde.is_string() || !operacoes.is_number()) return std::nullopt;
    RegistroPublicados r;
    r.desde = textoLimitadoUtf8(desde.template get_ref<const std::string&>());
    r.operacoes = std::max(parteInteira(operacoes), 0);
    r.acertoPct = numeroOuNada(valor, kAcertoPct);
    return r;
}

// An unknown figure is written as an explicit null, which numeroOuNada reads back as unset.
J jsonNumeroOuNulo(const std::optional<double>& v) { return v ? J(*v) : J(nullptr); }

J jsonResumo(const ResumoSinal& r) {
    return J{{kOperacoes, r.operacoes},
             {kAcertoPct, jsonNumeroOuNulo(r.acertoPct)},
             {kResultadoMedioPct, jsonNumeroOuNulo(r.resultadoMedioPct)}};
}

// A list of item objects; false when the value is neither null nor such a list.
bool lerItens(const json& valor, std::vector<ItemVarredura>& itens) {
    // A null or missing list counts as success and leaves `itens` as the caller passed it.
    if (valor.is_null()) return true;
    if (!valor.is_array()) return false;
    // Every element is checked before `itens` is cleared, so a refused list leaves the old
    // contents untouched.
    if (!std::all_of(valor.begin(), valor.end(), [](const json& i) { return i.is_object(); }))
        return false;
    itens.clear();
    itens.reserve(valor.size());
    for (const json& item : valor) itens.push_back(lerItemVarredura(item));
    return true;
}

// A null or missing market succeeds with the fields left as they were. On false, `mercado` may be
// half filled, for example with the total and the first list set when the second one fails, so the
// caller must discard it.
bool lerMercado(const json& valor, MercadoVarredura& mercado) {
    if (valor.is_null()) return true;
    if (!valor.is_object()) return false;

    const json& total = campo(valor, kTotalAnalisado);
    if (!total.is_null()) {
        if (!total.is_number()) return false;
        mercado.totalAnalisado = parteInteira(total);
    }
    mercado.historico = lerResumoSinal(campo(valor, kHistorico));
    mercado.publicados = lerRegistroPublicados(campo(valor, kPublicados));
    return lerItens(campo(valor, kAptas), mercado.aptas) &&
           lerItens(campo(valor, kObservacao), mercado.observacao);
}

// Prices fold an unreadable value into 0, where the optional figures stay unset; afterwards a real
// 0 and a missing price look the same.
double numeroDoItem(const json& item, const char* chave) {
    const json& valor = campo(item, chave);
    return valor.is_number() ? valor.get<double>() : 0;
}

// A stored list: objects with a text ticker and numbers where numbers go.
bool lerItensArmazenados(const J& valor, std::vector<ItemVarredura>& itens) {
    if (!valor.is_array()) return false;
    for (const J& item : valor) {
        if (!item.is_object()) return false;
        const J& ticker = campo(item, kTicker);
        const J& atual = campo(item, kAtual);
        const J& comprarEm = campo(item, kComprarEm);
        const J& variacao = campo(item, kVariacaoDia);
        // Missing keys arrive here as null. `comprar_em` may be null because jsonItem writes it
        // for eligible shares only, and `variacao_dia` because it is left out when unknown.
        if (!ticker.is_string() || !atual.is_number() ||
            !(comprarEm.is_null() || comprarEm.is_number()) ||
            !(variacao.is_null() || variacao.is_number()))
            return false;
        ItemVarredura i;
        i.ticker = QString::fromStdString(ticker.get<std::string>());
        i.atual = atual.get<double>();
        if (comprarEm.is_number()) i.comprarEm = comprarEm.get<double>();
        if (variacao.is_number()) i.variacaoDia = variacao.get<double>();
        i.historico = lerResumoSinal(campo(item, kHistorico));
        // Items are appended as they pass, so after a later failure the list still holds the
        // earlier ones; lerMercadoArmazenado then drops the whole market.
        itens.push_back(std::move(i));
    }
    return true;
}

}  // namespace

std::optional<ResultadoVarredura> lerRespostaVarredura(const QString& corpo) {
    const std::optional<json> lido = lerJson(corpo.toStdString());
    if (!lido || !lido->is_object()) return std::nullopt;
    const json& raiz = *lido;

    ResultadoVarredura resultado;
    const json& atualizadoEm = campo(raiz, kAtualizadoEm);
    if (!atualizadoEm.is_null()) resultado.atualizadoEm = textoJson(atualizadoEm);
    for (Bolsa bolsa : kBolsas) {
        // The temporary byte array from toLatin1 lives until the whole condition is evaluated, so
        // the key pointer stays valid during the lookup.
        if (!lerMercado(campo(raiz, nomeBolsa(bolsa).toLatin1().constData()),
                        resultado.mercado(bolsa)))
            return std::nullopt;
    }
    return resultado;
}

ItemVarredura lerItemVarredura(const json& item) {
    ItemVarredura i;
    // lerItens has already refused elements that are not objects; a direct caller passing one gets
    // an item with default values.
    if (!item.is_object()) return i;
    const json& ticker = campo(item, kTicker);
    if (!ticker.is_null()) i.ticker = textoJson(ticker);
    i.atual = numeroDoItem(item, kAtual);
    i.comprarEm = numeroDoItem(item, kComprarEm);
    const json& variacao = campo(item, kVariacaoDia);
    if (variacao.is_number()) i.variacaoDia = variacao.get<double>();
    i.historico = lerResumoSinal(campo(item, kHistorico));
    return i;
}

// Unknown optional fields are left out, not written as null. A watched share also loses its
// `comprarEm`, which therefore reads back as 0.
J jsonItem(const ItemVarredura& item, bool apta) {
    J j{{kTicker, item.ticker.toStdString()}, {kAtual, item.atual}};
    if (apta) j[kComprarEm] = item.comprarEm;
    if (item.variacaoDia) j[kVariacaoDia] = *item.variacaoDia;
    if (item.historico) j[kHistorico] = jsonResumo(*item.historico);
    return j;
}

// Both lists are written even when empty, because the stored-form reader refuses a block where
// either is not an array.
J jsonMercado(const MercadoVarredura& mercado) {
    J aptas = J::array(), observacao = J::array();
    for (const ItemVarredura& i : mercado.aptas) aptas.push_back(jsonItem(i, true));
    for (const ItemVarredura& i : mercado.observacao) observacao.push_back(jsonItem(i, false));
    J bloco{{kTotalAnalisado, mercado.totalAnalisado},
            {kAptas, std::move(aptas)},
            {kObservacao, std::move(observacao)}};
    if (mercado.historico) bloco[kHistorico] = jsonResumo(*mercado.historico);
    if (mercado.publicados) {
        const RegistroPublicados& p = *mercado.publicados;
        bloco[kPublicados] = J{{kDesde, p.desde.toStdString()},
                               {kOperacoes, p.operacoes},
                               {kAcertoPct, jsonNumeroOuNulo(p.acertoPct)}};
    }
    return bloco;
}

QByteArray respostaJson(const QString& atualizadoEm, const std::optional<MercadoVarredura>& b3,
                        const std::optional<MercadoVarredura>& nasdaq) {
    J resposta = {{kAtualizadoEm, atualizadoEm.toStdString()}};
    // A market without a value becomes a block with total 0 and two empty lists, so readers find
    // both market keys in the answer.
    resposta[nomeBolsa(Bolsa::B3).toStdString()] = jsonMercado(b3.value_or(MercadoVarredura{}));
    resposta[nomeBolsa(Bolsa::Nasdaq).toStdString()] =
        jsonMercado(nasdaq.value_or(MercadoVarredura{}));
    return QByteArray::fromStdString(resposta.dump(-1, ' ', false, J::error_handler_t::replace));
}

std::optional<MercadoVarredura> lerMercadoArmazenado(const J& valor) {
    if (!valor.is_object()) return std::nullopt;
    const J& total = campo(valor, kTotalAnalisado);
    // Stricter than the answer reader: a total of 12.5 is refused here, while the other one cuts
    // it to 12.
    if (!total.is_number_integer()) return std::nullopt;
    MercadoVarredura mercado;
    mercado.totalAnalisado = total.get<int>();
    if (!lerItensArmazenados(campo(valor, kAptas), mercado.aptas) ||
        !lerItensArmazenados(campo(valor, kObservacao), mercado.observacao))
        return std::nullopt;
    // The two records stay lenient even in the stored form: a malformed one is left unset and the
    // lists survive.
    mercado.historico = lerResumoSinal(campo(valor, kHistorico));
    mercado.publicados = lerRegistroPublicados(campo(valor, kPublicados));
    return mercado;
}

}  // namespace lumetra
