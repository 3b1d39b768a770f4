#pragma once

#include <QString>

// Texts shared by the window and the command line: counts of the journal in the messages of export,
// import, backup and restore.
namespace lumetra {

// "1 posição e 2 operações".
inline QString contagemDiario(qsizetype posicoes, qsizetype operacoes) {
    return QStringLiteral("%1 %2 e %3 %4")
        .arg(posicoes)
        .arg(posicoes == 1 ? QStringLiteral("posição") : QStringLiteral("posições"))
        .arg(operacoes)
        .arg(operacoes == 1 ? QStringLiteral("operação") : QStringLiteral("operações"));
}

// "1 lançamento", "3 lançamentos".
inline QString contagemLancamentos(qsizetype n) {
    return QStringLiteral("%1 %2").arg(n).arg(n == 1 ? QStringLiteral("lançamento")
                                                     : QStringLiteral("lançamentos"));
}

inline const QString kDiarioIlegivelBackup = QStringLiteral(
    "O diário armazenado tem uma lista que não pôde ser lida; o backup não foi feito.");
inline const QString kDiarioIlegivelImportar = QStringLiteral(
    "O diário armazenado tem uma lista que não pôde ser lida; nada foi importado.");
inline const QString kFalhaImportar =
    QStringLiteral("Não foi possível gravar os lançamentos importados. Nada foi alterado.");
inline const QString kFalhaRestaurar =
    QStringLiteral("Não foi possível gravar o diário restaurado. Nada foi alterado.");

}  // namespace lumetra
