#pragma once

// The scan answer: its typed form and its JSON form, written by the scan (service or program)
// and read by the program. The only place that spells the answer's keys.

#include <QByteArray>
#include <QString>
#include <nlohmann/json.hpp>
#include <optional>
#include <vector>

#include "scan/mercados.h"

namespace lumetra {

// The signal's record over the last two years, replayed on the daily series with the proposed
// stop and target: of one share, or of all the shares a market's scan judged.
struct ResumoSinal {
    int operacoes = 0;                       // closed trades
    std::optional<double> acertoPct;         // share with a gain, in percent; unset without trades
    std::optional<double> resultadoMedioPct; // mean result, in percent; unset without trades

    bool operator==(const ResumoSinal&) const = default;
};

// The signals the scans published (date, share, entry price), followed forward with the same
// fill and exit rules once later bars are known.
struct RegistroPublicados {
    QString desde;           // "yyyy-MM-dd": the oldest published signal kept
    int operacoes = 0;       // closed trades
    std::optional<double> acertoPct;

    bool operator==(const RegistroPublicados&) const = default;
};

// One listed share.
struct ItemVarredura {
    QString ticker;
    double atual = 0;      // last daily close
    double comprarEm = 0;  // reference entry price (eligible shares)
    std::optional<double> variacaoDia;  // the day's change in percent, when the answer has it
    std::optional<ResumoSinal> historico;  // `historico`, when the answer has it

    bool operator==(const ItemVarredura&) const = default;
};

// One market of the answer.
struct MercadoVarredura {
    int totalAnalisado = 0;
    std::vector<ItemVarredura> aptas;       // `aptas_compra`, in display order
    std::vector<ItemVarredura> observacao;  // `observacao`, in display order
    std::optional<ResumoSinal> historico;      // over every share judged, when known
    std::optional<RegistroPublicados> publicados;  // once a published signal has closed

    bool operator==(const MercadoVarredura&) const = default;
};

struct ResultadoVarredura {
    QString atualizadoEm;  // empty when the answer has none
    MercadoVarredura b3;
    MercadoVarredura nasdaq;

    MercadoVarredura& mercado(Bolsa bolsa) { return bolsa == Bolsa::B3 ? b3 : nasdaq; }
    const MercadoVarredura& mercado(Bolsa bolsa) const {
        return bolsa == Bolsa::B3 ? b3 : nasdaq;
    }
};

// --- reading ---

// Reads a scan answer. Nothing when the body is not JSON, the top level is not an object, or
// `b3`, `nasdaq`, `total_analisado`, `aptas_compra` or `observacao` holds another JSON type than
// expected (null counts as missing), or a list element is not an object: the whole answer fails.
// `total_analisado` with a fraction is cut to its integer part, limited to the range of int.
std::optional<ResultadoVarredura> lerRespostaVarredura(const QString& corpo);

// One item: `ticker` as text (a text as is, a number or any other value as its JSON text, null
// or missing as ""); `atual` and `comprar_em` a number as is, otherwise 0 (a price we cannot
// read is shown as 0.00, like a missing one); `variacao_dia` when it is a number.
ItemVarredura lerItemVarredura(const nlohmann::json& item);

// --- writing ---

// An item as the answer carries it: `ticker`, `atual`, `comprar_em` (eligible shares only) and
// `variacao_dia` when known.
nlohmann::ordered_json jsonItem(const ItemVarredura& item, bool apta);
// A market block: `total_analisado`, `aptas_compra`, `observacao`.
nlohmann::ordered_json jsonMercado(const MercadoVarredura& mercado);
// The whole answer: `atualizado_em`, then the `b3` and `nasdaq` blocks (an empty block for a
// market without a finished scan). UTF-8 JSON.
QByteArray respostaJson(const QString& atualizadoEm, const std::optional<MercadoVarredura>& b3,
                        const std::optional<MercadoVarredura>& nasdaq);

// The stored form of a market block: the block's keys plus `concluida_em`. Reading is strict (it
// reads only what the scan itself wrote): nullopt for anything else.
inline constexpr char kChaveConcluidaEm[] = "concluida_em";
std::optional<MercadoVarredura> lerMercadoArmazenado(const nlohmann::ordered_json& valor);

}  // namespace lumetra
