// Numbers typed by the user.
#include <cmath>

#include "alvo.h"
#include "apoio_fuzz.h"
#include "platform/formatacao.h"

using namespace lumetra;

LUMETRA_ALVO_FUZZ(numero_digitado)(const std::uint8_t* dados, std::size_t tamanho) {
    const QString digitado = fuzz::texto(dados, tamanho);
    const std::optional<double> valor = lerNumeroDigitado(digitado);
    if (!valor) return 0;
    fuzz::exigir(std::isfinite(*valor), "um número lido é finito");
    // What the formatter writes with many decimals is read back as nearly the same number.
    const QString escrito = formatarNumero(*valor, 2);
    const std::optional<double> relido = lerNumeroDigitado(escrito);
    fuzz::exigir(relido.has_value(), "o texto formatado é lido de volta");
    fuzz::exigir(std::fabs(*relido - *valor) <= 0.005 * (1 + 1e-12) + std::fabs(*valor) * 1e-15,
                 "o texto formatado difere no máximo meio centavo");
    return 0;
}
