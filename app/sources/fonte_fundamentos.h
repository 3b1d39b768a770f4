#pragma once

// The fundamentals from the quote service: the identity search, then the quote (B3) or the quote
// summary (US) read into the figures the fundamental verdict judges.

#include <qcoro/qcorotask.h>

#include <QString>
#include <optional>

#include "analysis/analise_fundamentalista.h"
#include "platform/cliente_http.h"
#include "sources/cliente_cotacoes.h"

namespace lumetra {

// The readers of the three answers. A failure stops the reading and keeps what was already read;
// an answer that failed or is not 200 gives nothing. The quote summary gives no figures at all
// (nullopt: no verdict either) when it cannot be parsed or has no result.
IdentidadeEmpresa lerIdentidadeEmpresa(const RespostaHttp& resposta, const QString& simbolo);
CotacaoB3 lerCotacaoB3(const RespostaHttp& resposta);
std::optional<ResumoEua> lerResumoEua(const RespostaHttp& resposta);

// Each takes the answer of its request form and writes what it can; the B3 and US ones then give
// their verdict (the US one only when the summary gave figures).
void lerIdentidade(DadosFundamentalistas& dados, const RespostaHttp& resposta,
                   const QString& simbolo);
void avaliarCotacaoB3(DadosFundamentalistas& dados, const RespostaHttp& resposta);
void avaliarResumoEua(DadosFundamentalistas& dados, const RespostaHttp& resposta);

// Identity search, then the quote (B3) or the quote summary (US) with the session. Never fails.
QCoro::Task<DadosFundamentalistas> analisarFundamentos(QString simbolo, SessaoCotacoes sessao);

}  // namespace lumetra
