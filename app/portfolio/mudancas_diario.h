#pragma once

#include <qcoro/qcorotask.h>

#include <QDate>
#include <QString>

#include "importacao/previa_b3.h"
#include "portfolio/carteira_storage.h"
#include "portfolio/csv_lancamentos.h"
#include "portfolio/importacao_lancamentos.h"

// The journal's changes as the screens start them: each runs its razao:: operation through
// CarteiraStorage::alterarDiario. Plain functions that hand back the task: the change's closure is
// built here, never inside a coroutine's frame (GCC 12 destroys a by-value capture made there
// twice).
namespace lumetra::mudancas_diario {

QCoro::Task<ResultadoMudanca> adicionarPosicao(AtivoCarteira plano, Lancamento compra, QDate hoje);
QCoro::Task<ResultadoMudanca> registrarCompra(qint64 posicao, Lancamento compra, QDate hoje);
QCoro::Task<ResultadoMudanca> registrarVenda(qint64 posicao, Lancamento venda, QString motivo,
                                             QString disciplina, QDate hoje);
QCoro::Task<ResultadoMudanca> registrarEvento(Lancamento evento, QDate hoje);
QCoro::Task<ResultadoMudanca> removerOperacao(int indice, OperacaoHistorico exibida);
// A ledger file's rows put in (importacao::importar); `resultado` gets the counts or the problems,
// before the task first suspends.
QCoro::Task<ResultadoMudanca> importarLancamentos(const csv::LeituraLancamentos& lida, QDate hoje,
                                                  importacao::Resultado* resultado);
// B3's extracts put in as the preview showed them with the person's choices, worked out again on
// the journal as stored (previa_b3::importar); `resultado` as above.
QCoro::Task<ResultadoMudanca> importarB3(QList<previa_b3::ArquivoLido> arquivos,
                                         previa_b3::Escolhas escolhas, QDate hoje,
                                         importacao::Resultado* resultado);
QCoro::Task<ResultadoMudanca> definirData(qint64 lancamento, QDate data, QDate hoje);
QCoro::Task<ResultadoMudanca> definirCustoBonificacao(qint64 lancamento, Decimal custo);

}  // namespace lumetra::mudancas_diario
