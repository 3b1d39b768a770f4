#pragma once

#include <nlohmann/json.hpp>

#include "analysis/resultado_analise.h"

namespace lumetra {

// Every output of an analysis as one JSON object: the state's field names without the leading
// underscore, colours as "#AARRGGBB", the dividend record nested, `erro` null or its text.
nlohmann::ordered_json analiseComoJson(const ResultadoAnalise& analise);

}  // namespace lumetra
