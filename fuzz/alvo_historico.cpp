// The stored history text through its tolerant reader, and back through the writer.
#include <algorithm>
#include <cmath>

#include "alvo.h"
#include "apoio_fuzz.h"
#include "portfolio/carteira_storage.h"

using namespace lumetra;

namespace {

bool finito(const OperacaoHistorico& o) {
    return std::isfinite(o.precoEntrada()) && std::isfinite(o.precoSaida()) &&
           std::isfinite(o.quantidade());
}

}  // namespace

LUMETRA_ALVO_FUZZ(historico)(const std::uint8_t* dados, std::size_t tamanho) {
    const auto lido = decodificarHistorico(fuzz::texto(dados, tamanho));
    // A NaN is unequal even to itself, so a record holding one would fail the equality below with
    // nothing lost; such lists are left out.
    if (!lido || !std::all_of(lido->begin(), lido->end(), finito)) return 0;
    const auto relido = decodificarHistorico(codificarHistorico(*lido));
    fuzz::exigir(relido.has_value(), "o texto escrito é lido de volta");
    // The two readings are compared, not the texts, so the writer may lay out the text differently
    // from the input.
    fuzz::exigir(*relido == *lido, "o histórico relido é igual ao lido");
    return 0;
}
