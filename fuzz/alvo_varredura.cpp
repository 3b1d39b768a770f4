// The scan service's answer, read into the items the cards are drawn from.
#include "alvo.h"
#include "apoio_fuzz.h"
#include "platform/formatacao.h"
#include "scan/varredura.h"

using namespace lumetra;

LUMETRA_ALVO_FUZZ(varredura)(const std::uint8_t* dados, std::size_t tamanho) {
    const auto resultado = lerRespostaVarredura(fuzz::texto(dados, tamanho));
    if (!resultado) return 0;
    // Pointers are used so that neither the markets nor their lists are copied.
    for (const MercadoVarredura* mercado : {&resultado->b3, &resultado->nasdaq}) {
        for (const auto* lista : {&mercado->aptas, &mercado->observacao}) {
            for (const ItemVarredura& item : *lista) {
                // The text is dropped: the call only runs the formatter on whatever numbers the
                // reader let through, since the cards format such prices.
                formatarMoeda(QStringLiteral("R$"), item.atual);
                formatarMoeda(QStringLiteral("R$"), item.comprarEm);
            }
        }
    }
    return 0;
}
