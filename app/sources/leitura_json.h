#pragma once

#include <QString>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string_view>

// Small, strict readers for JSON answers of outside services. Every reader either gives the value
// the path expects or throws FalhaLeitura, so that a mistyped answer ends in the failure value of
// its consumer instead of in a crash or in a silently converted number.
namespace lumetra::leitura {

// Key order of the document is kept: some consumers walk an object "in the object's order".
using Json = nlohmann::ordered_json;

struct FalhaLeitura : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Parses a whole text; throws FalhaLeitura when it is not JSON or nests too deep.
Json analisar(const QString& texto);

// The member `chave` of `objeto`, or nullptr when it is missing or null. Throws when `objeto`
// is not an object.
const Json* campo(const Json& objeto, std::string_view chave);

// Like campo, but the member must also be an object (or missing/null → nullptr).
const Json* campoObjeto(const Json& objeto, std::string_view chave);

// Like campo, but the member must also be a list (or missing/null → nullptr).
const Json* campoLista(const Json& objeto, std::string_view chave);

// The first element of a list; throws when `lista` is not a list or is empty.
const Json& primeiro(const Json& lista);

// A number (integer or real) as a real; throws on any other kind, booleans included.
double numero(const Json& valor);

// A number truncated to whole units (reals lose their fraction); throws on any other kind or
// when it does not fit 64 bits.
qint64 inteiro(const Json& valor);

// A text member: nullopt when missing or null; throws when it is present with another kind.
// Cut to the length a screen shows (`limitarTexto`).
std::optional<QString> textoOpcional(const Json& objeto, std::string_view chave);

// A number member: nullopt when missing or null; throws when it is present with another kind.
std::optional<double> numeroOpcional(const Json& objeto, std::string_view chave);

}  // namespace lumetra::leitura
