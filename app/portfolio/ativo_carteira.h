#pragma once

#include <QString>
#include <nlohmann/json.hpp>

namespace lumetra {

// One open position: the person's plan (stop and target) over the fills filed under it. The entry
// price is the average cost and the quantity what is held, both worked out from the ledger; `id`
// links the position to its fills (0 in records written before the ledger). Immutable: a change
// is a new value.
class AtivoCarteira {
  public:
    AtivoCarteira() = default;
    AtivoCarteira(QString ticker, double precoEntrada, double quantidade, double stopLoss,
                  double alvo);

    const QString& ticker() const { return _ticker; }
    double precoEntrada() const { return _precoEntrada; }
    double quantidade() const { return _quantidade; }
    double stopLoss() const { return _stopLoss; }
    double alvo() const { return _alvo; }
    qint64 id() const { return _id; }

    AtivoCarteira comId(qint64 id) const;
    // The figures worked out from the ledger.
    AtivoCarteira comPosicao(double precoMedio, double quantidade) const;

    // {"ticker", "precoEntrada", "quantidade", "stopLoss", "alvo"} in that order, then "id" when
    // the position has one.
    nlohmann::ordered_json toJson() const;

    // Tolerant reading: unknown keys are ignored; a missing or null key takes its default. Throws
    // RegistroIlegivel when the value is not an object or a number field holds another kind.
    static AtivoCarteira fromJson(const nlohmann::json& j);
    static AtivoCarteira fromJson(const nlohmann::ordered_json& j);

    bool operator==(const AtivoCarteira&) const = default;

  private:
    QString _ticker;
    double _precoEntrada = 0;
    double _quantidade = 1;
    double _stopLoss = 0;
    double _alvo = 0;
    qint64 _id = 0;
};

}  // namespace lumetra
