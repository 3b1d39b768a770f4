/*
 * Fills a ConfiguracaoServico from text settings by means of one table, whose rows tie an ini key
 * and an environment variable to a function that parses the text and stores it. The small factory
 * functions build those parsers from a pointer to the target field, so files and variables go
 * through the same checks. carregar starts from padrao and runs the whole table once for each
 * existing file and once for the environment; each pass overwrites only what it sets, so the order
 * of passes decides which source wins. A rejected value adds a text to erros and loading goes on.
 */
#include "configuracao_servico.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <functional>

#include "scan/agenda_varredura.h"

namespace lumetra::servico {

namespace {

using Aplicar = std::function<bool(ConfiguracaoServico&, const QString& valor, const QDir& base)>;

// One setting. The section and name are joined as "servidor/porta" to look it up in a file, and
// the name alone appears in error texts. The parser returns false to reject a value and must then
// leave the field untouched.
struct Chave {
    const char* secao;
    const char* nome;
    const char* variavel;
    Aplicar aplicar;
};

Aplicar texto(QString ConfiguracaoServico::*campo) {
    return [campo](ConfiguracaoServico& c, const QString& v, const QDir&) {
        c.*campo = v;
        return true;
    };
}

// A relative path is joined to the base folder and an absolute one is kept; cleanPath then folds
// the dots, so "../u/b3.txt" with base /etc/x becomes /etc/u/b3.txt. Whether the file exists is
// not checked here.
Aplicar caminho(QString ConfiguracaoServico::*campo) {
    return [campo](ConfiguracaoServico& c, const QString& v, const QDir& base) {
        c.*campo = QDir::cleanPath(base.absoluteFilePath(v));
        return true;
    };
}

// Both bounds are inclusive. Text that is not a whole number, or overflows an int, fails through
// ok. The bounds are captured by value because the parser outlives this call.
Aplicar inteiro(int ConfiguracaoServico::*campo, int minimo, int maximo) {
    return [=](ConfiguracaoServico& c, const QString& v, const QDir&) {
        bool ok = false;
        const int n = v.toInt(&ok);
        if (!ok || n < minimo || n > maximo) return false;
        c.*campo = n;
        return true;
    };
}

Aplicar hora(QTime ConfiguracaoServico::*campo) {
    return [campo](ConfiguracaoServico& c, const QString& v, const QDir&) {
        const std::optional<QTime> h = lerHora(v);
        if (!h) return false;
        c.*campo = *h;
        return true;
    };
}

// Built on the first call and kept for the life of the program. A new setting needs only its field
// and a row here; row order is also the order of errors within a pass.
const std::vector<Chave>& chaves() {
    static const std::vector<Chave> lista = {
        {"servidor", "endereco", "LUMETRA_VARREDURA_ENDERECO",
         texto(&ConfiguracaoServico::endereco)},
        {"servidor", "porta", "LUMETRA_VARREDURA_PORTA",
         inteiro(&ConfiguracaoServico::porta, 0, 65535)},
        {"servidor", "chave", "LUMETRA_VARREDURA_CHAVE",
         [](ConfiguracaoServico& c, const QString& v, const QDir&) {
             c.chave = v.toUtf8();
             return true;
         }},
        {"servidor", "certificado", "LUMETRA_VARREDURA_CERTIFICADO",
         caminho(&ConfiguracaoServico::certificadoTls)},
        {"servidor", "chave_privada", "LUMETRA_VARREDURA_CHAVE_PRIVADA",
         caminho(&ConfiguracaoServico::chavePrivadaTls)},
        {"servidor", "conexoes_max", "LUMETRA_VARREDURA_CONEXOES_MAX",
         inteiro(&ConfiguracaoServico::conexoesMax, 1, 1000000)},
        {"servidor", "tempo_conexao_s", "LUMETRA_VARREDURA_TEMPO_CONEXAO_S",
         inteiro(&ConfiguracaoServico::tempoConexaoS, 1, 3600)},
        {"servidor", "cache_min_s", "LUMETRA_VARREDURA_CACHE_MIN_S",
         inteiro(&ConfiguracaoServico::cacheMinimoS, 1, 86400)},
        {"servidor", "cache_max_s", "LUMETRA_VARREDURA_CACHE_MAX_S",
         inteiro(&ConfiguracaoServico::cacheMaximoS, 1, 86400)},
        {"varredura", "universo_b3", "LUMETRA_VARREDURA_UNIVERSO_B3",
         caminho(&ConfiguracaoServico::universoB3)},
        {"varredura", "universo_nasdaq", "LUMETRA_VARREDURA_UNIVERSO_NASDAQ",
         caminho(&ConfiguracaoServico::universoNasdaq)},
        {"varredura", "concorrencia", "LUMETRA_VARREDURA_CONCORRENCIA",
         inteiro(&ConfiguracaoServico::concorrencia, 1, 64)},
        {"varredura", "taxa", "LUMETRA_VARREDURA_TAXA",
         [](ConfiguracaoServico& c, const QString& v, const QDir&) {
             bool ok = false;
             const double t = v.toDouble(&ok);
             // Written as !(t >= 0) so that NaN is refused too: it compares false with everything,
             // and t < 0 would let it through.
             if (!ok || !(t >= 0) || t > 1000) return false;
             c.taxa = t;
             return true;
         }},
        {"varredura", "tentativas", "LUMETRA_VARREDURA_TENTATIVAS",
         inteiro(&ConfiguracaoServico::tentativas, 0, 10)},
        {"varredura", "espera_ms", "LUMETRA_VARREDURA_ESPERA_MS",
         inteiro(&ConfiguracaoServico::esperaMs, 0, 600000)},
        {"varredura", "tempo_limite_ms", "LUMETRA_VARREDURA_TEMPO_LIMITE_MS",
         inteiro(&ConfiguracaoServico::tempoLimiteMs, 100, 600000)},
        {"varredura", "falhas_max", "LUMETRA_VARREDURA_FALHAS_MAX",
         inteiro(&ConfiguracaoServico::falhasMaxPercentual, 0, 100)},
        {"dados", "banco", "LUMETRA_VARREDURA_BANCO", caminho(&ConfiguracaoServico::banco)},
        {"agenda", "b3", "LUMETRA_VARREDURA_HORA_B3", hora(&ConfiguracaoServico::horaB3)},
        {"agenda", "nasdaq", "LUMETRA_VARREDURA_HORA_NASDAQ",
         hora(&ConfiguracaoServico::horaNasdaq)},
        {"agenda", "repetir_falha_min", "LUMETRA_VARREDURA_REPETIR_FALHA_MIN",
         inteiro(&ConfiguracaoServico::repetirAposFalhaMin, 1, 24 * 60)},
    };
    return lista;
}

void aplicar(ConfiguracaoServico& c, const Chave& chave, const QString& bruto, const QDir& base,
             const QString& origem) {
    const QString valor = bruto.trimmed();
    // Blank counts as not set, so an empty entry cannot clear what an earlier source gave, and an
    // unset variable raises no error.
    if (valor.isEmpty()) return;
    if (!chave.aplicar(c, valor, base)) {
        // The key's value is not repeated: it could be a secret typed in the wrong place.
        c.erros.append(QStringLiteral("%1: valor inválido para %2").arg(origem, chave.nome));
    }
}

}  // namespace

ConfiguracaoServico ConfiguracaoServico::padrao(const QString& pastaPrograma) {
    ConfiguracaoServico c;
    const QDir programa(pastaPrograma);
    c.universoB3 = programa.filePath(QStringLiteral("universo/b3.txt"));
    c.universoNasdaq = programa.filePath(QStringLiteral("universo/nasdaq100.txt"));
    c.banco = QDir(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation))
                  .filePath(QStringLiteral("lumetra_varredura/varredura.sqlite"));
    return c;
}

