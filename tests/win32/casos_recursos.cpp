/*
 * Compares the icon, version block and manifest carried by the running executable with the
 * expected values. Each group looks up its own resource and returns early when it is missing,
 * because the steps after that would read through a null pointer. Resource data belongs to the
 * loaded module and is not freed, while the icons and bitmaps made from it are.
 */
#include <windows.h>

#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "casos.h"
#include "verificacao.h"

// This program is linked with the program's resource script, so its own resources are the ones
// that lumetra_app.exe carries.

namespace {

constexpr int kIdIcone = 101;

#pragma pack(push, 2)
// Packing to 2 bytes matches the stored layout: an entry takes 14 bytes. With default alignment it
// would grow to 16, and each entry after the first would be read from the wrong place.
struct EntradaGrupoIcone {
    BYTE largura;  // 0 means 256
    BYTE altura;
    BYTE cores;
    BYTE reservado;
    WORD planos;
    WORD bitsPorPixel;
    DWORD bytes;
    WORD id;
};
struct GrupoIcone {
    WORD reservado;
    WORD tipo;
    WORD quantidade;
    // Stands for the first of `quantidade` entries that follow one another in the resource.
    EntradaGrupoIcone entradas[1];
};
#pragma pack(pop)

std::string textoVersao(const std::vector<BYTE>& bloco, const wchar_t* nome) {
    struct Traducao {
        WORD idioma;
        WORD paginaCodigo;
    }* traducao = nullptr;
    UINT tamanho = 0;
    if (!VerQueryValueW(bloco.data(), L"\\VarFileInfo\\Translation",
                        reinterpret_cast<void**>(&traducao), &tamanho) ||
        tamanho < sizeof(Traducao)) {
        return "(sem tradução)";
    }
    wchar_t caminho[128];
    swprintf(caminho, 128, L"\\StringFileInfo\\%04x%04x\\%ls", traducao->idioma,
             traducao->paginaCodigo, nome);
    wchar_t* valor = nullptr;
    if (!VerQueryValueW(bloco.data(), caminho, reinterpret_cast<void**>(&valor), &tamanho)) {
        return "(ausente)";
    }
    std::string texto;
    // Keeps one byte per character, which is enough for the ASCII texts expected here.
    for (const wchar_t* c = valor; *c != 0; ++c) texto += static_cast<char>(*c);
    return texto;
}

void casosIcone() {
    teste::secao("recursos: ícone 101 com as imagens de 16 a 256 pixels");
    HRSRC recurso = FindResourceW(nullptr, MAKEINTRESOURCEW(kIdIcone), MAKEINTRESOURCEW(14));
    if (!VERIFICAR(recurso != nullptr)) return;
    const auto* grupo =
        static_cast<const GrupoIcone*>(LockResource(LoadResource(nullptr, recurso)));
    // Width is a single byte, so 256 is stored as 0 and restored here. The set merges images of
    // equal size.
    std::set<int> tamanhos;
    for (int i = 0; i < grupo->quantidade; ++i) {
        tamanhos.insert(grupo->entradas[i].largura == 0 ? 256 : grupo->entradas[i].largura);
    }
    VERIFICAR(tamanhos == (std::set<int>{16, 24, 32, 48, 64, 128, 256}));
    for (int tamanho : tamanhos) {
        HICON icone =
            static_cast<HICON>(LoadImageW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(kIdIcone),
                                          IMAGE_ICON, tamanho, tamanho, LR_DEFAULTCOLOR));
        ICONINFO info{};
        BITMAP imagem{};
        const bool lido = icone != nullptr && GetIconInfo(icone, &info) &&
                          GetObjectW(info.hbmColor, sizeof(imagem), &imagem) != 0;
        // Called directly rather than through the macro so that the description carries the size
        // being tested.
        teste::verificar(lido && imagem.bmWidth == tamanho,
                         "imagem de " + std::to_string(tamanho) + " pixels carregada", __FILE__,
                         __LINE__);
        // GetIconInfo creates both bitmaps for the caller, who must delete them. `info` starts
        // zeroed, so after a failure there is nothing to delete.
        if (info.hbmColor) DeleteObject(info.hbmColor);
        if (info.hbmMask) DeleteObject(info.hbmMask);
        if (icone) DestroyIcon(icone);
    }
}

void casosVersao() {
    teste::secao("recursos: versão 1.0.7+8 com os nomes do programa");
    wchar_t programa[MAX_PATH * 4];
    GetModuleFileNameW(nullptr, programa, MAX_PATH * 4);
    const DWORD tamanho = GetFileVersionInfoSizeW(programa, nullptr);
    if (!VERIFICAR(tamanho > 0)) return;
    std::vector<BYTE> bloco(tamanho);
    if (!VERIFICAR(GetFileVersionInfoW(programa, 0, tamanho, bloco.data()))) return;

    VS_FIXEDFILEINFO* fixa = nullptr;
    UINT tamanhoFixa = 0;
    if (VERIFICAR(
            VerQueryValueW(bloco.data(), L"\\", reinterpret_cast<void**>(&fixa), &tamanhoFixa))) {
        // Each half packs two 16-bit numbers: 1.0 is 0x0001 and 0x0000, and 7+8 is 0x0007 and
        // 0x0008, which makes 0x00010000 and 0x00070008.
        VERIFICAR_IGUAL(fixa->dwFileVersionMS, 0x00010000u);
        VERIFICAR_IGUAL(fixa->dwFileVersionLS, 0x00070008u);
        VERIFICAR_IGUAL(fixa->dwProductVersionMS, 0x00010000u);
        VERIFICAR_IGUAL(fixa->dwProductVersionLS, 0x00070008u);
    }
    VERIFICAR_IGUAL(textoVersao(bloco, L"FileVersion"), std::string("1.0.7+8"));
    VERIFICAR_IGUAL(textoVersao(bloco, L"ProductVersion"), std::string("1.0.7+8"));
    VERIFICAR_IGUAL(textoVersao(bloco, L"FileDescription"), std::string("lumetra_app"));
    VERIFICAR_IGUAL(textoVersao(bloco, L"InternalName"), std::string("lumetra_app"));
    VERIFICAR_IGUAL(textoVersao(bloco, L"ProductName"), std::string("lumetra_app"));
    VERIFICAR_IGUAL(textoVersao(bloco, L"OriginalFilename"), std::string("lumetra_app.exe"));
}

void casosManifesto() {
    teste::secao("recursos: manifesto");
    HRSRC recurso = FindResourceW(nullptr, MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(24));
    if (!VERIFICAR(recurso != nullptr)) return;
    const auto* dados = static_cast<const char*>(LockResource(LoadResource(nullptr, recurso)));
    // The resource has no terminating null to rely on, so its length comes from SizeofResource.
    const std::string manifesto(dados, SizeofResource(nullptr, recurso));
    // These are plain text searches, so the manifest must keep this exact spelling, quotes and
    // spacing included.
    VERIFICAR(manifesto.find("level=\"asInvoker\"") != std::string::npos);
    VERIFICAR(manifesto.find(">PerMonitorV2<") != std::string::npos);
    // Windows 10 and 11.
    VERIFICAR(manifesto.find("{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}") != std::string::npos);
}

}  // namespace

void casosRecursos() {
    casosIcone();
    casosVersao();
    casosManifesto();
}
