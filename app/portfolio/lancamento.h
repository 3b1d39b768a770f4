#pragma once

#include <QDate>
#include <QString>
#include <QtGlobal>
#include <nlohmann/json.hpp>
#include <optional>

#include "portfolio/decimal.h"

namespace lumetra {

// What one line of the ledger records: a fill (buy or sell) of one position, or a corporate event
// of a ticker (it applies to every position of that ticker), or income paid on a holding (a US
// share's dividend: it moves no share and no cost).
enum class TipoLancamento { Compra, Venda, Desdobramento, Grupamento, Bonificacao, Dividendo };

// "COMPRA", "VENDA", "DESDOBRAMENTO", "GRUPAMENTO", "BONIFICACAO", "DIVIDENDO"; nullopt for any
// other text.
QString nomeTipo(TipoLancamento tipo);
std::optional<TipoLancamento> tipoDeNome(const QString& nome);

// One line of the ledger. The ledger's order is the order of the stored list (the order in which
// lines were entered or stood in an imported file); `id` names a line for edits and links.
struct Lancamento {
    qint64 id = 0;
    // The position (card) a fill belongs to; 0 for an event, which belongs to the ticker.
    qint64 posicao = 0;
    QString ticker;
    TipoLancamento tipo = TipoLancamento::Compra;
    // The trade date (an event's date); nullopt when unknown (older journals).
    std::optional<QDate> data;
    // Fills: the shares bought or sold. Bonus: the shares received. Splits: none.
    std::optional<Decimal> quantidade;
    // Fills: the unit price. Bonus: the cost per share the company attributes ("custo a
    // informar" while absent). Dividend: the gross amount paid. Splits: none.
    std::optional<Decimal> preco;
    // Brokerage and fees of the fill in the share's currency; absent when unknown (0 is a known
    // zero). Worked out as zero.
    std::optional<Decimal> custos;
    // Income tax withheld on the fill, when the note says; on a dividend, the tax paid abroad.
    std::optional<Decimal> impostoRetido;
    QString corretora;
    // Splits and reverse splits: `fatorNovas` new shares for every `fatorAntigas` old ones.
    qint64 fatorNovas = 0;
    qint64 fatorAntigas = 0;
    QString observacao;

    bool ehFill() const { return tipo == TipoLancamento::Compra || tipo == TipoLancamento::Venda; }
    bool ehEvento() const { return !ehFill(); }
    // The trade: everything but the identity and the position it is filed under.
    bool mesmoNegocio(const Lancamento& o) const;

    // Numbers as exact decimal texts, dates as yyyy-MM-dd or null.
    nlohmann::ordered_json toJson() const;
    // Throws campos_json::RegistroIlegivel when a field cannot be read.
    static Lancamento fromJson(const nlohmann::ordered_json& j);

    bool operator==(const Lancamento&) const = default;
};

}  // namespace lumetra
