// The candle chart: the price-series rule with the four prices and the times.
#include "alvo.h"
#include "analysis/cliente_cotacoes.h"
#include "apoio_fuzz.h"

using namespace lumetra;

LUMETRA_ALVO_FUZZ(grafico_velas)(const std::uint8_t* dados, std::size_t tamanho) {
    try {
        const leitura::Json corpo = lerCorpoJson(fuzz::respostaJson(dados, tamanho));
        const leitura::Json* resultado = resultadoGrafico(corpo);
        if (!resultado) return 0;
        const SeriePrecos serie =
            lerSeriePrecos(*resultado, kAbertura | kMaxima | kMinima | kFechamento | kTempo);
        const std::size_t n = serie.fechamento.size();
        fuzz::exigir(serie.abertura.size() == n && serie.maxima.size() == n &&
                         serie.minima.size() == n && serie.tempo.size() == n,
                     "as listas da série têm o mesmo tamanho");
    } catch (const leitura::FalhaLeitura&) {
        // The documented end of an answer of the wrong shape.
    }
    return 0;
}
