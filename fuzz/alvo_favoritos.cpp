// The stored favourites (a list of texts in the store's list form).
#include "alvo.h"
#include "apoio_fuzz.h"
#include "platform/armazenamento.h"

using namespace lumetra;

LUMETRA_ALVO_FUZZ(favoritos)(const std::uint8_t* dados, std::size_t tamanho) {
    const auto lida = decodificarLista(fuzz::texto(dados, tamanho));
    if (!lida) return 0;
    const auto relida = decodificarLista(codificarLista(*lida));
    fuzz::exigir(relida == lida, "a lista relida é igual à lida");
    return 0;
}
