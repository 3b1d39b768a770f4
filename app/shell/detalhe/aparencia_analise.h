#pragma once

// The colours and icons the detail screen gives to the results of an analysis.

#include <QRgb>

#include "analysis/analise_fundamentalista.h"
#include "analysis/sinal_tecnico.h"
#include "ui/icones.h"

namespace lumetra {

inline QRgb corTendencia(const SinalTecnico& sinal) {
    return sinal.corTendencia;
}

inline icones::Icone iconeTendencia(const SinalTecnico& sinal) {
    switch (sinal.iconeTendencia) {
        case IconeTendencia::Alta:
            return icones::Icone::TendenciaAlta;
        case IconeTendencia::Baixa:
            return icones::Icone::TendenciaBaixa;
        case IconeTendencia::Plana:
            break;
    }
    return icones::Icone::TendenciaLateral;
}

inline QRgb corConclusao(const DadosFundamentalistas& dados) {
    return dados.corConclusao;
}

}  // namespace lumetra
