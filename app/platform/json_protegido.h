#pragma once

// The one way into JSON for text from outside the program: service answers and stored values.
// Nesting is limited before the parser builds anything: a few hundred kilobytes of brackets
// followed by one more key make the parser copy the deep value recursively and overflow the
// stack. Deep input reads as "not JSON", so it ends in the failure value of its reader.

#include <nlohmann/json.hpp>
#include <optional>
#include <string_view>

namespace lumetra {

// Far beyond any answer or stored list the program reads (they nest less than ten levels).
inline constexpr int kProfundidadeMaximaJson = 512;

// True when no array or object in `texto` opens more than `limite` levels deep, counted on the
// text the parser accepts (brackets inside strings do not count).
bool profundidadeJsonAceita(std::string_view texto, int limite = kProfundidadeMaximaJson);

// The parsed value; nullopt when the text is not one JSON value or nests deeper than the limit.
std::optional<nlohmann::json> lerJson(std::string_view texto);
// The same keeping the key order of objects.
std::optional<nlohmann::ordered_json> lerJsonOrdenado(std::string_view texto);

}  // namespace lumetra
