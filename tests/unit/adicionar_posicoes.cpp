// Adds N positions to a store file, as one running copy of the program would.
// Usage: adicionar_posicoes <store file> <N> <label> <start at, ms since epoch>
// Waits until the start time so that two copies started together really overlap.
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
    if (args.size() != 5) {
        std::fprintf(stderr, "uso: adicionar_posicoes <arquivo> <N> <rótulo> <início ms>\n");
        return 2;
    }
    const int n = args[2].toInt();
    const QString rotulo = args[3];
    const qint64 inicio = args[4].toLongLong();

    try {
        lumetra::plataforma().armazenamento =
            std::make_shared<lumetra::ArmazenamentoChaveValor>(args[1]);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }

    const qint64 espera = inicio - QDateTime::currentMSecsSinceEpoch();
    if (espera > 0) QThread::msleep(static_cast<unsigned long>(espera));

    for (int i = 0; i < n; ++i) {
        const lumetra::AtivoCarteira ativo(QStringLiteral("%1-%2").arg(rotulo).arg(i), 10 + i, 1, 9,
                                           11);
        // The store is local: the task has finished when the call returns.
        auto tarefa = lumetra::CarteiraStorage::adicionarCarteira(ativo);
        if (!tarefa.isReady()) return 3;
    }
    return 0;
}
