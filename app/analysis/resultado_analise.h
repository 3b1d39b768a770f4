#pragma once

// One whole analysis of a share, as the detail screen shows it. It holds every output at once, so
// a screen shows either nothing or a whole analysis. It starts from the start values of each
// step (name = the symbol, "N/D" texts, the grey inconclusive verdict, no trend, flags false,
// prices 0, the fallback dividend record, no error); a failing step leaves its defaults. Only
// the technical step produces a message (`sinal.erro`, also reachable as `erro()`); when it is
// set the screen shows only that message.

#include <QString>
#include <optional>

#include "analysis/analise_fundamentalista.h"
#include "analysis/historico_sinal.h"
#include "analysis/resumo_dividendos.h"
#include "analysis/sinal_tecnico.h"

namespace lumetra {

struct ResultadoAnalise {
    QString simbolo;
    bool isB3 = false;  // symbol ends with ".SA"
    QString moeda;      // "R$" or "U$"

    // nomeEmpresa, setor, valorMercado, pl, pvp, dividendYield, peg, roe, fcfCrescente,
    // conclusaoFundamentalista, veredicto, fundamentoFavoravel.
    DadosFundamentalistas fundamentos;
    ResumoDividendos resumoDividendos;
    // tendencia, sentidoTendencia, sinalCalculado, precoAtual, precoReferencia,
    // aptaCompra, emObservacao, erro.
    SinalTecnico sinal;
    // The signal replayed over the daily series the technical step judged; unset when that step
    // read no series with enough history.
    std::optional<HistoricoSinal> historicoSinal;

    const std::optional<QString>& erro() const { return sinal.erro; }

    // The values an analysis starts from.
    static ResultadoAnalise inicial(const QString& simbolo);
};

}  // namespace lumetra
