// Export, backup and restore of a long journal, for scripts/medir and the figures of the journal
// menu: a store file with N closed trades (default 10000) and 100 open positions; prints the time
// of each step, the median of five runs. The steps that the window runs on a pool thread are
// marked; the others run on the UI thread.
//
// Usage: diario_arquivos [N]
#include <qcoro/qcorotask.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

#include "platform/armazenamento.h"
#include "platform/plataforma.h"
#include "portfolio/backup_diario.h"
#include "portfolio/carteira_storage.h"
#include "portfolio/exportacao_csv.h"

using namespace lumetra;

namespace {

// Runs the step five times, side effects included, so a step must bear repeating; what it captures
// holds the result of the last run. Once sorted, index 2 is the middle: 9, 4, 5, 30, 6 gives 6,
// and the one slow run does not count.
double medianaMs(const std::function<void()>& passo) {
    std::vector<double> tempos;
    for (int i = 0; i < 5; ++i) {
        QElapsedTimer t;
        t.start();
        passo();
        tempos.push_back(double(t.nsecsElapsed()) / 1e6);
    }
    std::sort(tempos.begin(), tempos.end());
    return tempos[2];
}

}  // namespace

// The timed steps form a chain: the journal read from the store is encoded, those bytes are
// written, the file is read back and its journal replaces the stored one. Moving a step ahead of
// the one that feeds it leaves it without input.
int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    // atoi gives 0 for text that is not a number, so "abc" and -5 both end as one trade.
    const int n = argc > 1 ? std::max(1, atoi(argv[1])) : 10000;
    QTemporaryDir pasta;
    plataforma().armazenamento =
        std::make_shared<ArmazenamentoChaveValor>(pasta.filePath(QStringLiteral("l.sqlite")));

    Diario diario;
    // The third number stays below the second and the fourth above it for every i; at i = 99 they
    // are 38.7, 46.63 and 51.6.
    for (int i = 0; i < 100; ++i)
        diario.carteira.append(AtivoCarteira(QStringLiteral("ATIV%1.SA").arg(i), 10 + i * 0.37,
                                             100 + i, 9 + i * 0.3, 12 + i * 0.4));
    // Tickers repeat every 300 trades, and the different cycles of 97 and 89 let either price be
    // the higher. Five trades share a day, so 10000 of them run from 01/01/2020 to 22/06/2025.
    for (int i = 0; i < n; ++i)
        diario.historico.append(OperacaoHistorico(
            QStringLiteral("OPER%1.SA").arg(i % 300), 20 + (i % 97) * 0.13, 20 + (i % 89) * 0.17,
            50 + i % 400, QStringLiteral("MANUAL"), QStringLiteral("Saí cedo (ansiedade)"),
            QDate(2020, 1, 1).addDays(i / 5).toString(QStringLiteral("dd/MM/yyyy"))));
    QCoro::waitFor(CarteiraStorage::substituirDiario(diario));
    const QHash<QString, double> cotacoes{{QStringLiteral("OPER1.SA"), 21.5}};

    const QString arquivo = pasta.filePath(QStringLiteral("backup.json"));
    std::optional<Diario> lido;
    QByteArray bytes;
    const double ler = medianaMs([&] { lido = QCoro::waitFor(CarteiraStorage::carregarDiario()); });
    const double codificar =
        medianaMs([&] { bytes = backup::codificar(*lido, QDateTime::currentDateTimeUtc()); });
    const double gravar = medianaMs([&] { backup::gravarArquivo(arquivo, bytes); });
    backup::Leitura leitura;
    const double lerArquivo = medianaMs([&] { leitura = backup::lerArquivo(arquivo); });
    const double substituir =
        medianaMs([&] { QCoro::waitFor(CarteiraStorage::substituirDiario(*leitura.diario)); });
    // Exports the journal built above, not the copy read back; each run writes to the same folder.
    const double exportar = medianaMs([&] {
        csv::exportarCsv(pasta.path(), diario, cotacoes, QDate(2026, 12, 16));
    });

    std::printf("journal: %d closed trades, 100 positions; backup file %.1f MB\n", n,
                double(QFileInfo(arquivo).size()) / 1e6);
    std::printf("backup : read the store (UI thread)            %8.1f ms\n", ler);
    // The sum of two separate medians, not the median of the pair timed together.
    std::printf("         encode + write the file (pool thread) %8.1f ms\n", codificar + gravar);
    std::printf("restore: read + check the file (pool thread)   %8.1f ms\n", lerArquivo);
    std::printf("         replace in one transaction (UI thread)%8.1f ms\n", substituir);
    std::printf("export : the CSV files (pool thread)           %8.1f ms\n", exportar);
    // Lets go of the store while its folder still exists; pasta deletes the folder when main
    // returns.
    plataforma().armazenamento.reset();
    return 0;
}
