/*
 * Writes a JSON tree as compact text by recursion. Arrays and objects are assembled here rather
 * than by the library, so that a real at any depth goes through numeroJson; the other values use
 * the library's own dump. numeroJson lets std::to_chars find the digits and then only decides
 * where the point or exponent goes.
 */
#include "portfolio/json_compacto.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <system_error>

namespace lumetra {

std::string numeroJson(double x) {
    if (!std::isfinite(x)) return "null";

    // Shortest round-trip digits and exponent, from the scientific form "d.ddde+XX".
    char buf[64];
    const auto [fim, erro] = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::scientific);
    if (erro != std::errc()) return "null";  // cannot happen with this buffer
    std::string_view cientifico(buf, static_cast<size_t>(fim - buf));

    std::string sinal;
    if (cientifico.front() == '-') {
        sinal = "-";
        cientifico.remove_prefix(1);
    }
    const size_t e = cientifico.find('e');
    std::string digitos;
    for (char c : cientifico.substr(0, e))
        if (c != '.') digitos += c;
    // atoi takes the sign and the padding zero, so "+01" becomes 1 and the padding never reaches
    // the output.
    const int expoente = std::atoi(std::string(cientifico.substr(e + 1)).c_str());

    // Value = 0.digitos x 10^n.
    const int k = static_cast<int>(digitos.size());
    const int n = expoente + 1;
    // The digits end at or before the point, so zeros fill the gap: 40 has digits "4" and n = 2,
    // giving "40.0"; zero has "0" and n = 1, giving "0.0".
    if (k <= n && n <= 21)
        return sinal + digitos + std::string(static_cast<size_t>(n - k), '0') + ".0";
    if (0 < n && n <= 21)
        return sinal + digitos.substr(0, static_cast<size_t>(n)) + "." +
               digitos.substr(static_cast<size_t>(n));
    // 1e-6 has n = -5, so five zeros precede its digit; 1.5e-7 has n = -6 and falls through to the
    // exponent form.
    if (-6 < n && n <= 0) return sinal + "0." + std::string(static_cast<size_t>(-n), '0') + digitos;

    const int m = n - 1;
    std::string texto = sinal + digitos.substr(0, 1);
    if (k > 1) texto += "." + digitos.substr(1);
    return texto + "e" + (m < 0 ? "-" : "+") + std::to_string(std::abs(m));
}

std::string jsonCompacto(const nlohmann::ordered_json& valor) {
    using Json = nlohmann::ordered_json;
    switch (valor.type()) {
        case Json::value_t::number_float:
            return numeroJson(valor.get<double>());
        case Json::value_t::array: {
            std::string texto = "[";
            for (const Json& item : valor) {
                // Text longer than the opening bracket means an item is already in, since no item
                // is written as empty text.
                if (texto.size() > 1) texto += ',';
                texto += jsonCompacto(item);
            }
            return texto + ']';
        }
        case Json::value_t::object: {
            std::string texto = "{";
            for (const auto& [chave, item] : valor.items()) {
                if (texto.size() > 1) texto += ',';
                // Dumping the key as a JSON string escapes it; with `replace`, invalid UTF-8
                // becomes a replacement character instead of an exception.
                texto += Json(chave).dump(-1, ' ', false, Json::error_handler_t::replace);
                texto += ':';
                texto += jsonCompacto(item);
            }
            return texto + '}';
        }
        default:  // strings, integers, booleans, null: the library writes them as wanted
            return valor.dump(-1, ' ', false, Json::error_handler_t::replace);
    }
}

}  // namespace lumetra
