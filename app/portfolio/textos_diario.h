#pragma once

#include <QString>

// Counts of the journal in the messages of export, backup and restore.
namespace lumetra {

// "1 posição e 2 operações".
inline QString contagemDiario(qsizetype posicoes, qsizetype operacoes) {
    return QStringLiteral("%1 %2 e %3 %4")
        .arg(posicoes)
        .arg(posicoes == 1 ? QStringLiteral("posição") : QStringLiteral("posições"))
        .arg(operacoes)
        .arg(operacoes == 1 ? QStringLiteral("operação") : QStringLiteral("operações"));
}

}  // namespace lumetra
