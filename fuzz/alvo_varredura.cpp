// The scan service's answer and the readers of its items used when cards are drawn.
#include "alvo.h"
#include "apoio_fuzz.h"
#include "platform/formatacao.h"
#include "scan/varredura.h"

using namespace lumetra;

LUMETRA_ALVO_FUZZ(varredura)(const std::uint8_t* dados, std::size_t tamanho) {
    const auto resultado = lerRespostaVarredura(fuzz::texto(dados, tamanho));
    if (!resultado) return 0;
    for (const MercadoVarredura* mercado : {&resultado->b3, &resultado->nasdaq}) {
        for (const auto* lista : {&mercado->aptas, &mercado->observacao}) {
            for (const nlohmann::json& item : *lista) {
                fuzz::exigir(item.is_object(), "um item aceito é um objeto");
                tickerDoItem(item);
                formatarMoeda(QStringLiteral("R$"), atualDoItem(item));
                formatarMoeda(QStringLiteral("R$"), comprarEmDoItem(item));
            }
        }
    }
    return 0;
}
