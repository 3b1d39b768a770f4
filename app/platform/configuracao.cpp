#include "platform/configuracao.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace lumetra {

namespace {

constexpr auto kArquivoIni = "lumetra.ini";

// One setting: its INI section and key, its environment variable, and where it goes.
struct Chave {
    const char* secao;
    const char* nome;
    const char* variavel;
    QString Configuracao::*campo;
    bool endereco;
};

const Chave kChaves[] = {
    {"servicos", "varredura_url", "LUMETRA_VARREDURA_URL", &Configuracao::varreduraUrl, true},
    {"servicos", "varredura_chave", "LUMETRA_VARREDURA_CHAVE", &Configuracao::varreduraChave,
     false},
    {"servicos", "cotacao_primario_url", "LUMETRA_COTACAO_PRIMARIO_URL",
     &Configuracao::cotacaoPrimarioUrl, true},
    {"servicos", "cotacao_secundario_url", "LUMETRA_COTACAO_SECUNDARIO_URL",
     &Configuracao::cotacaoSecundarioUrl, true},
    {"servicos", "cookie_url", "LUMETRA_COOKIE_URL", &Configuracao::cookieUrl, true},
    {"servicos", "whatsapp_url", "LUMETRA_WHATSAPP_URL", &Configuracao::whatsappUrl, true},
    {"servicos", "pagina_produto_url", "LUMETRA_PAGINA_PRODUTO_URL",
     &Configuracao::paginaProdutoUrl, true},
    {"servicos", "bcb_url", "LUMETRA_BCB_URL", &Configuracao::bcbUrl, true},
    {"dados", "pasta", "LUMETRA_DADOS_DIR", &Configuracao::pastaDados, false},
    {"dados", "cache", "LUMETRA_CACHE_DIR", &Configuracao::pastaCache, false},
    {"varredura", "universo_b3", "LUMETRA_VARREDURA_UNIVERSO_B3", &Configuracao::universoB3,
     false},
    {"varredura", "universo_nasdaq", "LUMETRA_VARREDURA_UNIVERSO_NASDAQ",
     &Configuracao::universoNasdaq, false},
};

// Settings that name a file or folder: relative ones are taken from the INI file's folder (or
// the working folder, for variables).
bool ehCaminho(QString Configuracao::*campo) {
    return campo == &Configuracao::pastaDados || campo == &Configuracao::pastaCache ||
           campo == &Configuracao::universoB3 || campo == &Configuracao::universoNasdaq;
}

// The shipped universe file: in `universo/` beside the program (build tree, Windows folder),
// else in the package's shared data folder (/usr/bin/../share/lumetra-invest/universo).
QString universoInstalado(const QString& pastaPrograma, const char* arquivo) {
    const QDir programa(pastaPrograma);
    const QStringList candidatos = {
        programa.filePath(QStringLiteral("universo/") + QLatin1String(arquivo)),
        QDir::cleanPath(programa.filePath(QStringLiteral("../share/lumetra-invest/universo/") +
                                          QLatin1String(arquivo)))};
    for (const QString& c : candidatos)
        if (QFileInfo::exists(c)) return c;
    return candidatos.front();
}

// Blanks before a final slash go with it ("http://h /"), so an address never ends in one.
QString semBarraFinal(QString endereco) {
    while (endereco.endsWith(QLatin1Char('/'))) endereco = endereco.chopped(1).trimmed();
    return endereco;
}

// An empty value counts as not given, so a blank line in a file or an empty variable never
// wipes out an address.
void aplicar(Configuracao& config, const Chave& chave, QString valor, const QDir& base) {
    valor = valor.trimmed();
    if (valor.isEmpty()) return;
    if (chave.endereco) valor = semBarraFinal(valor);
    if (ehCaminho(chave.campo)) valor = QDir::cleanPath(base.absoluteFilePath(valor));
    config.*chave.campo = valor;
}

void aplicarIniEm(Configuracao& config, const QString& caminho) {
    const QHash<QString, QString> valores = lerArquivoIni(caminho);
    if (valores.isEmpty()) return;
    const QDir base = QFileInfo(caminho).absoluteDir();
    for (const Chave& chave : kChaves) {
        const auto it = valores.constFind(QLatin1String(chave.secao) + QLatin1Char('/') +
                                          QLatin1String(chave.nome));
        if (it != valores.constEnd()) aplicar(config, chave, *it, base);
    }
}

}  // namespace

