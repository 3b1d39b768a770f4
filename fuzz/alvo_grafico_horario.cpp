// The 15-day hourly chart, read to refine the reference price of an eligible share.
#include "alvo.h"
#include "sources/fonte_sinal_tecnico.h"
#include "apoio_fuzz.h"

using namespace lumetra;

LUMETRA_ALVO_FUZZ(grafico_horario)(const std::uint8_t* dados, std::size_t tamanho) {
    SinalTecnico sinal;
    sinal.sinalCalculado = true;
    sinal.aptaCompra = true;
    sinal.precoReferencia = 10.01;
    // A moment inside the recorded hourly fixture, so that both bar choices are reached.
    refinarComGraficoHorario(sinal, fuzz::respostaJson(dados, tamanho), 1765900800);
    fuzz::exigir(!sinal.erro, "o refinamento não dá erro");
    return 0;
}
