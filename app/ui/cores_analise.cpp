/*
 * Picks the icons for a trend and for today's verdict, each through a switch whose last case
 * shares its result with values outside the enum.
 */
#include "ui/cores_analise.h"

#include "ui/icones.h"

namespace lumetra {

icones::Icone iconeTendencia(Tendencia tendencia) {
    switch (tendencia) {
        case Tendencia::Alta:
            return icones::Icone::TendenciaAlta;
        case Tendencia::Baixa:
            return icones::Icone::TendenciaBaixa;
        // Leaves the switch for the sideways icon; without a default, the compiler can warn about
        // a new unhandled trend.
        case Tendencia::Nenhuma:
            break;
    }
    return icones::Icone::TendenciaLateral;
}

icones::Icone iconeVereditoDia(VereditoDia::Caso caso) {
    switch (caso) {
        case VereditoDia::Caso::AptaCompra:
            return icones::Icone::Sucesso;
        case VereditoDia::Caso::EmObservacao:
            return icones::Icone::Relogio;
        case VereditoDia::Caso::NaoApta:
            break;
    }
    return icones::Icone::Cancelar;
}

}  // namespace lumetra
