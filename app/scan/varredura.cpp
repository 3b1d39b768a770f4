#include "scan/varredura.h"

#include <QtGlobal>
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <memory>

#include "platform/cliente_http.h"
#include "platform/formatacao.h"
#include "platform/json_protegido.h"
#include "platform/plataforma.h"

namespace lumetra {

using nlohmann::json;

namespace {

// The value of `chave` in `objeto`, or null when it is missing.
const json& campo(const json& objeto, const char* chave) {
    static const json nulo;
    auto it = objeto.find(chave);
    return it == objeto.end() ? nulo : *it;
}

// Texts of values that are not texts: the JSON form, never throwing on bad encodings. Cut to
// the length a screen shows.
QString textoJson(const json& valor) {
    if (valor.is_string()) return textoLimitadoUtf8(valor.get_ref<const json::string_t&>());
    return textoLimitadoUtf8(valor.dump(-1, ' ', false, json::error_handler_t::replace));
}

// Integer part of a number, limited to int: the service's total is a count, and a huge or
// negative value must not become undefined behaviour in the conversion.
int parteInteira(const json& numero) {
    if (numero.is_number_unsigned()) {
        const auto v = numero.get<std::uint64_t>();
        return v > static_cast<std::uint64_t>(INT_MAX) ? INT_MAX : static_cast<int>(v);
    }
    if (numero.is_number_integer()) {
        const auto v = numero.get<std::int64_t>();
        return static_cast<int>(std::clamp<std::int64_t>(v, INT_MIN, INT_MAX));
    }
    const double v = std::trunc(numero.get<double>());
    if (std::isnan(v)) return 0;
    if (v >= static_cast<double>(INT_MAX)) return INT_MAX;
    if (v <= static_cast<double>(INT_MIN)) return INT_MIN;
    return static_cast<int>(v);
}

// A list of item objects; false when the value is neither null nor such a list.
bool lerItens(const json& valor, std::vector<json>& itens) {
    if (valor.is_null()) return true;
    if (!valor.is_array()) return false;
    for (const json& item : valor) {
        if (!item.is_object()) return false;
    }
    itens.assign(valor.begin(), valor.end());
    return true;
}

bool lerMercado(const json& valor, MercadoVarredura& mercado) {
    if (valor.is_null()) return true;
    if (!valor.is_object()) return false;

    const json& total = campo(valor, "total_analisado");
    if (!total.is_null()) {
        if (!total.is_number()) return false;
        mercado.totalAnalisado = parteInteira(total);
    }
    return lerItens(campo(valor, "aptas_compra"), mercado.aptas) &&
           lerItens(campo(valor, "observacao"), mercado.observacao);
}

double numeroDoItem(const json& item, const char* chave) {
    if (!item.is_object()) return 0;
    const json& valor = campo(item, chave);
    return valor.is_number() ? valor.get<double>() : 0;
}

}  // namespace

QString mensagemFalhaConexaoVarredura() {
    return QStringLiteral("Não foi possível conectar ao servidor. Verifique sua internet.");
}

QString mensagemStatusVarredura(int status) {
    return QStringLiteral("Servidor indisponível (Código %1).").arg(status);
}

std::optional<ResultadoVarredura> lerRespostaVarredura(const QString& corpo) {
    const std::optional<json> lido = lerJson(corpo.toStdString());
    if (!lido || !lido->is_object()) return std::nullopt;
    const json& raiz = *lido;

    ResultadoVarredura resultado;
    const json& atualizadoEm = campo(raiz, "atualizado_em");
    if (!atualizadoEm.is_null()) resultado.atualizadoEm = textoJson(atualizadoEm);
    if (!lerMercado(campo(raiz, "b3"), resultado.b3)) return std::nullopt;
    if (!lerMercado(campo(raiz, "nasdaq"), resultado.nasdaq)) return std::nullopt;
    return resultado;
}

QString tickerDoItem(const json& item) {
    if (!item.is_object()) return {};
    const json& ticker = campo(item, "ticker");
    return ticker.is_null() ? QString() : textoJson(ticker);
}

double atualDoItem(const json& item) {
    return numeroDoItem(item, "atual");
}

double comprarEmDoItem(const json& item) {
    return numeroDoItem(item, "comprar_em");
}

QCoro::Task<RespostaVarredura> buscarVarredura(int tempoLimiteMs) {
    RespostaVarredura falha{std::nullopt, mensagemFalhaConexaoVarredura()};

    const Configuracao& config = plataforma().config;
    if (config.varreduraUrl.isEmpty()) {
        qWarning(
            "Varredura de sinais: endereço do serviço não configurado "
            "([servicos] varredura_url ou LUMETRA_VARREDURA_URL); nenhuma requisição enviada.");
        co_return falha;
    }
    // Held for the whole request: tests may swap the platform while it runs.
    std::shared_ptr<ClienteHttp> http = plataforma().http;
    if (!http) co_return falha;

    RequisicaoHttp requisicao;
    requisicao.url = config.varreduraUrl + QLatin1String(kCaminhoVarredura);
    requisicao.cabecalhos = {{"X-API-KEY", config.varreduraChave.toUtf8()},
                             {"Accept", "application/json"}};
    requisicao.tempoLimiteMs = tempoLimiteMs;
    requisicao.levaSegredo = true;

    const RespostaHttp resposta = co_await http->get(std::move(requisicao));
    if (!resposta.respondeu()) co_return falha;
    if (resposta.status != 200)
        co_return RespostaVarredura{std::nullopt, mensagemStatusVarredura(resposta.status)};

    std::optional<ResultadoVarredura> resultado = lerRespostaVarredura(resposta.corpo);
    if (!resultado) co_return falha;
    co_return RespostaVarredura{std::move(resultado), QString()};
}

}  // namespace lumetra
