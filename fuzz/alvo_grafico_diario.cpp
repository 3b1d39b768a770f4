// The two-year daily chart, read by the technical evaluation.
#include "alvo.h"
#include "sources/fonte_sinal_tecnico.h"
#include "apoio_fuzz.h"

using namespace lumetra;

LUMETRA_ALVO_FUZZ(grafico_diario)(const std::uint8_t* dados, std::size_t tamanho) {
    SinalTecnico sinal;
    avaliarGraficoDiario(sinal, fuzz::respostaJson(dados, tamanho));
    // The two flags may both be false, as for a share that fits neither list, but they must not
    // both be true.
    fuzz::exigir(!(sinal.aptaCompra && sinal.emObservacao), "apta e em observação ao mesmo tempo");
    fuzz::exigir(!(sinal.erro && sinal.sinalCalculado), "erro com sinal calculado");
    // Eligibility needs a slow stochastic value behind it; for other outcomes the field may stay
    // empty.
    if (sinal.aptaCompra) fuzz::exigir(sinal.estocasticoLento.has_value(), "apta sem oscilador");
    return 0;
}
