#pragma once

#include <nlohmann/json.hpp>
#include <string>

namespace lumetra {

// The stored JSON text of the portfolio and history: compact, keys in their order, strings with
// non-ASCII characters as themselves and the usual escapes. Reals in shortest round-trip form,
// in plain notation from 1e-6 up to 1e21 (exponent form outside it, as 1e+21 or 1.5e-7), integral
// values with ".0" (40.0, 1000000000000000.0). A non-finite real has no JSON form: null.
std::string jsonCompacto(const nlohmann::ordered_json& valor);

// One real in the form above.
std::string numeroJson(double x);

}  // namespace lumetra
