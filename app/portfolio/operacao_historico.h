#pragma once

#include <QString>
#include <nlohmann/json.hpp>

namespace lumetra {

// One closed trade. Immutable: a change is a new value.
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

    // {"ticker", "precoEntrada", "precoSaida", "quantidade", "motivo", "disciplina",
    // "dataEncerramento"} in that order.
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
};

}  // namespace lumetra
