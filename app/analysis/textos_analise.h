#pragma once

// What the detail screen says about one analysis, apart from its widgets: the verdict of today,
// the highlight banner, the price offered to the portfolio and the summary text that is shared.

#include <QString>
#include <optional>

#include "analysis/resultado_analise.h"

namespace lumetra {

// Today's verdict card: which look and what it says. The eligible look shows the reference
// price in an inner box instead of a sentence.
struct VereditoDia {
    enum class Caso { AptaCompra, EmObservacao, NaoApta };
    Caso caso = Caso::NaoApta;
    QString titulo;
    QString texto;  // empty for AptaCompra
};
VereditoDia vereditoDoDia(const SinalTecnico& sinal);

// The banner shown when favourable fundamentals meet a rising trend (eligible or watched);
// nothing otherwise.
struct Destaque {
    QString titulo;
    QString texto;
};
std::optional<Destaque> destaqueDaAnalise(const ResultadoAnalise& analise);

// Price the add-position dialog opens with: the reference when eligible, else the last close.
double precoParaCarteira(const SinalTecnico& sinal);

// "APTA PARA COMPRA HOJE (Ref: R$ 12.34)", "EM OBSERVAÇÃO (Tendência de Alta)" or "NÃO APTA HOJE".
QString textoStatusSinal(const ResultadoAnalise& analise);

// The WhatsApp text of an analysis, ending in the product page address.
QString mensagemCompartilhamento(const ResultadoAnalise& analise, const QString& paginaProduto);

}  // namespace lumetra
