/*
 * Collects a company's identity and its valuation figures into one `DadosFundamentalistas`.
 * `analisarFundamentos` first sends the search for the identity, then one more request: the quote
 * for a B3 symbol, the quote summary for others. Each answer is handled in two stages: a reader
 * turns it into a plain structure, and a second function applies or judges that structure on the
 * shared data. The readers catch their own parsing errors, so a malformed answer costs at most its
 * own figures and the next step still runs.
 */
#include "sources/fonte_fundamentos.h"

#include "platform/ticker.h"
#include "sources/respostas_cotacoes.h"

namespace lumetra {

using leitura::Json;

namespace {

// A search quote's `symbol` as text, for comparing with the symbol asked for; a missing one
// matches nothing.
std::optional<QString> simboloComoTexto(const Json& cotacao) {
    const Json* simbolo = leitura::campo(cotacao, "symbol");
    if (!simbolo) return std::nullopt;
    if (simbolo->is_string()) return QString::fromStdString(simbolo->get<std::string>());
    // A symbol sent as the number 1234 is compared as "1234".
    return QString::fromStdString(simbolo->dump());
}

bool respostaOk(const RespostaHttp& resposta) {
    return resposta.respondeu() && resposta.status == 200;
}

// A cash-flow amount of a statement: 0 when its object is missing, its `raw` otherwise (an
// object without a numeric `raw` is a malformed statement).
double montanteOuZero(const Json& demonstracao, std::string_view chave) {
    const Json* montante = leitura::campoObjeto(demonstracao, chave);
    if (!montante) return 0.0;
    const Json* bruto = leitura::campo(*montante, "raw");
    if (!bruto) throw leitura::FalhaLeitura("raw ausente");
    return leitura::numero(*bruto);
}

}  // namespace

IdentidadeEmpresa lerIdentidadeEmpresa(const RespostaHttp& resposta, const QString& simbolo) {
    IdentidadeEmpresa identidade;
    if (!respostaOk(resposta)) return identidade;
    try {
        const Json corpo = lerCorpoJson(resposta);
        const Json* cotacoes = cotacoesBusca(corpo);
        if (!cotacoes || cotacoes->empty()) return identidade;

        // The first result is the fallback and stands when no symbol matches. Asked for "PETR4.SA"
        // with results "PETR3.SA" and "petr4.sa", the loop moves on to the second.
        const Json* escolhida = &cotacoes->front();
        for (const Json& cotacao : *cotacoes) {
            const auto texto = simboloComoTexto(cotacao);
            // Only the answer's side is put in upper case, so `simbolo` must already be in upper
            // case to match.
            if (texto && texto->toUpper() == simbolo) {
                escolhida = &cotacao;
                break;
            }
        }
        const auto nomeLongo = leitura::textoOpcional(*escolhida, "longname");
        // Stored before the sector is read, so that an exception there doesn't lose the name. The
        // short name is used only when the long one is missing.
        identidade.nome = nomeLongo ? nomeLongo : leitura::textoOpcional(*escolhida, "shortname");
        const auto setor = leitura::textoOpcional(*escolhida, "sector");
        identidade.setor = setor ? setor : leitura::textoOpcional(*escolhida, "industry");
    } catch (const std::exception&) {
        // Identity is best effort: what was read stands.
    }
    return identidade;
}

CotacaoB3 lerCotacaoB3(const RespostaHttp& resposta) {
    CotacaoB3 figuras;
    if (!respostaOk(resposta)) return figuras;
    try {
        const Json corpo = lerCorpoJson(resposta);
        if (const Json* cotacao = primeiraCotacao(corpo)) {
            // Each figure is stored as soon as it is read: if reading `priceToBook` throws, `pl`
            // is kept and the other three stay unset.
            figuras.pl = leitura::numeroOpcional(*cotacao, "trailingPE");
            figuras.pvp = leitura::numeroOpcional(*cotacao, "priceToBook");
            figuras.dividendYield =
                leitura::numeroOpcional(*cotacao, "trailingAnnualDividendYield");
            figuras.valorMercado = leitura::numeroOpcional(*cotacao, "marketCap");
        }
    } catch (const std::exception&) {
        // Figures read so far stand.
    }
    return figuras;
}

std::optional<ResumoEua> lerResumoEua(const RespostaHttp& resposta) {
    if (!respostaOk(resposta)) return std::nullopt;
    // Declared outside the `try` because `resumo` points into it and is still used further down.
    Json corpo;
    const Json* resumo = nullptr;
    try {
        corpo = lerCorpoJson(resposta);
        resumo = primeiroResumoCotacao(corpo);
    } catch (const std::exception&) {
        return std::nullopt;
    }
    // Returning nullopt means that no verdict is given, which differs from returning figures that
    // are all unset.
    if (!resumo) return std::nullopt;

    // From here a verdict is given, on whatever could be read.
    ResumoEua figuras;
    try {
        if (const Json* estatisticas = leitura::campoObjeto(*resumo, "defaultKeyStatistics"))
            figuras.peg = valorBruto(*estatisticas, "pegRatio");
        if (const Json* financeiro = leitura::campoObjeto(*resumo, "financialData"))
            figuras.roe = valorBruto(*financeiro, "returnOnEquity");
        // Gathered in a local list and stored only at the end, so a malformed statement discards
        // the whole series instead of leaving a shortened one.
        std::vector<double> fcf;
        if (const Json* historico = leitura::campoObjeto(*resumo, "cashflowStatementHistory")) {
            if (const Json* demonstracoes = leitura::campoLista(*historico, "cashflowStatements")) {
                // Takes at most the first three statements, in the order of the answer.
                for (size_t i = 0; i < demonstracoes->size() && i < 3; ++i) {
                    const Json& d = (*demonstracoes)[i];
                    // The two are added, which counts on capital expenditures arriving as a
                    // negative amount: 120 and -45 give 75. A missing amount counts as 0.
                    fcf.push_back(montanteOuZero(d, "totalCashFromOperatingActivities") +
                                  montanteOuZero(d, "capitalExpenditures"));
                }
            }
        }
        // Also reached when the answer has no statements, and then stores an empty list; after an
        // exception the member keeps its initial state.
        figuras.fluxosCaixaLivre = std::move(fcf);
    } catch (const std::exception&) {
        // Figures read so far stand; the cash flow stays unknown.
    }
    return figuras;
}

void lerIdentidade(DadosFundamentalistas& dados, const RespostaHttp& resposta,
                   const QString& simbolo) {
    aplicarIdentidade(dados, lerIdentidadeEmpresa(resposta, simbolo));
}

// The inner call picks the overload that takes figures, so this doesn't recurse. It is made even
// after a failed answer, with all figures unset.
void avaliarCotacaoB3(DadosFundamentalistas& dados, const RespostaHttp& resposta) {
    avaliarCotacaoB3(dados, lerCotacaoB3(resposta));
}

void avaliarResumoEua(DadosFundamentalistas& dados, const RespostaHttp& resposta) {
    // Without a summary `dados` stays as it was, unlike the B3 path, which is judged in any case.
    if (const std::optional<ResumoEua> figuras = lerResumoEua(resposta))
        avaliarResumoEua(dados, *figuras);
}

// Symbol and session are taken by value, as the coroutine still needs them after its suspensions.
QCoro::Task<DadosFundamentalistas> analisarFundamentos(QString simbolo, SessaoCotacoes sessao) {
    DadosFundamentalistas dados = DadosFundamentalistas::inicial(simbolo);
    const RespostaHttp identidade = co_await enviarRequisicao(requisicaoBuscaIdentidade(simbolo));
    lerIdentidade(dados, identidade, simbolo);

    // The session is used only from here on; the identity search above does without it.
    if (_isB3(simbolo)) {
        const RespostaHttp cotacao = co_await enviarRequisicao(requisicaoCotacao(simbolo, sessao));
        avaliarCotacaoB3(dados, cotacao);
    } else {
        const RespostaHttp resumo =
            co_await enviarRequisicao(requisicaoResumoCotacao(simbolo, sessao));
        avaliarResumoEua(dados, resumo);
    }
    co_return dados;
}

}  // namespace lumetra
