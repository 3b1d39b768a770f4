// The stored portfolio text through its tolerant reader, and back through the writer.
#include <algorithm>
#include <cmath>

#include "alvo.h"
#include "apoio_fuzz.h"
#include "portfolio/carteira_storage.h"

using namespace lumetra;

namespace {

bool finito(const AtivoCarteira& a) {
    return std::isfinite(a.precoEntrada()) && std::isfinite(a.quantidade()) &&
           std::isfinite(a.stopLoss()) && std::isfinite(a.alvo());
}

}  // namespace

LUMETRA_ALVO_FUZZ(carteira)(const std::uint8_t* dados, std::size_t tamanho) {
    const auto lida = decodificarCarteira(fuzz::texto(dados, tamanho));
    if (!lida || !std::all_of(lida->begin(), lida->end(), finito)) return 0;
    // What is read is written back unchanged: saving a list never alters its other records.
    const auto relida = decodificarCarteira(codificarCarteira(*lida));
    fuzz::exigir(relida.has_value(), "o texto escrito é lido de volta");
    fuzz::exigir(*relida == *lida, "a carteira relida é igual à lida");
    return 0;
}
