// The recent daily chart that prices the portfolio: closes only.
#include "alvo.h"
#include "sources/respostas_cotacoes.h"
#include "apoio_fuzz.h"

using namespace lumetra;

LUMETRA_ALVO_FUZZ(grafico_recente)(const std::uint8_t* dados, std::size_t tamanho) {
    try {
        const leitura::Json corpo = lerCorpoJson(fuzz::respostaJson(dados, tamanho));
        const leitura::Json* resultado = resultadoGrafico(corpo);
        // A body that parses but holds no chart result is a normal outcome, and there is no series
        // to check.
        if (!resultado) return 0;
        const SeriePrecos serie = lerSeriePrecos(*resultado, kFechamento);
        // Only kFechamento is asked for, so these lists must stay empty even when the answer
        // carries their values.
        fuzz::exigir(serie.abertura.empty() && serie.maxima.empty() && serie.minima.empty() &&
                         serie.tempo.empty(),
                     "listas não pedidas ficam vazias");
    } catch (const leitura::FalhaLeitura&) {
    }
    return 0;
}
