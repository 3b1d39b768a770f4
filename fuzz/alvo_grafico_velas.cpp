// The candle chart: the hourly candles read from the answer, then the chart geometry painted from
// them.
#include "alvo.h"
#include "analysis/geometria_velas.h"
#include "sources/fonte_velas.h"
#include "apoio_fuzz.h"

using namespace lumetra;

LUMETRA_ALVO_FUZZ(grafico_velas)(const std::uint8_t* dados, std::size_t tamanho) {
    const ResultadoVelas lidas = lerVelas60m(fuzz::respostaJson(dados, tamanho));
    fuzz::exigir(lidas.velas.size() <= std::size_t(kMaximoVelas), "no máximo 30 velas");
    fuzz::exigir(!lidas.falha || lidas.velas.empty(), "uma falha não traz velas");

    // A fixed text measure: the geometry must not depend on fonts here.
    const MedidaTexto medida = [](const QString& t) { return QSizeF(7.0 * t.size(), 14); };
    const GeometriaVelas g =
        calcularGeometriaVelas(lidas.velas, 10.0, QSizeF(600, 170), medida, medida);
    fuzz::exigir(g.velas.size() == lidas.velas.size(), "uma vela desenhada por vela lida");
    return 0;
}
