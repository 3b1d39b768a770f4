#pragma once

// Helpers of the scan service tests: the quote service of the local server with the two-year
// fixture and synthetic charts, universe files and settings in a temporary folder.

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <cmath>

#include "configuracao_servico.h"
#include "unit/apoio_analise.h"

namespace lumetra::teste {

inline QString caminhoDiario(const QString& simbolo) {
    return QStringLiteral("/v8/finance/chart/%1?range=2y&interval=1d").arg(simbolo);
}
inline QString caminhoHorario(const QString& simbolo) {
    return QStringLiteral("/v8/finance/chart/%1?range=15d&interval=60m").arg(simbolo);
}

// 300 weekdays growing (or shrinking) by `fator` a day: a steady rise is a rising weekly trend
// whose oscillator stays high (watch), a steady fall a falling trend.
inline Resposta graficoGeometrico(double fator) {
    return Resposta::json(
        corpoGrafico(barrasDiarias(300, [fator](int i) { return 100.0 * std::pow(fator, i); })));
}

// The small universe: PETR4.SA eligible (the two-year fixture), CURTA3.SA with 100 days (too
// few weeks), SUMIU3.SA unknown (404); AAPL and MSFT rising (AAPL faster), INTC falling.
inline const QStringList kUniversoB3 = {"PETR4.SA", "CURTA3.SA", "SUMIU3.SA"};
inline const QStringList kUniversoNasdaq = {"MSFT", "AAPL", "INTC"};

inline void servirUniversoPequeno(ServidorHttpTeste& servidor) {
    const auto fixture = [](const char* nome) {
        return Resposta::json(ServidorHttpTeste::lerFixture(QStringLiteral("analise/") + nome));
    };
    servidor.responderPadrao(Resposta::texto("not found", "text/plain", 404));
    servidor.responder(caminhoDiario("PETR4.SA"), fixture("grafico_diario_2a.json"));
    servidor.responder(caminhoHorario("PETR4.SA"), fixture("grafico_horario_15d.json"));
    servidor.responder(
        caminhoDiario("CURTA3.SA"),
        Resposta::json(corpoGrafico(barrasDiarias(100, [](int i) { return 50.0 + i; }))));
    servidor.responder(caminhoDiario("AAPL"), graficoGeometrico(1.004));
    servidor.responder(caminhoDiario("MSFT"), graficoGeometrico(1.002));
    servidor.responder(caminhoDiario("INTC"), graficoGeometrico(0.997));
}

inline void escreverArquivo(const QString& caminho, const QByteArray& conteudo) {
    QFile arquivo(caminho);
    if (!arquivo.open(QIODevice::WriteOnly | QIODevice::Truncate))
        qFatal("cannot write %s", qPrintable(caminho));
    arquivo.write(conteudo);
}

inline constexpr char kChaveTeste[] = "c0ffee0123456789abcdef0123456789";

// Settings for a service in `pasta`: universe files there, its own SQLite file, no rate limit,
// no retries and short waits (tests that need them set them).
inline servico::ConfiguracaoServico configuracaoTeste(const QTemporaryDir& pasta,
                                                      const QStringList& b3 = kUniversoB3,
                                                      const QStringList& nasdaq = kUniversoNasdaq) {
    servico::ConfiguracaoServico c = servico::ConfiguracaoServico::padrao(pasta.path());
    c.universoB3 = pasta.filePath("b3.txt");
    c.universoNasdaq = pasta.filePath("nasdaq.txt");
    escreverArquivo(c.universoB3, (b3.join('\n') + '\n').toUtf8());
    escreverArquivo(c.universoNasdaq, (nasdaq.join('\n') + '\n').toUtf8());
    c.banco = pasta.filePath("varredura.sqlite");
    c.chave = kChaveTeste;
    c.taxa = 0;
    c.tentativas = 0;
    c.esperaMs = 10;
    c.tempoLimiteMs = 10000;
    return c;
}

// `dados` decompressed by the system's gzip, an implementation independent of the service's.
inline QByteArray descomprimirGzip(const QByteArray& dados) {
    QProcess gzip;
    gzip.start(QStringLiteral("gzip"), {QStringLiteral("-dc")});
    if (!gzip.waitForStarted()) return "(gzip ausente)";
    gzip.write(dados);
    gzip.closeWriteChannel();
    gzip.waitForFinished(20000);
    if (gzip.exitStatus() != QProcess::NormalExit || gzip.exitCode() != 0) return "(gzip falhou)";
    return gzip.readAllStandardOutput();
}

}  // namespace lumetra::teste
