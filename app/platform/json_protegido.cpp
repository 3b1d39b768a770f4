#include "platform/json_protegido.h"

namespace lumetra {

namespace {

template <typename J>
std::optional<J> lerLimitado(std::string_view texto) {
    if (!profundidadeJsonAceita(texto)) return std::nullopt;
    try {
        J valor = J::parse(texto.begin(), texto.end(), nullptr, /*allow_exceptions=*/false);
        if (valor.is_discarded()) return std::nullopt;
        return valor;
    } catch (const std::exception&) {
        // The parser reports bad input by its return value; anything else (memory) is a
        // failure of this reading too.
        return std::nullopt;
    }
}

}  // namespace

bool profundidadeJsonAceita(std::string_view texto, int limite) {
    // The parser stops at its first error, and up to there its tokens are the ones counted here:
    // outside a string '"' opens one, inside it a backslash escapes the next character.
    int profundidade = 0;
    bool emTexto = false;
    for (size_t i = 0; i < texto.size(); ++i) {
        const char c = texto[i];
        if (emTexto) {
            if (c == '\\') {
                ++i;
            } else if (c == '"') {
                emTexto = false;
            }
        } else if (c == '"') {
            emTexto = true;
        } else if (c == '[' || c == '{') {
            if (++profundidade > limite) return false;
        } else if (c == ']' || c == '}') {
            --profundidade;
        }
    }
    return true;
}

std::optional<nlohmann::json> lerJson(std::string_view texto) {
    return lerLimitado<nlohmann::json>(texto);
}

std::optional<nlohmann::ordered_json> lerJsonOrdenado(std::string_view texto) {
    return lerLimitado<nlohmann::ordered_json>(texto);
}

}  // namespace lumetra
