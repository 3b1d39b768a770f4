/*
 * Wraps each change to the journal as a task: the arguments are packed into a lambda,
 * CarteiraStorage::alterarDiario gets it, and the lambda applies the matching rule of razao,
 * importacao or previa_b3 to the Diario it is handed. The lambda's answer is the verdict: nullopt
 * accepts the change, a text refuses it and says why. Captures are by value because the lambda may
 * run after the caller's arguments are gone; the `resultado` pointers are the exception.
 */
#include "portfolio/mudancas_diario.h"

#include "portfolio/razao.h"

namespace lumetra::mudancas_diario {

QCoro::Task<ResultadoMudanca> adicionarPosicao(AtivoCarteira plano, Lancamento compra, QDate hoje) {
    return CarteiraStorage::alterarDiario([plano, compra, hoje](Diario& d) {
        return razao::adicionarPosicao(d, plano, compra, hoje);
    });
}

QCoro::Task<ResultadoMudanca> registrarCompra(qint64 posicao, Lancamento compra, QDate hoje) {
    return CarteiraStorage::alterarDiario([posicao, compra, hoje](Diario& d) {
        return razao::registrarCompra(d, posicao, compra, hoje);
    });
}

QCoro::Task<ResultadoMudanca> registrarVenda(qint64 posicao, Lancamento venda, QString motivo,
                                             QString disciplina, QDate hoje) {
    return CarteiraStorage::alterarDiario([posicao, venda, motivo, disciplina, hoje](Diario& d) {
        return razao::registrarVenda(d, posicao, venda, motivo, disciplina, hoje);
    });
}

QCoro::Task<ResultadoMudanca> registrarEvento(Lancamento evento, QDate hoje) {
    return CarteiraStorage::alterarDiario(
        [evento, hoje](Diario& d) { return razao::registrarEvento(d, evento, hoje); });
}

// Filing a sale puts it at the front of the history and shifts the indices after it, so `indice`
// alone may not name the row the user saw; `exibida` goes along with it.
QCoro::Task<ResultadoMudanca> removerOperacao(int indice, OperacaoHistorico exibida) {
    return CarteiraStorage::alterarDiario(
        [indice, exibida](Diario& d) { return razao::removerOperacao(d, indice, exibida); });
}

// `resultado` is written when the lambda runs, not when this function is called, so it must stay
// alive until the task has finished and be read only then. `lida` may go earlier, as its rows and
// line numbers are copied into the lambda.
QCoro::Task<ResultadoMudanca> importarLancamentos(const csv::LeituraLancamentos& lida, QDate hoje,
                                                  importacao::Resultado* resultado) {
    return CarteiraStorage::alterarDiario([resultado, linhas = lida.lancamentos,
                                           numeros = lida.linhas,
                                           hoje](Diario& d) -> std::optional<QString> {
        *resultado = importacao::importar(d, linhas, hoje, numeros);
        // A file whose rows were all in the journal already is accepted as well, with
        // `adicionados` at 0; callers tell the cases apart through `resultado`.
        if (resultado->aceito()) return std::nullopt;
        return resultado->problemas.join(QLatin1Char('\n'));
    });
}

QCoro::Task<ResultadoMudanca> importarB3(QList<previa_b3::ArquivoLido> arquivos,
                                         previa_b3::Escolhas escolhas, QDate hoje,
                                         importacao::Resultado* resultado) {
    // The files and choices are moved into the lambda, which then owns them; `resultado` has the
    // same lifetime rule as in importarLancamentos.
    return CarteiraStorage::alterarDiario(
        [resultado, arquivos = std::move(arquivos), escolhas = std::move(escolhas),
         hoje](Diario& d) -> std::optional<QString> {
            *resultado = previa_b3::importar(d, arquivos, escolhas, hoje);
            if (resultado->aceito()) return std::nullopt;
            // The problems become one text with a line for each; the separate list stays available
            // in `resultado`.
            return resultado->problemas.join(QLatin1Char('\n'));
        });
}

QCoro::Task<ResultadoMudanca> definirData(qint64 lancamento, QDate data, QDate hoje) {
    return CarteiraStorage::alterarDiario([lancamento, data, hoje](Diario& d) {
        return razao::definirData(d, lancamento, data, hoje);
    });
}

QCoro::Task<ResultadoMudanca> definirCustoBonificacao(qint64 lancamento, Decimal custo) {
    return CarteiraStorage::alterarDiario([lancamento, custo](Diario& d) {
        return razao::definirCustoBonificacao(d, lancamento, custo);
    });
}

}  // namespace lumetra::mudancas_diario
