#pragma once

#include <QString>
#include <QtGlobal>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string_view>

// Tolerant reading of the fields of a stored record, shared by the record types.
namespace lumetra::campos_json {

// A stored record that cannot be read; the list that holds it is unreadable as a whole.
class RegistroIlegivel : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

template <typename Json>
void exigirObjeto(const Json& j) {
    if (!j.is_object()) throw RegistroIlegivel("o registro não é um objeto JSON");
}

// Missing or null: the default. A string is taken as is; any other value as its compact JSON
// text (the number 3 gives "3", true gives "true").
template <typename Json>
QString texto(const Json& j, std::string_view chave, const QString& padrao = QString()) {
    const auto it = j.find(chave);
    if (it == j.end() || it->is_null()) return padrao;
    if (it->is_string()) return QString::fromStdString(it->template get<std::string>());
    return QString::fromStdString(it->dump(-1, ' ', false, Json::error_handler_t::replace));
}

// Missing or null: the default. Any JSON number, integer or not, is taken as a real; any other
// kind makes the record unreadable.
template <typename Json>
double numero(const Json& j, std::string_view chave, double padrao) {
    const auto it = j.find(chave);
    if (it == j.end() || it->is_null()) return padrao;
    if (!it->is_number())
        throw RegistroIlegivel("o campo " + std::string(chave) + " não é um número");
    return it->template get<double>();
}

// Missing or null: 0. Otherwise a JSON integer (an identity), or the record is unreadable.
template <typename Json>
qint64 inteiro(const Json& j, std::string_view chave) {
    const auto it = j.find(chave);
    if (it == j.end() || it->is_null()) return 0;
    if (!it->is_number_integer())
        throw RegistroIlegivel("o campo " + std::string(chave) + " não é um inteiro");
    return it->template get<qint64>();
}

}  // namespace lumetra::campos_json
