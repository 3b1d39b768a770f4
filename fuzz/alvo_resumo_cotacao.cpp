// The quote summary answer of the US fundamental branch.
#include "alvo.h"
#include "sources/fonte_fundamentos.h"
#include "apoio_fuzz.h"

using namespace lumetra;

LUMETRA_ALVO_FUZZ(resumo_cotacao)(const std::uint8_t* dados, std::size_t tamanho) {
    DadosFundamentalistas eua = DadosFundamentalistas::inicial(QStringLiteral("AAPL"));
    avaliarResumoEua(eua, fuzz::respostaJson(dados, tamanho));
    // A favourable verdict needs the cash flow trend to have been read; an unfavourable one may
    // leave it at kNaoDisponivel.
    if (eua.fundamentoFavoravel)
        fuzz::exigir(eua.fcfCrescente != kNaoDisponivel, "favorável sem ler o fluxo de caixa");
    return 0;
}
