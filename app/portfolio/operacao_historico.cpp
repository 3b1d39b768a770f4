#include "portfolio/operacao_historico.h"

#include <utility>

#include "portfolio/campos_json.h"

namespace lumetra {

namespace {
template <typename Json>
OperacaoHistorico lerOperacao(const Json& j) {
    using namespace campos_json;
    exigirObjeto(j);
    return OperacaoHistorico(
        texto(j, "ticker"), numero(j, "precoEntrada", 0), numero(j, "precoSaida", 0),
        numero(j, "quantidade", 1), texto(j, "motivo", QStringLiteral("MANUAL")),
        texto(j, "disciplina", QStringLiteral("Segui o plano")), texto(j, "dataEncerramento"));
}
}  // namespace

OperacaoHistorico::OperacaoHistorico(QString ticker, double precoEntrada, double precoSaida,
                                     double quantidade, QString motivo, QString disciplina,
                                     QString dataEncerramento)
    : _ticker(std::move(ticker)),
      _precoEntrada(precoEntrada),
      _precoSaida(precoSaida),
      _quantidade(quantidade),
      _motivo(std::move(motivo)),
      _disciplina(std::move(disciplina)),
      _dataEncerramento(std::move(dataEncerramento)) {}

nlohmann::ordered_json OperacaoHistorico::toJson() const {
    nlohmann::ordered_json j = nlohmann::ordered_json::object();
    j["ticker"] = _ticker.toStdString();
    j["precoEntrada"] = _precoEntrada;
    j["precoSaida"] = _precoSaida;
    j["quantidade"] = _quantidade;
    j["motivo"] = _motivo.toStdString();
    j["disciplina"] = _disciplina.toStdString();
    j["dataEncerramento"] = _dataEncerramento.toStdString();
    return j;
}

OperacaoHistorico OperacaoHistorico::fromJson(const nlohmann::json& j) {
    return lerOperacao(j);
}
OperacaoHistorico OperacaoHistorico::fromJson(const nlohmann::ordered_json& j) {
    return lerOperacao(j);
}

}  // namespace lumetra
