#pragma once

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>
#include <functional>
#include <optional>

#include "portfolio/apuracao.h"
#include "portfolio/diario.h"

// The journal over its ledger, pure: making a stored journal whole, working out what its positions
// and closed trades show, and the changes a person makes (a new position, a second buy, a sale, a
// corporate event, a date filled in). Each change is checked on a copy and either applied whole or
// refused with one message; nothing here touches the store.
namespace lumetra::razao {

// Makes a journal read from the store whole: positions and closed trades written before the
// ledger get an identity and the fills they stand for (a position, one buy of unknown date at its
// entry price and quantity; a closed trade, that buy and its sale on the close date; no costs);
// then each position's entry price (the average cost) and quantity, and each linked trade's entry
// price and result, are worked out from the ledger. A position whose lines cannot all be applied
// keeps its stored figures. Deterministic: the same stored journal gives the same identities.
// Returns the lines that could not be applied (positions and tickers).
QList<ErroLancamento> completar(Diario& diario);

// Each position's working out (by its id): its own fills with its ticker's events.
QHash<qint64, Apuracao> apurarPosicoes(const QList<Lancamento>& lancamentos);
// One ticker's lines (every position's fills and the events), in the ledger's order.
QList<Lancamento> linhasDoTicker(const QList<Lancamento>& lancamentos, const QString& ticker);

// The checks of one line as typed: no future date, quantity above zero (a whole number of B3
// shares for a buy), no negative price or cost, a ratio for a split. nullopt when good.
std::optional<QString> conferir(const Lancamento& linha, const QDate& hoje);

// nullopt when the change was made; otherwise why not (nothing changed).
using Resposta = std::optional<QString>;

// A new position (at the front of the portfolio) with its first buy.
Resposta adicionarPosicao(Diario& diario, const AtivoCarteira& plano, Lancamento compra,
                          const QDate& hoje);
// A further buy of an open position: its quantity and average change, its stop and target stay.
Resposta registrarCompra(Diario& diario, qint64 posicao, Lancamento compra, const QDate& hoje);
// A sale of all or part of an open position: a closed trade for the quantity sold goes to the
// front of the history; the position stays open with the rest, or leaves the portfolio when
// nothing is left. A sale of more than is held is refused.
Resposta registrarVenda(Diario& diario, qint64 posicao, Lancamento venda, const QString& motivo,
                        const QString& disciplina, const QDate& hoje);
// A split, reverse split or bonus of a ticker.
Resposta registrarEvento(Diario& diario, Lancamento evento, const QDate& hoje);
// Takes the closed trade at `indice` out of the history, when it is still `exibida` (else
// kDiarioMudou). Only the judgement goes: the sale stays in the ledger, where the holdings and
// the tax rules need it.
Resposta removerOperacao(Diario& diario, int indice, const OperacaoHistorico& exibida);
// Fills in (or corrects) the date of a line.
Resposta definirData(Diario& diario, qint64 lancamento, const QDate& data, const QDate& hoje);
// Gives a bonus its cost per share (one imported or typed "a informar"), zero or more.
Resposta definirCustoBonificacao(Diario& diario, qint64 lancamento, Decimal custo);

// Runs a change on a copy of a completed journal and keeps it (completed again) only when it adds
// no line that the rules cannot apply; otherwise answers with those lines' messages.
Resposta aplicar(Diario& diario, const std::function<Resposta(Diario&)>& mudanca);

// The largest identities in use (positions and ledger lines); new ones follow them.
struct Identidades {
    qint64 posicao = 0;
    qint64 lancamento = 0;
};
Identidades maioresIdentidades(const Diario& diario);

// A position before and after one more line (a buy of it, or an event of its ticker), for the
// dialogs' preview; `depois` has the line's refusal among its errors when the rules refuse it.
struct Previa {
    Apuracao antes;
    Apuracao depois;
};
Previa previa(const QList<Lancamento>& lancamentos, qint64 posicao, const QString& ticker,
              Lancamento nova);

// The open position with that id, or nullptr.
const AtivoCarteira* posicaoAberta(const Diario& diario, qint64 id);
// A position's own fills, in the ledger's order.
QList<Lancamento> fillsDaPosicao(const Diario& diario, qint64 posicao);

inline const QString kDiarioMudou =
    QStringLiteral("O diário mudou em outra janela do aplicativo. Nada foi gravado.");
inline const QString kPosicaoNaoEncontrada =
    QStringLiteral("A posição não está mais na carteira (o diário mudou). Nada foi gravado.");

}  // namespace lumetra::razao
