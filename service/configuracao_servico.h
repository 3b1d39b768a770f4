#pragma once

// Settings of the scan service, in the application's style: built-in defaults, then
// `lumetra_varredura.ini` beside the program, then a file named on the command line, then
// environment variables. The quote hosts use the application's own keys ([servicos]
// cotacao_primario_url...) and variables (LUMETRA_COTACAO_PRIMARIO_URL...).

#include <QByteArray>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QTime>

#include "platform/configuracao.h"

namespace lumetra::servico {

inline constexpr char kArquivoIniServico[] = "lumetra_varredura.ini";

struct ConfiguracaoServico {
    Configuracao cotacoes = Configuracao::padrao();  // quote hosts

    // [servidor]
    QString endereco = QStringLiteral("127.0.0.1");  // endereco / LUMETRA_VARREDURA_ENDERECO
    int porta = 8787;                                // porta / LUMETRA_VARREDURA_PORTA (0: any)
    QByteArray chave;         // chave / LUMETRA_VARREDURA_CHAVE (the application's variable)
    QString certificadoTls;   // certificado / LUMETRA_VARREDURA_CERTIFICADO (PEM)
    QString chavePrivadaTls;  // chave_privada / LUMETRA_VARREDURA_CHAVE_PRIVADA (PEM)
    int conexoesMax = 1024;   // conexoes_max: connections open at once
    int tempoConexaoS = 10;   // tempo_conexao_s: a request in, its answer out, or closed
    int cacheMinimoS = 300;   // cache_min_s: shortest max-age of an answer
    int cacheMaximoS = 3600;  // cache_max_s: longest max-age (until the next scan otherwise)

    // [varredura]
    QString universoB3;            // universo_b3 / LUMETRA_VARREDURA_UNIVERSO_B3
    QString universoNasdaq;        // universo_nasdaq / LUMETRA_VARREDURA_UNIVERSO_NASDAQ
    int concorrencia = 4;          // concorrencia: symbols in flight at once
    double taxa = 5;               // taxa: requests started per second at most; 0 = no limit
    int tentativas = 3;            // tentativas: retries of a 429, 5xx or lost connection
    int esperaMs = 2000;           // espera_ms: first back-off, doubled on each retry
    int tempoLimiteMs = 30000;     // tempo_limite_ms: whole-request time-out
    int falhasMaxPercentual = 10;  // falhas_max: above this share of failures a scan is dropped
    QString banco;                 // [dados] banco / LUMETRA_VARREDURA_BANCO: the SQLite file

    // [agenda]
    QTime horaB3 = QTime(18, 30);      // b3: São Paulo time
    QTime horaNasdaq = QTime(16, 45);  // nasdaq: New York time
    int repetirAposFalhaMin = 30;      // repetir_falha_min: next try after a dropped scan

    // Values that could not be used, one text each (the default stays).
    QStringList erros;

    // Defaults that depend on where the program is (universe files beside it) and on the
    // user's data folder (the SQLite file).
    static ConfiguracaoServico padrao(const QString& pastaPrograma);

    // Later sources override earlier ones; a file that does not exist is skipped. Relative
    // paths in a file are taken from the file's folder, in variables from the working folder.
    static ConfiguracaoServico carregar(const QString& pastaPrograma,
                                        const QStringList& arquivosIni,
                                        const QProcessEnvironment& ambiente);
};

}  // namespace lumetra::servico