ConfiguracaoServico ConfiguracaoServico::carregar(const QString& pastaPrograma,
                                                  const QStringList& arquivosIni,
                                                  const QProcessEnvironment& ambiente) {
    // erros gathers over all passes: a bad porta in a file stays reported even if a variable later
    // supplies a good one.
    ConfiguracaoServico c = padrao(pastaPrograma);
    for (const QString& arquivo : arquivosIni) {
        if (!QFileInfo::exists(arquivo)) continue;
        const QHash<QString, QString> valores = lerArquivoIni(arquivo);
        const QDir base = QFileInfo(arquivo).absoluteDir();
        c.cotacoes.aplicarIni(arquivo);
        for (const Chave& chave : chaves()) {
            const auto it = valores.constFind(QLatin1String(chave.secao) + QLatin1Char('/') +
                                              QLatin1String(chave.nome));
            if (it != valores.constEnd()) aplicar(c, chave, *it, base, arquivo);
        }
    }
    c.cotacoes.aplicarAmbiente(ambiente);
    // Runs after the files so that variables win. An unset variable reads as an empty string,
    // which aplicar skips.
    for (const Chave& chave : chaves())
        aplicar(c, chave, ambiente.value(QLatin1String(chave.variavel)), QDir::current(),
                QLatin1String(chave.variavel));
    return c;
}

}  // namespace lumetra::servico
