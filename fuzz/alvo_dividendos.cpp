// The two-year dividend chart.
#include "alvo.h"
#include "sources/fonte_dividendos.h"
#include "apoio_fuzz.h"

using namespace lumetra;

LUMETRA_ALVO_FUZZ(dividendos)(const std::uint8_t* dados, std::size_t tamanho) {
    // 2020-11-07: the day the recorded dividend fixture ends.
    const ResumoDividendos resumo =
        resumirDividendos(fuzz::respostaJson(dados, tamanho), QStringLiteral("U$"), 1604707200000);
    // The flag and the sum must agree in both directions; only a summary equal in full to
    // kResumoDividendosIndisponivel is let through without that agreement.
    fuzz::exigir(resumo.pagaDividendos == (resumo.somaUltimos12m > 0) ||
                     resumo == kResumoDividendosIndisponivel,
                 "paga dividendos exatamente quando a soma é positiva");
    return 0;
}
