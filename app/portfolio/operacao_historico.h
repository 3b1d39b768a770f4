#pragma once

#include <QString>
#include <nlohmann/json.hpp>
#include <optional>

#include "portfolio/decimal.h"

namespace lumetra {

// One closed trade: a sale of all or part of a position, with its discipline note. A trade closed
// since the journal keeps a ledger names its sale (`lancamento`) and position (`posicao`) and holds
// the sale's exact result (costs included); the entry price is then the cost per share of what
// was sold. Older records have neither and their result is (exit − entry) × quantity. Immutable:
// a change is a new value.
class OperacaoHistorico {
  public:
    OperacaoHistorico() = default;
    OperacaoHistorico(QString ticker, double precoEntrada, double precoSaida, double quantidade,
                      QString motivo, QString disciplina, QString dataEncerramento);

    const QString& ticker() const { return _ticker; }
    double precoEntrada() const { return _precoEntrada; }
    double precoSaida() const { return _precoSaida; }
    double quantidade() const { return _quantidade; }
    // "MANUAL", "ALVO" or "STOP".
    const QString& motivo() const { return _motivo; }
    const QString& disciplina() const { return _disciplina; }
    // Local date of the close, DD/MM/YYYY.
    const QString& dataEncerramento() const { return _dataEncerramento; }
    qint64 posicao() const { return _posicao; }
    qint64 lancamento() const { return _lancamento; }
    const std::optional<Montante>& resultado() const { return _resultado; }

    // The amount realised: the sale's result when the ledger gave one, else (exit − entry) ×
    // quantity.
    double realizado() const;

    OperacaoHistorico comVinculo(qint64 posicao, qint64 lancamento) const;
    // The figures worked out from the ledger for the sale.
    OperacaoHistorico comApuracao(double precoEntrada, double quantidade, Montante resultado) const;

    // {"ticker", "precoEntrada", "precoSaida", "quantidade", "motivo", "disciplina",
    // "dataEncerramento"} in that order, then "posicao", "lancamento" and "resultado" (an exact
    // decimal text) for a trade that has them.
    nlohmann::ordered_json toJson() const;

    // Tolerant reading, as AtivoCarteira::fromJson.
    static OperacaoHistorico fromJson(const nlohmann::json& j);
    static OperacaoHistorico fromJson(const nlohmann::ordered_json& j);

    bool operator==(const OperacaoHistorico&) const = default;

  private:
    QString _ticker;
    double _precoEntrada = 0;
    double _precoSaida = 0;
    double _quantidade = 1;
    QString _motivo = QStringLiteral("MANUAL");
    QString _disciplina = QStringLiteral("Segui o plano");
    QString _dataEncerramento;
    qint64 _posicao = 0;
    qint64 _lancamento = 0;
    std::optional<Montante> _resultado;
};

}  // namespace lumetra
