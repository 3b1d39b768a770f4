#pragma once

#include <QString>

// Texts of the message bars of the portfolio tab and its dialogs.
namespace lumetra::mensagens_carteira {

// A change by list index found another record there: another running copy of the program
// changed the journal. Nothing was changed; the lists are read again.
inline const QString kDiarioAlterado = QStringLiteral(
    "O diário foi alterado em outra janela do aplicativo. A lista foi atualizada; confira e "
    "tente de novo.");
inline const QString kFalhaEncerrar =
    QStringLiteral("Não foi possível gravar o encerramento. A posição continua na carteira.");
inline const QString kFalhaAdicionar =
    QStringLiteral("Não foi possível gravar a posição. Nada foi alterado.");
inline const QString kFalhaLancamento =
    QStringLiteral("Não foi possível gravar o lançamento. Nada foi alterado.");
inline const QString kFalhaExcluir =
    QStringLiteral("Não foi possível excluir a operação. Ela continua no histórico.");
inline const QString kNadaParaCompartilhar =
    QStringLiteral("Adicione pelo menos um ativo na carteira para compartilhar.");
inline const QString kResumoCopiado =
    QStringLiteral("Resumo da carteira copiado! Cole no WhatsApp para compartilhar.");

}  // namespace lumetra::mensagens_carteira
