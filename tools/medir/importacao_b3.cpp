// B3's import at size, for scripts/medir: an extract of Negociação (and optionally one of
// Movimentação) read from its workbook, its preview worked out against an empty journal (what the
// dialog runs when it opens and at each choice), and the whole import written to a real store
// file in one transaction (what "IMPORTAR" runs: the preview again, the lines filed, the journal
// stored). Prints the median of 5 runs of each step, the file's size and the peak resident memory.
//
// Usage: importacao_b3 NEGOCIACAO.xlsx [MOVIMENTACAO.xlsx]
#include <qcoro/qcorotask.h>
#include <sys/resource.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "importacao/extrato_b3.h"
#include "importacao/planilha.h"
#include "importacao/previa_b3.h"
#include "mediana_ms.h"
#include "platform/armazenamento.h"
#include "platform/plataforma.h"
#include "portfolio/carteira_storage.h"
#include "portfolio/mudancas_diario.h"
#include "portfolio/razao.h"

namespace {

using namespace lumetra;

// A large extract takes a while: 5 runs of each step.
constexpr int kVezes = 5;

double picoMiB() {
    rusage uso{};
    getrusage(RUSAGE_SELF, &uso);
    return uso.ru_maxrss / 1024.0;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "uso: importacao_b3 NEGOCIACAO.xlsx [MOVIMENTACAO.xlsx]\n");
        return 2;
    }
    const QDate hoje = QDate::currentDate();
    QStringList caminhos;
    qint64 bytes = 0;
    for (int i = 1; i < argc; ++i) {
        caminhos << QString::fromLocal8Bit(argv[i]);
        bytes += QFileInfo(caminhos.last()).size();
    }
    const auto ler = [&] {
        QList<previa_b3::ArquivoLido> lidos;
        for (const QString& c : caminhos)
            lidos.append({QFileInfo(c).fileName(), extrato_b3::lerArquivo(c, hoje)});
        return lidos;
    };
    const double memoriaAntes = picoMiB();
    const double celulas = medianaMs(
        [&] {
            for (const QString& c : caminhos) planilha::lerArquivo(c);
        },
        kVezes);
    QList<previa_b3::ArquivoLido> lidos;
    const double leitura = medianaMs([&] { lidos = ler(); }, kVezes);
    qsizetype linhas = 0;
    for (const previa_b3::ArquivoLido& a : lidos) {
        if (!a.extrato.ok()) {
            std::fprintf(stderr, "%s\n", qPrintable(a.extrato.erro));
            return 1;
        }
        linhas += a.extrato.negocios.size() + a.extrato.movimentos.size();
    }
    Diario vazio;
    razao::completar(vazio);
    previa_b3::Previa previa;
    const double montagem =
        medianaMs([&] { previa = previa_b3::montar(vazio, lidos, {}, hoje); }, kVezes);
    if (!previa.podeImportar()) {
        std::fprintf(stderr, "%s\n", qPrintable(previa.impedimento()));
        return 1;
    }

    std::vector<double> gravacoes;
    for (int i = 0; i < kVezes; ++i) {
        QTemporaryDir pasta;
        plataforma().armazenamento = std::make_shared<ArmazenamentoChaveValor>(
            pasta.filePath(QStringLiteral("lumetra.sqlite")));
        importacao::Resultado resultado;
        QElapsedTimer r;
        r.start();
        const ResultadoMudanca m =
            QCoro::waitFor(mudancas_diario::importarB3(lidos, {}, hoje, &resultado));
        gravacoes.push_back(r.nsecsElapsed() / 1e6);
        plataforma().armazenamento.reset();
        if (!m.feita()) {
            std::fprintf(stderr, "a gravação falhou: %s\n",
                         qPrintable(resultado.problemas.join(QLatin1Char('\n'))));
            return 1;
        }
    }
    std::sort(gravacoes.begin(), gravacoes.end());
    const double gravacao = gravacoes[gravacoes.size() / 2];
    std::printf("B3 import, %lld rows (%lld lines to add), files %.1f MiB:\n",
                static_cast<long long>(linhas), static_cast<long long>(previa.aImportar()),
                bytes / 1048576.0);
    std::printf("  read the workbook(s)            %8.1f ms (%.1f ms of it the cells)\n", leitura,
                celulas);
    std::printf("  preview (dialog opens / choice) %8.1f ms\n", montagem);
    std::printf("  write (preview again, filed, stored) %3.1f ms\n", gravacao);
    std::printf("  read + preview + write          %8.1f ms (goal under 1000 ms)\n",
                leitura + montagem + gravacao);
    std::printf("  peak resident memory            %8.1f MiB (%.1f MiB before reading)\n",
                picoMiB(), memoriaAntes);
    return 0;
}
