#pragma once

namespace lumetra {

// The product's name: the window title and the header of the main screen.
inline constexpr char kNomeProduto[] = "Lumetra Invest";

}  // namespace lumetra
