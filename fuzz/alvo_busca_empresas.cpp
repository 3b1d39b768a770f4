// Search answers: the company search picker and the identity read of an analysis.
#include "alvo.h"
#include "sources/fonte_fundamentos.h"
#include "apoio_fuzz.h"
#include "scan/busca_empresas.h"

using namespace lumetra;

LUMETRA_ALVO_FUZZ(busca_empresas)(const std::uint8_t* dados, std::size_t tamanho) {
    const RespostaHttp resposta = fuzz::respostaJson(dados, tamanho);
    try {
        const QList<ResultadoEmpresa> resultados = lerResultadosBusca(resposta.corpo);
        bool outros = false;
        for (const ResultadoEmpresa& r : resultados) {
            fuzz::exigir(!r.symbol.isEmpty(), "resultado sem símbolo");
            const bool b3 = r.symbol.endsWith(QStringLiteral(".SA"));
            fuzz::exigir(!(b3 && outros), "símbolos .SA vêm antes dos outros");
            outros = outros || !b3;
        }
        if (!resultados.isEmpty())
            atalhoCodigoExato(resultados.front().symbol.toUpper(), resultados);
    } catch (const std::exception&) {
        // Not JSON, or a field of another kind: the search shows its failure.
    }

    const QString simbolo = QStringLiteral("PETR4.SA");
    DadosFundamentalistas identidade = DadosFundamentalistas::inicial(simbolo);
    lerIdentidade(identidade, resposta, simbolo);
    return 0;
}
