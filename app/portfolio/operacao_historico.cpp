/*
 * Converts closed trades to and from JSON and derives changed copies of them. Reading goes through
 * one template, which builds the trade with its seven basic fields, then adds the link to the
 * ledger and, when stored, the exact result. Writing mirrors this and leaves out the optional keys
 * that are not set, so an unlinked trade is written with the basic keys alone.
 */
#include "portfolio/operacao_historico.h"

#include <utility>

#include "portfolio/campos_json.h"

namespace lumetra {

namespace {
// Shared by both fromJson overloads, since nlohmann's json and ordered_json are distinct types.
template <typename Json>
OperacaoHistorico lerOperacao(const Json& j) {
    using namespace campos_json;
    exigirObjeto(j);
    OperacaoHistorico o(
        texto(j, "ticker"), numero(j, "precoEntrada", 0), numero(j, "precoSaida", 0),
        numero(j, "quantidade", 1), texto(j, "motivo", QStringLiteral("MANUAL")),
        texto(j, "disciplina", QStringLiteral("Segui o plano")), texto(j, "dataEncerramento"));
    o = o.comVinculo(inteiro(j, "posicao"), inteiro(j, "lancamento"));
    const QString resultado = texto(j, "resultado");
    // A missing result is normal for older records, but one that is present and unreadable throws,
    // so it is not silently replaced by the rounded calculation in realizado().
    if (!resultado.isEmpty()) {
        const auto r = Montante::ler(resultado);
        if (!r) throw RegistroIlegivel("o campo resultado não é um número exato");
        // comApuracao sets three figures at once; price and quantity are passed back unchanged so
        // that just the result is new.
        o = o.comApuracao(o.precoEntrada(), o.quantidade(), *r);
    }
    return o;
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
    if (_posicao != 0) j["posicao"] = _posicao;
    if (_lancamento != 0) j["lancamento"] = _lancamento;
    // Kept as text because a JSON number read as a double could lose the exact decimal.
    if (_resultado) j["resultado"] = _resultado->texto().toStdString();
    return j;
}

double OperacaoHistorico::realizado() const {
    // Without a stored result, entry 10, exit 12 and quantity 100 give 200, with no costs taken
    // off.
    return _resultado ? _resultado->paraReal() : (_precoSaida - _precoEntrada) * _quantidade;
}

OperacaoHistorico OperacaoHistorico::comVinculo(qint64 posicao, qint64 lancamento) const {
    OperacaoHistorico o = *this;
    o._posicao = posicao;
    o._lancamento = lancamento;
    return o;
}

OperacaoHistorico OperacaoHistorico::comApuracao(double precoEntrada, double quantidade,
                                                 Montante resultado) const {
    OperacaoHistorico o = *this;
    o._precoEntrada = precoEntrada;
    o._quantidade = quantidade;
    o._resultado = resultado;
    return o;
}

OperacaoHistorico OperacaoHistorico::fromJson(const nlohmann::json& j) {
    return lerOperacao(j);
}
OperacaoHistorico OperacaoHistorico::fromJson(const nlohmann::ordered_json& j) {
    return lerOperacao(j);
}

}  // namespace lumetra
