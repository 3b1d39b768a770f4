/*
 * Checks the conversion of Windows command lines to UTF-8: first single strings, then vectors and
 * lines given by hand, then the command line of a real process. For the last step the parent joins
 * one column of kArgumentos into a command line, and the child builds the expected list from the
 * other column. Both sides walk the same table in the same order, so a new row needs no other
 * change.
 */
#include <string>

#include "apoio.h"
#include "casos.h"
#include "verificacao.h"
#include "win32/argumentos.h"

namespace {

// One argument as the parent writes it on the command line and as the child must receive it.
struct Argumento {
    const wchar_t* naLinha;
    const char* utf8;
};

// The rows cover a plain argument, one with a space, an empty one, characters of two to four UTF-8
// bytes, and an escaped quote: "a\"b" on the line must arrive as a"b.
const Argumento kArgumentos[] = {
    {L"--simbolo=PETR4.SA", "--simbolo=PETR4.SA"},
    {L"\"Ação preferencial\"", "A\xC3\xA7\xC3\xA3o preferencial"},
    {L"\"\"", ""},
    {L"\u20AC\u00FC\U0001F4C8", "\xE2\x82\xAC\xC3\xBC\xF0\x9F\x93\x88"},
    {L"\"a\\\"b\"", "a\"b"},
};

// The brackets keep empty arguments visible and the borders between arguments clear: x followed by
// an empty string gives [x][].
std::string textoDe(const std::vector<std::string>& lista) {
    std::string texto;
    for (const std::string& item : lista) texto += "[" + item + "]";
    return texto;
}

}  // namespace

void casosArgumentos() {
    using lumetra::win32::utf8DeUtf16;
    teste::secao("argumentos: UTF-16 para UTF-8");
    VERIFICAR_IGUAL(utf8DeUtf16(L"Ita\u00FA Unibanco"), std::string("Ita\xC3\xBA Unibanco"));
    VERIFICAR_IGUAL(utf8DeUtf16(L"\U0001F4C8"), std::string("\xF0\x9F\x93\x88"));
    VERIFICAR_IGUAL(utf8DeUtf16(L""), std::string());
    VERIFICAR_IGUAL(utf8DeUtf16(nullptr), std::string());
    // A lone surrogate is not a character: the whole argument becomes empty.
    VERIFICAR_IGUAL(utf8DeUtf16(L"abc\xD800"), std::string());
    VERIFICAR_IGUAL(utf8DeUtf16(L"\xDC00xyz"), std::string());
    const std::wstring longo(40000, L'a');
    VERIFICAR_IGUAL(utf8DeUtf16(longo.c_str()).size(), 32767u);

    teste::secao("argumentos: o vetor sem o programa; sem vetor, nenhum");
    const wchar_t* vetor[] = {L"lumetra_app.exe", L"x", L""};
    VERIFICAR_IGUAL(textoDe(lumetra::win32::argumentosDeVetor(vetor, 3)), std::string("[x][]"));
    VERIFICAR_IGUAL(lumetra::win32::argumentosDeVetor(nullptr, 3).size(), 0u);
    VERIFICAR_IGUAL(textoDe(lumetra::win32::argumentosDaLinha(L"lumetra_app.exe \"\" \"a b\" c")),
                    std::string("[][a b][c]"));
    VERIFICAR_IGUAL(lumetra::win32::argumentosDaLinha(L"lumetra_app.exe").size(), 0u);

    teste::secao("argumentos: a linha de comando de um processo real");
    std::wstring linha;
    // The separator test works because no naLinha is empty: even the empty argument is written as
    // two quotes.
    for (const Argumento& a : kArgumentos)
        linha += std::wstring(linha.empty() ? L"" : L" ") + a.naLinha;
    VERIFICAR_IGUAL(teste::executarFilho(L"argumentos", linha), 0);
}

int filhoArgumentos() {
    // The mode comes first because only the program name is dropped from the child's arguments.
    std::string esperado = "[argumentos]";
    for (const Argumento& a : kArgumentos) esperado += std::string("[") + a.utf8 + "]";
    VERIFICAR_IGUAL(textoDe(lumetra::win32::argumentosDoProcesso()), esperado);
    return teste::falhas();
}
