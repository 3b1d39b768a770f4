#pragma once

// The palette colours and the icons that the screens give to the results of an analysis: the
// trend, the fundamental verdict and today's verdict. The colours need no GUI module, so
// programs that print an analysis name the same values the screens paint.

#include "analysis/analise_fundamentalista.h"
#include "analysis/indicadores.h"
#include "analysis/textos_analise.h"
#include "ui/cores.h"

namespace lumetra {

namespace icones {
enum class Icone : char16_t;  // ui/icones.h
}

constexpr cores::Argb corTendencia(Tendencia tendencia) {
    switch (tendencia) {
        case Tendencia::Alta:
            return cores::kVerde;
        case Tendencia::Baixa:
            return cores::kVermelho;
        case Tendencia::Nenhuma:
            break;
    }
    return cores::kOuro;
}

constexpr cores::Argb corVeredicto(Veredicto veredicto) {
    switch (veredicto) {
        case Veredicto::Favoravel:
            return cores::kVerde;
        case Veredicto::Neutro:
            return cores::kTextoClaro;
        case Veredicto::Cautela:
            return cores::kOuro;
        case Veredicto::Desfavoravel:
            return cores::kVermelho;
        case Veredicto::Inconclusivo:
            break;
    }
    return cores::kSemVeredito;
}

// Tint of today's verdict card.
constexpr cores::Argb corVereditoDia(VereditoDia::Caso caso) {
    switch (caso) {
        case VereditoDia::Caso::AptaCompra:
            return cores::kApta;
        case VereditoDia::Caso::EmObservacao:
            return cores::kObservacao;
        case VereditoDia::Caso::NaoApta:
            break;
    }
    return cores::kVermelho;
}

icones::Icone iconeTendencia(Tendencia tendencia);
icones::Icone iconeVereditoDia(VereditoDia::Caso caso);

}  // namespace lumetra
