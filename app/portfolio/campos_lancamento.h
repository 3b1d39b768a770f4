#pragma once

#include <QDate>
#include <QString>
#include <optional>

#include "portfolio/lancamento.h"

// The fields of a fill as the dialogs take them (date, quantity, price, costs), read exactly: a
// comma or a point for decimals, at most 8 of them, no grouping. Apart from the widgets, so the
// rules are the same in every dialog.
namespace lumetra::campos_lancamento {

// dd/MM/yyyy (one-digit day and month allowed); nullopt for anything else.
std::optional<QDate> lerData(const QString& texto);
QString textoData(const QDate& data);

struct Campos {
    QString data;
    QString quantidade;
    QString preco;
    QString custos;  // empty: zero
};

struct Leitura {
    std::optional<Lancamento> lancamento;
    QString erro;  // one line for the person when there is no line
};

// A buy or a sell of `ticker` from the typed fields, or the first field that cannot be read.
// The ledger's own checks (a future date, a sale of more than is held) come after.
Leitura ler(const Campos& campos, TipoLancamento tipo, const QString& ticker);

// A corporate event of `ticker` from its fields: for a split or reverse split, `a` and `b` are
// the new and the old shares of the ratio (whole numbers above zero); for a bonus, the shares
// received (above zero) and the cost per share the company attributes (empty: to be given later).
Leitura lerEvento(TipoLancamento tipo, const QString& data, const QString& a, const QString& b,
                  const QString& ticker);

inline const QString kProporcaoInvalida = QStringLiteral(
    "Proporção inválida: números inteiros de ações novas e antigas, maiores que "
    "zero.");
inline const QString kDataInvalida = QStringLiteral("Data inválida: use dd/mm/aaaa.");
inline const QString kQuantidadeInvalida =
    QStringLiteral("Quantidade inválida: um número maior que zero, até 8 casas decimais.");
inline const QString kPrecoInvalido =
    QStringLiteral("Preço inválido: um número maior que zero, até 8 casas decimais.");
inline const QString kCustosInvalidos =
    QStringLiteral("Custos inválidos: zero ou mais, até 8 casas decimais.");

}  // namespace lumetra::campos_lancamento
