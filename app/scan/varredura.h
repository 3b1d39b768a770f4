#pragma once

// The signal scan service: its request and the reading of its answer, apart from the screens.

#include <qcoro/qcorotask.h>

#include <QString>
#include <optional>

#include "scan/resposta_varredura.h"

namespace lumetra {

// The end of one scan request: the answer, or the text the market pages show instead.
struct RespostaVarredura {
    std::optional<ResultadoVarredura> resultado;
    QString erro;  // empty exactly when `resultado` is set
    // No answer came at all (no connection, time-out): the service could not be reached.
    bool semConexao = false;

    bool ok() const { return resultado.has_value(); }
};

inline constexpr int kTempoLimiteVarreduraMs = 15000;
inline constexpr const char* kCaminhoVarredura = "/api_app/api_sinais.php";

// "Não foi possível conectar ao servidor. Verifique sua internet."
QString mensagemFalhaConexaoVarredura();
// "Não foi possível conectar ao serviço de varredura." (an address is configured but nothing
// answers there)
QString mensagemServicoInacessivel();
// "Servidor indisponível (Código <status>)."
QString mensagemStatusVarredura(int status);

// GET of the scan on `plataforma().config.varreduraUrl` with the key of the configuration.
// Never throws: every failure becomes the error text of the result. With no address configured
// no request is sent and one console line says so. The time-out covers the whole request.
QCoro::Task<RespostaVarredura> buscarVarredura(int tempoLimiteMs = kTempoLimiteVarreduraMs);

}  // namespace lumetra
