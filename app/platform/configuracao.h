#pragma once

#include <QHash>
#include <QProcessEnvironment>
#include <QString>

namespace lumetra {

// Values of an INI file under "section/name" in lower case; empty when it cannot be read. Lines
// are `key = value` under `[section]`; lines starting with ';' or '#' are comments; a value may
// be quoted. An empty value counts as not given. Other programs of the project read their own
// settings with it.
QHash<QString, QString> lerArquivoIni(const QString& caminho);

// Installation settings. Read once at start: built-in defaults, then `lumetra.ini` beside the
// program, then the same file in the user's configuration folder, then environment variables.
// Addresses are scheme, host and optional port, without a trailing slash.
struct Configuracao {
    QString varreduraUrl;        // [servicos] varredura_url / LUMETRA_VARREDURA_URL
    QString varreduraChave;      // [servicos] varredura_chave / LUMETRA_VARREDURA_CHAVE
    QString cotacaoPrimarioUrl;  // [servicos] cotacao_primario_url / LUMETRA_COTACAO_PRIMARIO_URL
    QString
        cotacaoSecundarioUrl;  // [servicos] cotacao_secundario_url / LUMETRA_COTACAO_SECUNDARIO_URL
    QString cookieUrl;         // [servicos] cookie_url / LUMETRA_COOKIE_URL
    QString whatsappUrl;       // [servicos] whatsapp_url / LUMETRA_WHATSAPP_URL
    QString paginaProdutoUrl;  // [servicos] pagina_produto_url / LUMETRA_PAGINA_PRODUTO_URL
    QString bcbUrl;            // [servicos] bcb_url / LUMETRA_BCB_URL (the dollar's PTAX rates)
    QString pastaDados;        // [dados] pasta / LUMETRA_DADOS_DIR
    // The program's own scan (no scan service address): the universe files and the folder of
    // the stored scan, a cache that can be thrown away (never the journal's folder).
    QString universoB3;      // [varredura] universo_b3 / LUMETRA_VARREDURA_UNIVERSO_B3
    QString universoNasdaq;  // [varredura] universo_nasdaq / LUMETRA_VARREDURA_UNIVERSO_NASDAQ
    QString pastaCache;      // [dados] cache / LUMETRA_CACHE_DIR

    // Built-in defaults only (the universe files are found beside the program by `carregar`).
    static Configuracao padrao();

    // Defaults overridden by the INI files (beside `pastaPrograma`, then in the user's
    // configuration folder, QStandardPaths::AppConfigLocation) and by the environment.
    static Configuracao carregar(const QString& pastaPrograma);

    // The same with every source given: `pastaUsuario` is the folder of the user's INI file.
    static Configuracao carregar(const QString& pastaPrograma, const QString& pastaUsuario,
                                 const QProcessEnvironment& ambiente);

    // One source at a time, for programs that keep these settings in a file of their own: the
    // known keys of an INI file (relative folders from the file's folder), then the environment.
    void aplicarIni(const QString& caminho);
    void aplicarAmbiente(const QProcessEnvironment& ambiente);
};

}  // namespace lumetra
