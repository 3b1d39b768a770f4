/*
 * Reads a dividend chart answer into dated amounts and has them summarised.
 * `buscarResumoDividendos` sends the request and gives the answer and the current time to
 * `resumirDividendos`, which gets the payments from `lerPagamentosDividendos`. A problem in the
 * answer travels up as nullopt and turns into the fixed unavailable summary there, so no parsing
 * error reaches the caller.
 */
#include "sources/fonte_dividendos.h"

#include <limits>

#include "platform/plataforma.h"
#include "sources/cliente_cotacoes.h"
#include "sources/respostas_cotacoes.h"

namespace lumetra {

using leitura::Json;

namespace {

// Dates whose milliseconds would not fit 64 bits are malformed.
constexpr qint64 kMaximoSegundos = std::numeric_limits<qint64>::max() / 1000;

}  // namespace

std::optional<std::vector<PagamentoDividendo>> lerPagamentosDividendos(
    const RespostaHttp& resposta) {
    if (!resposta.respondeu() || resposta.status != 200) return std::nullopt;
    std::vector<PagamentoDividendo> pagamentos;
    try {
        const Json corpo = lerCorpoJson(resposta);
        const Json* resultado = resultadoGrafico(corpo);
        const Json* dividendos = resultado ? dividendosGrafico(*resultado) : nullptr;
        if (!dividendos || !dividendos->is_object() || dividendos->empty()) return std::nullopt;

        for (const auto& [chave, entrada] : dividendos->items()) {
            Q_UNUSED(chave);
            if (!entrada.is_object()) continue;
            const Json* data = leitura::campo(entrada, "date");
            const Json* valor = leitura::campo(entrada, "amount");
            // A missing field drops this entry alone, whereas an exception further down discards
            // the whole list.
            if (!data || !valor) continue;
            const qint64 segundos = leitura::inteiro(*data);
            // Must stay ahead of the multiplication by 1000 below, since signed overflow is
            // undefined behaviour.
            if (qAbs(segundos) > kMaximoSegundos)
                throw leitura::FalhaLeitura("data fora do limite");
            const double montante = leitura::numero(*valor);
            // Written as a negation so that NaN is skipped too; `montante <= 0` would let it
            // through.
            if (!(montante > 0)) continue;
            pagamentos.push_back({segundos * 1000, montante});
        }
    } catch (const std::exception&) {
        return std::nullopt;
    }
    // May be empty when every entry was skipped; that still counts as read, unlike nullopt.
    return pagamentos;
}

ResumoDividendos resumirDividendos(const RespostaHttp& resposta, const QString& moeda,
                                   qint64 agoraMs) {
    std::optional<std::vector<PagamentoDividendo>> pagamentos = lerPagamentosDividendos(resposta);
    if (!pagamentos) return kResumoDividendosIndisponivel;
    return resumirPagamentos(std::move(*pagamentos), moeda, agoraMs);
}

QCoro::Task<ResumoDividendos> buscarResumoDividendos(QString ticker, QString moeda) {
    const RespostaHttp resposta = co_await enviarRequisicao(requisicaoGraficoDividendos(ticker));
    co_return resumirDividendos(resposta, moeda,
                                plataforma().relogio->agoraUtc().toMSecsSinceEpoch());
}

}  // namespace lumetra
