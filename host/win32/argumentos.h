#pragma once

#include <string>
#include <vector>

namespace lumetra::win32 {

// Longest argument that is converted; anything past it is dropped.
inline constexpr int kMaxCaracteresArgumento = 32767;

// UTF-16 to UTF-8, reading at most kMaxCaracteresArgumento characters. An invalid character
// (such as a lone surrogate) makes the whole text empty, as does an empty or null input.
std::string utf8DeUtf16(const wchar_t* texto);

// The arguments of an argument vector as UTF-8 texts, the first element (the program) skipped.
// A null vector (a command line that could not be split) gives no arguments.
std::vector<std::string> argumentosDeVetor(const wchar_t* const* vetor, int quantidade);

// Splits `linhaDeComando` by the Windows rules for argument vectors and converts it as above.
std::vector<std::string> argumentosDaLinha(const wchar_t* linhaDeComando);

// The arguments of this process, from its own command line.
std::vector<std::string> argumentosDoProcesso();

}  // namespace lumetra::win32
