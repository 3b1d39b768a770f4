#pragma once

// The texts of the signal's record on the market lists: per share on its card, per market and of
// the published signals on the market page's header. Plain functions, no widgets; an empty text
// means there is nothing to show (no record, or no closed trade).

#include <QString>
#include <optional>

#include "scan/resposta_varredura.h"

namespace lumetra {

// A percentage with a "+" when it is positive and does not round to zero: "+1.8%", "-0.4%",
// "0.0%".
QString percentualComSinal(double pct, int casas);

// "62% em 13": hit rate and closed trades of one share.
QString textoHistoricoCard(const std::optional<ResumoSinal>& historico);
// The tooltip that says what that figure is.
QString dicaHistoricoCard();

// "Sinais dos últimos 2 anos nas ações acompanhadas hoje: 61% de acerto em 412 operações,
// resultado médio +1.8%".
QString textoHistoricoMercado(const std::optional<ResumoSinal>& historico);

// "Publicados desde 05/01/2027: 7 operações, 57% de acerto".
QString textoPublicados(const std::optional<RegistroPublicados>& publicados);

}  // namespace lumetra
