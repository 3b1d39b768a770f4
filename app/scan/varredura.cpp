/*
 * Fetches the scan from the configured service and folds each outcome into one RespostaVarredura.
 * buscarVarredura goes from the configuration to the HTTP client, then through transport failure,
 * status and body, and leaves at the first step that fails with the text for it. The message
 * functions hold those texts, so that callers can show or compare the same wording.
 */
#include "scan/varredura.h"

#include <memory>

#include "platform/cliente_http.h"
#include "platform/plataforma.h"

namespace lumetra {

QString mensagemFalhaConexaoVarredura() {
    return QStringLiteral("Não foi possível conectar ao servidor. Verifique sua internet.");
}

QString mensagemStatusVarredura(int status) {
    return QStringLiteral("Servidor indisponível (Código %1).").arg(status);
}

QString mensagemServicoInacessivel() {
    return QStringLiteral("Não foi possível conectar ao serviço de varredura.");
}

QCoro::Task<RespostaVarredura> buscarVarredura(int tempoLimiteMs) {
    // The general failure, used when no address is set, no client exists, the request fails in
    // some other way or the body cannot be read. Its `semConexao` stays false.
    RespostaVarredura falha{std::nullopt, mensagemFalhaConexaoVarredura()};

    // A reference into the platform, so it is read only before the co_await below; after the
    // suspension the platform may have been swapped.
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
    // Only a lost connection or a time-out sets `semConexao`; this test must come before the
    // general respondeu() one, which would otherwise give them the plain failure text.
    if (resposta.falha == RespostaHttp::Falha::Conexao ||
        resposta.falha == RespostaHttp::Falha::TempoEsgotado)
        co_return RespostaVarredura{std::nullopt, mensagemServicoInacessivel(), true};
    if (!resposta.respondeu()) co_return falha;
    // Only 200 goes on to the reader. Another success code such as 204 also ends here, as "Código
    // 204".
    if (resposta.status != 200)
        co_return RespostaVarredura{std::nullopt, mensagemStatusVarredura(resposta.status)};

    std::optional<ResultadoVarredura> resultado = lerRespostaVarredura(resposta.corpo);
    if (!resultado) co_return falha;
    co_return RespostaVarredura{std::move(resultado), QString()};
}

}  // namespace lumetra
