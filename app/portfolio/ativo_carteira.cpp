/*
 * Holds one position as a value and maps it to and from JSON. Changes are made on a copy, so a
 * value already handed out keeps its figures. Both fromJson overloads share one template, since
 * the plain and the ordered JSON are different types.
 */
#include "portfolio/ativo_carteira.h"

#include <utility>

#include "portfolio/campos_json.h"

namespace lumetra {

namespace {
template <typename Json>
AtivoCarteira lerAtivo(const Json& j) {
    using namespace campos_json;
    exigirObjeto(j);
    // A record without a quantity reads as 1, the same default as the member's; the other figures
    // fall back to 0.
    return AtivoCarteira(texto(j, "ticker"), numero(j, "precoEntrada", 0),
                         numero(j, "quantidade", 1), numero(j, "stopLoss", 0), numero(j, "alvo", 0))
        .comId(inteiro(j, "id"));
}
}  // namespace

AtivoCarteira::AtivoCarteira(QString ticker, double precoEntrada, double quantidade,
                             double stopLoss, double alvo)
    : _ticker(std::move(ticker)),
      _precoEntrada(precoEntrada),
      _quantidade(quantidade),
      _stopLoss(stopLoss),
      _alvo(alvo) {}

nlohmann::ordered_json AtivoCarteira::toJson() const {
    nlohmann::ordered_json j = nlohmann::ordered_json::object();
    j["ticker"] = _ticker.toStdString();
    j["precoEntrada"] = _precoEntrada;
    j["quantidade"] = _quantidade;
    j["stopLoss"] = _stopLoss;
    j["alvo"] = _alvo;
    // Zero stands for no id, so the key is left out and such a record is written without one.
    if (_id != 0) j["id"] = _id;
    return j;
}

AtivoCarteira AtivoCarteira::comId(qint64 id) const {
    AtivoCarteira a = *this;
    a._id = id;
    return a;
}

// Replaces only the ledger's figures; ticker, stop, target and id carry over from the copy.
AtivoCarteira AtivoCarteira::comPosicao(double precoMedio, double quantidade) const {
    AtivoCarteira a = *this;
    a._precoEntrada = precoMedio;
    a._quantidade = quantidade;
    return a;
}

AtivoCarteira AtivoCarteira::fromJson(const nlohmann::json& j) {
    return lerAtivo(j);
}
AtivoCarteira AtivoCarteira::fromJson(const nlohmann::ordered_json& j) {
    return lerAtivo(j);
}

}  // namespace lumetra
