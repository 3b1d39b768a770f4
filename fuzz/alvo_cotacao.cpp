// The quote answer of the B3 fundamental branch.
#include "alvo.h"
#include "sources/fonte_fundamentos.h"
#include "apoio_fuzz.h"

using namespace lumetra;

// Whatever the bytes hold, even a body that is not JSON, the evaluation must replace or keep a
// conclusion text that is not empty.
LUMETRA_ALVO_FUZZ(cotacao)(const std::uint8_t* dados, std::size_t tamanho) {
    DadosFundamentalistas b3 = DadosFundamentalistas::inicial(QStringLiteral("PETR4.SA"));
    avaliarCotacaoB3(b3, fuzz::respostaJson(dados, tamanho));
    fuzz::exigir(!b3.conclusaoFundamentalista.isEmpty(), "o ramo B3 sempre dá um veredicto");
    return 0;
}