// A plain INI reader rather than QSettings: QSettings turns a value with a comma into a list
// and reads escapes, which would mangle keys and addresses.
QHash<QString, QString> lerArquivoIni(const QString& caminho) {
    QHash<QString, QString> valores;
    QFile arquivo(caminho);
    if (!arquivo.open(QIODevice::ReadOnly | QIODevice::Text)) return valores;
    QString secao;
    for (const QString& bruta : QString::fromUtf8(arquivo.readAll()).split(QLatin1Char('\n'))) {
        const QString linha = bruta.trimmed();
        if (linha.isEmpty() || linha.startsWith(QLatin1Char(';')) ||
            linha.startsWith(QLatin1Char('#')))
            continue;
        if (linha.startsWith(QLatin1Char('[')) && linha.endsWith(QLatin1Char(']'))) {
            secao = linha.mid(1, linha.size() - 2).trimmed().toLower();
            continue;
        }
        const qsizetype igual = linha.indexOf(QLatin1Char('='));
        if (igual <= 0) continue;
        const QString nome = linha.left(igual).trimmed().toLower();
        QString valor = linha.mid(igual + 1).trimmed();
        if (valor.size() >= 2 && valor.startsWith(QLatin1Char('"')) &&
            valor.endsWith(QLatin1Char('"'))) {
            valor = valor.mid(1, valor.size() - 2).trimmed();
        }
        if (!valor.isEmpty()) valores.insert(secao + QLatin1Char('/') + nome, valor);
    }
    return valores;
}

Configuracao Configuracao::padrao() {
    Configuracao c;
    c.cotacaoPrimarioUrl = QStringLiteral("https://query1.finance.yahoo.com");
    c.cotacaoSecundarioUrl = QStringLiteral("https://query2.finance.yahoo.com");
    c.cookieUrl = QStringLiteral("https://fc.yahoo.com");
    c.whatsappUrl = QStringLiteral("https://wa.me");
    c.paginaProdutoUrl = QStringLiteral("https://lumetrainvest.com.br/#app");
    c.bcbUrl = QStringLiteral("https://olinda.bcb.gov.br");
    c.pastaDados = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    c.pastaCache = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
    return c;
}

Configuracao Configuracao::carregar(const QString& pastaPrograma) {
    // AppConfigLocation is per application (beside the store's AppDataLocation), not the
    // folder shared by every program.
    return carregar(pastaPrograma,
                    QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation),
                    QProcessEnvironment::systemEnvironment());
}

Configuracao Configuracao::carregar(const QString& pastaPrograma, const QString& pastaUsuario,
                                    const QProcessEnvironment& ambiente) {
    Configuracao config = padrao();
    if (!pastaPrograma.isEmpty()) {
        config.universoB3 = universoInstalado(pastaPrograma, "b3.txt");
        config.universoNasdaq = universoInstalado(pastaPrograma, "nasdaq100.txt");
    }
    if (!pastaPrograma.isEmpty())
        config.aplicarIni(QDir(pastaPrograma).filePath(QLatin1String(kArquivoIni)));
    if (!pastaUsuario.isEmpty())
        config.aplicarIni(QDir(pastaUsuario).filePath(QLatin1String(kArquivoIni)));
    config.aplicarAmbiente(ambiente);
    return config;
}

void Configuracao::aplicarIni(const QString& caminho) {
    aplicarIniEm(*this, caminho);
}

void Configuracao::aplicarAmbiente(const QProcessEnvironment& ambiente) {
    for (const Chave& chave : kChaves) {
        aplicar(*this, chave, ambiente.value(QLatin1String(chave.variavel)), QDir::current());
    }
}

}  // namespace lumetra
