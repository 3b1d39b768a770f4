#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include "portfolio/csv_lancamentos.h"
#include "portfolio/diario.h"
#include "portfolio/lancamento.h"

// Lines of a ledger file into the journal, pure: the whole file or nothing.
namespace lumetra::importacao {

struct Resultado {
    qsizetype adicionados = 0;
    // Rows already in the journal, counted by occurrence.
    qsizetype repetidos = 0;
    // Why the file was refused, one problem a line; empty when it was taken.
    QStringList problemas;
    // The refused rows among them (index in the rows given, and the reason as a clause), in the
    // rows' order.
    QList<std::pair<qsizetype, QString>> recusas;
    bool aceito() const { return problemas.isEmpty(); }
};

// Puts the rows (in the file's order) into a journal made whole by razao::completar. A row
// identical to a line of the journal (Lancamento::mesmoNegocio) is skipped, each journal line
// standing for one row only: two identical rows are two trades. The others are added at the end
// of the ledger in the file's order and filed as they apply (by date, events first on a date,
// the file's order otherwise): a fill goes to its ticker's newest open position, a ticker with
// none gets a new one (its stop and target 5 % under and 10 % over the average cost); a sale is a
// closed trade in the history (noted MANUAL, "Segui o plano") and the position leaves the
// portfolio when nothing is left after the sale's day, so a later buy opens a new one; events
// belong to the ticker. A row the journal's checks or rules refuse (a sale of more than is held)
// refuses the file: every such row is listed by its line, the journal is left as it was.
// `linhasNoArquivo`, the line each row starts on, names the rows in the messages; without it
// they are counted from line 2. With `pularRepetidos` false every row is new (the caller has
// matched the rows with the journal by its own rule).
Resultado importar(Diario& diario, const QList<Lancamento>& linhas, const QDate& hoje,
                   const QList<int>& linhasNoArquivo = {}, bool pularRepetidos = true);

// "3 lançamentos importados, 1 já estava no diário."
QString mensagemImportado(const Resultado& resultado);
// "Nada foi importado: o arquivo tem 2 problemas." then each problem on a line of its own; with
// `maximo`, the first ones only and "e mais N problemas".
QString mensagemRecusa(const QStringList& problemas, qsizetype maximo = -1);
// The same for a file that could not be read: "Nada foi importado." and why, or its problems.
QString mensagemRecusa(const csv::LeituraLancamentos& lida, qsizetype maximo = -1);

}  // namespace lumetra::importacao
