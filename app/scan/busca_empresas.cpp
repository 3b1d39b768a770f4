/*
 * Sends a company search and turns its answer into a list for the picker. The request's HTTP
 * answer goes to a reader that sorts out failures and statuses, and only a 200 body reaches the
 * JSON parser. The parser may throw; the reader catches that and reports a failure, so callers
 * look at the outcome and not for exceptions. The exact-code shortcut works on an already parsed
 * list.
 */
#include "scan/busca_empresas.h"

#include <algorithm>

#include "sources/cliente_cotacoes.h"
#include "sources/leitura_json.h"
#include "platform/ticker.h"

namespace lumetra {

namespace {

// The first of two text members that is present; the second is read only when the first is not.
std::optional<QString> primeiroTexto(const leitura::Json& objeto, std::string_view a,
                                     std::string_view b) {
    if (auto valor = leitura::textoOpcional(objeto, a)) return valor;
    return leitura::textoOpcional(objeto, b);
}

}  // namespace

QList<ResultadoEmpresa> lerResultadosBusca(const QString& corpo) {
    const leitura::Json json = leitura::analisar(corpo);
    QList<ResultadoEmpresa> resultados;
    const leitura::Json* quotes = leitura::campoLista(json, "quotes");
    // A body without the list gives no matches instead of a failure.
    if (!quotes) return resultados;
    for (const leitura::Json& q : *quotes) {
        const QString symbol = leitura::textoOpcional(q, "symbol").value_or(QString());
        const QString tipo = leitura::textoOpcional(q, "quoteType").value_or(QString()).toUpper();
        // A missing symbol or type was read as empty text above, so such an element is skipped
        // here and the rest are still read.
        if (symbol.isEmpty() || (tipo != QLatin1String("EQUITY") && tipo != QLatin1String("ETF"))) {
            continue;
        }
        ResultadoEmpresa r;
        r.symbol = symbol;
        // The symbol stands in when both names are missing, so the name is not left out.
        r.name = primeiroTexto(q, "longname", "shortname").value_or(symbol);
        r.exchange = primeiroTexto(q, "exchDisp", "exchange").value_or(QString());
        resultados.append(r);
    }
    // The partition must be stable to keep the service's ranking: AAPL, PETR4.SA, MSFT, VALE3.SA
    // becomes PETR4.SA, VALE3.SA, AAPL, MSFT.
    std::stable_partition(resultados.begin(), resultados.end(),
                          [](const ResultadoEmpresa& r) { return _isB3(r.symbol); });
    return resultados;
}

QString atalhoCodigoExato(const QString& termoMaiusculo,
                          const QList<ResultadoEmpresa>& resultados) {
    // The whole symbol must match, suffix included: PETR4 passes this length test but does not
    // equal PETR4.SA, so it opens nothing, while AAPL opens AAPL.
    if (termoMaiusculo.contains(QLatin1Char(' ')) || termoMaiusculo.size() > 5) return {};
    for (const auto& r : resultados) {
        if (r.symbol.toUpper() == termoMaiusculo) return r.symbol;
    }
    return {};
}

RespostaBuscaEmpresas lerRespostaBuscaEmpresas(const RespostaHttp& http) {
    RespostaBuscaEmpresas resposta;
    // The defaults already mean failure with status 0.
    if (!http.respondeu()) return resposta;
    if (http.status != 200) {
        resposta.situacao = RespostaBuscaEmpresas::Situacao::Status;
        resposta.status = http.status;
        return resposta;
    }
    try {
        // If reading throws, the assignment never happens and the result list stays empty.
        resposta.resultados = lerResultadosBusca(http.corpo);
        resposta.situacao = RespostaBuscaEmpresas::Situacao::Ok;
    } catch (const std::exception&) {
        resposta.situacao = RespostaBuscaEmpresas::Situacao::Falha;
    }
    return resposta;
}

QCoro::Task<RespostaBuscaEmpresas> buscarEmpresas(QString termo) {
    // The term is taken by value, so the coroutine owns its copy while it is suspended.
    co_return lerRespostaBuscaEmpresas(co_await enviarRequisicao(requisicaoBuscaEmpresas(termo)));
}

}  // namespace lumetra
