#pragma once

namespace lumetra {
class ArmazenamentoChaveValor;
}
