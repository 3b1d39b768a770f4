/*
 * Gives the test cases a real window, registry values and child processes that are fresh copies of
 * this same executable. The parent starts a child with the mode as its first argument, waits for
 * it to end, and then copies the child's report file into its own output. Both sides find that
 * file only through the name built from the mode, so two children of one mode must not run at the
 * same time.
 */
#include "apoio.h"

#include <fstream>
#include <vector>

#include "verificacao.h"

namespace teste {

namespace {

// Only the maximum tracking size is replaced; the other limits keep what the system put in the
// structure. Without this, the 1920 x 1080 client area of the 144 DPI case would not fit.
LRESULT CALLBACK procedimento(HWND janela, UINT mensagem, WPARAM w, LPARAM l) {
    if (mensagem == WM_GETMINMAXINFO) {
        auto* limites = reinterpret_cast<MINMAXINFO*>(l);
        limites->ptMaxTrackSize = POINT{10000, 10000};
        return 0;
    }
    return DefWindowProcW(janela, mensagem, w, l);
}

std::wstring caminhoRelatorio(const std::wstring& modo) {
    return L"relatorio-" + modo + L".txt";
}

std::wstring programaAtual() {
    std::vector<wchar_t> caminho(MAX_PATH * 4);
    // The returned length leaves out the terminating null, so it cuts the buffer down to the path
    // itself.
    const DWORD tamanho =
        GetModuleFileNameW(nullptr, caminho.data(), static_cast<DWORD>(caminho.size()));
    return std::wstring(caminho.data(), tamanho);
}

}  // namespace

HWND criarJanela() {
    static const wchar_t kClasse[] = L"LumetraTesteJanela";
    static bool registrada = false;
    // The class is registered once per process; after a failed registration the flag stays false
    // and the next call tries again.
    if (!registrada) {
        WNDCLASSW classe{};
        classe.lpfnWndProc = procedimento;
        classe.hInstance = GetModuleHandleW(nullptr);
        classe.lpszClassName = kClasse;
        registrada = RegisterClassW(&classe) != 0;
    }
    return CreateWindowExW(0, kClasse, L"Lumetra Invest", WS_OVERLAPPEDWINDOW, CW_USEDEFAULT,
                           CW_USEDEFAULT, 640, 480, nullptr, nullptr, GetModuleHandleW(nullptr),
                           nullptr);
}

void definirValorUsuario(const wchar_t* chave, const wchar_t* nome, std::optional<DWORD> valor) {
    if (valor) {
        RegSetKeyValueW(HKEY_CURRENT_USER, chave, nome, REG_DWORD, &*valor, sizeof(DWORD));
    } else {
        RegDeleteKeyValueW(HKEY_CURRENT_USER, chave, nome);
    }
}

int executarFilho(const std::wstring& modo, const std::wstring& argumentos,
                  const OpcoesFilho& opcoes) {
    // Removed first, so that a child that dies before opening its report cannot pass off lines of
    // an earlier run as its own.
    DeleteFileW(caminhoRelatorio(modo).c_str());
    // The program path is quoted because it may contain spaces; the mode then arrives as argv[1].
    std::wstring linha = L"\"" + programaAtual() + L"\" " + modo;
    if (!argumentos.empty()) linha += L" " + argumentos;

    STARTUPINFOW inicio{};
    inicio.cb = sizeof(inicio);
    if (opcoes.saidaPadrao != nullptr) {
        inicio.dwFlags = STARTF_USESTDHANDLES;
        inicio.hStdOutput = opcoes.saidaPadrao;
        inicio.hStdError = opcoes.saidaPadrao;
    }
    PROCESS_INFORMATION processo{};
    // CreateProcessW may write into the command line, hence the mutable buffer. Handles are
    // inherited only when an output handle was given.
    if (!CreateProcessW(nullptr, linha.data(), nullptr, nullptr, opcoes.saidaPadrao != nullptr,
                        opcoes.criacao, nullptr, nullptr, &inicio, &processo)) {
        escrever("  (o processo filho não pôde ser criado)");
        return -1;
    }
    // On a timeout the 99 is never read back: this starting value stays and the caller gets -1.
    DWORD codigo = static_cast<DWORD>(-1);
    if (WaitForSingleObject(processo.hProcess, 60000) == WAIT_OBJECT_0) {
        GetExitCodeProcess(processo.hProcess, &codigo);
    } else {
        TerminateProcess(processo.hProcess, 99);
        escrever("  (o processo filho não terminou em 60 s)");
    }
    CloseHandle(processo.hThread);
    CloseHandle(processo.hProcess);

    std::ifstream relatorio(caminhoRelatorio(modo).c_str());
    for (std::string texto; std::getline(relatorio, texto);) escrever("    " + texto);
    return static_cast<int>(codigo);
}

HANDLE abrirRelatorio(const std::wstring& modo) {
    return CreateFileW(caminhoRelatorio(modo).c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                       CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
}

}  // namespace teste
