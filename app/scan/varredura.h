#pragma once

// The signal scan service: its request and the reading of its answer, apart from the screens.

#include <qcoro/qcorotask.h>

#include <QString>
#include <nlohmann/json.hpp>
#include <optional>
#include <vector>

namespace lumetra {

// One market of the answer. Items are kept whole, as the service sent them.
struct MercadoVarredura {
    int totalAnalisado = 0;
    std::vector<nlohmann::json> aptas;       // `aptas_compra`, in display order
    std::vector<nlohmann::json> observacao;  // `observacao`, in display order
};

struct ResultadoVarredura {
    QString atualizadoEm;  // empty when the service sent none
    MercadoVarredura b3;
    MercadoVarredura nasdaq;
};

// The end of one scan request: the answer, or the text the market pages show instead.
struct RespostaVarredura {
    std::optional<ResultadoVarredura> resultado;
    QString erro;  // empty exactly when `resultado` is set

    bool ok() const { return resultado.has_value(); }
};

inline constexpr int kTempoLimiteVarreduraMs = 15000;
inline constexpr const char* kCaminhoVarredura = "/api_app/api_sinais.php";

// "Não foi possível conectar ao servidor. Verifique sua internet."
QString mensagemFalhaConexaoVarredura();
// "Servidor indisponível (Código <status>)."
QString mensagemStatusVarredura(int status);

// Reads a scan answer. Nothing when the body is not JSON, the top level is not an object, or
// `b3`, `nasdaq`, `total_analisado`, `aptas_compra` or `observacao` holds another JSON type than
// expected (null counts as missing), or a list element is not an object: the whole answer fails.
// `total_analisado` with a fraction is cut to its integer part, limited to the range of int.
std::optional<ResultadoVarredura> lerRespostaVarredura(const QString& corpo);

// Readers of one item, used when the cards are drawn.
// `ticker` as text: a text as is, a number (or any other value) as its JSON text, null or
// missing as "".
QString tickerDoItem(const nlohmann::json& item);
// `atual` and `comprar_em`: a number as is; missing, null or not a number gives 0 (a price we
// cannot read is shown as 0.00, like a missing one).
double atualDoItem(const nlohmann::json& item);
double comprarEmDoItem(const nlohmann::json& item);

// GET of the scan on `plataforma().config.varreduraUrl` with the key of the configuration.
// Never throws: every failure becomes the error text of the result. With no address configured
// no request is sent and one console line says so. The time-out covers the whole request.
QCoro::Task<RespostaVarredura> buscarVarredura(int tempoLimiteMs = kTempoLimiteVarreduraMs);

}  // namespace lumetra
