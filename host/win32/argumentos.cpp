/*
 * Turns the process's wide command line into UTF-8 arguments without the program name, by
 * splitting it the Windows way and converting each piece.
 */
#include "win32/argumentos.h"

#include <windows.h>
// After windows.h, which it needs.
#include <shellapi.h>

#include <cwchar>

namespace lumetra::win32 {

// Null, empty and invalid UTF-16 input all give an empty string, so a caller cannot tell them
// apart. Text beyond kMaxCaracteresArgumento is cut.
std::string utf8DeUtf16(const wchar_t* texto) {
    if (texto == nullptr) return {};
    const int tamanho = static_cast<int>(wcsnlen(texto, kMaxCaracteresArgumento));
    if (tamanho == 0) return {};
    // The first call only measures. The length passed leaves out the terminator, so the result
    // does too: "ação" is 4 wide characters and 6 bytes.
    const int bytes = WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, texto, tamanho, nullptr, 0,
                                          nullptr, nullptr);
    if (bytes <= 0) return {};
    std::string utf8(static_cast<size_t>(bytes), '\0');
    const int escritos = WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, texto, tamanho,
                                             utf8.data(), bytes, nullptr, nullptr);
    if (escritos != bytes) return {};
    return utf8;
}

std::vector<std::string> argumentosDeVetor(const wchar_t* const* vetor, int quantidade) {
    std::vector<std::string> argumentos;
    if (vetor == nullptr) return argumentos;
    // Starts at 1 to skip the program name. An argument that cannot be converted stays as an empty
    // string, so the others keep their positions.
    for (int i = 1; i < quantidade; ++i) argumentos.push_back(utf8DeUtf16(vetor[i]));
    return argumentos;
}

std::vector<std::string> argumentosDaLinha(const wchar_t* linhaDeComando) {
    int quantidade = 0;
    wchar_t** vetor = CommandLineToArgvW(linhaDeComando, &quantidade);
    std::vector<std::string> argumentos = argumentosDeVetor(vetor, quantidade);
    // The array and its strings are one block, freed only after the arguments have been copied
    // out. A failed split gives null and an empty list.
    if (vetor != nullptr) LocalFree(vetor);
    return argumentos;
}

std::vector<std::string> argumentosDoProcesso() {
    return argumentosDaLinha(GetCommandLineW());
}

}  // namespace lumetra::win32
