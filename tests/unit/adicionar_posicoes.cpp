// Adds N positions to a store file, as one running copy of the program would.
// Usage: adicionar_posicoes <store file> <N> <label> <start at, ms since epoch> [listas]
// Waits until the start time so that two copies started together really overlap. With `listas`
// each step also records a closed trade and a favourite, so that all three stored lists are
// being written when the program is killed.
#include <QCoreApplication>
#include <QDateTime>
#include <QThread>
#include <cstdio>
#include <memory>

#include "platform/armazenamento.h"
#include "platform/plataforma.h"
#include "portfolio/carteira_storage.h"

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 5 && !(args.size() == 6 && args[5] == QLatin1String("listas"))) {
        std::fprintf(stderr,
                     "uso: adicionar_posicoes <arquivo> <N> <rótulo> <início ms> [listas]\n");
        return 2;
    }
    const int n = args[2].toInt();
    const QString rotulo = args[3];
    const qint64 inicio = args[4].toLongLong();
    const bool listas = args.size() == 6;

    try {
        lumetra::plataforma().armazenamento =
            std::make_shared<lumetra::ArmazenamentoChaveValor>(args[1]);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }

    // The store is open and prepared: tell whoever waits for the writes to begin.
    std::puts("aberto");
    std::fflush(stdout);

    const qint64 espera = inicio - QDateTime::currentMSecsSinceEpoch();
    if (espera > 0) QThread::msleep(static_cast<unsigned long>(espera));

    for (int i = 0; i < n; ++i) {
        const QString ticker = QStringLiteral("%1-%2").arg(rotulo).arg(i);
        const lumetra::AtivoCarteira ativo(ticker, 10 + i, 1, 9, 11);
        // The store is local: each task has finished when the call returns.
        if (!lumetra::CarteiraStorage::adicionarCarteira(ativo).isReady()) return 3;
        if (!listas) continue;
        const lumetra::OperacaoHistorico operacao(ticker, 10 + i, 11 + i, 1, QStringLiteral("ALVO"),
                                                  QStringLiteral("Segui o plano"),
                                                  QStringLiteral("16/12/2026"));
        // A position index past the end: only the trade is recorded, the portfolio stays.
        if (!lumetra::CarteiraStorage::registrarEncerramento(-1, operacao).isReady()) return 3;
        if (!lumetra::CarteiraStorage::alternarFavorito(ticker).isReady()) return 3;
    }
    return 0;
}
