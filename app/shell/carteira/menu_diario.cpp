/*
 * Offers the journal operations in a menu under a link button. Each entry carries one AcaoDiario
 * value, and choosing it emits escolhida with that value; the button carries out none of the
 * operations itself, so whoever receives the signal has to.
 */
#include "shell/carteira/menu_diario.h"

#include <QMenu>

namespace lumetra {

BotaoMenuDiario::BotaoMenuDiario(QWidget* parent)
    : BotaoLink(QStringLiteral("Diário"), icones::Icone::Pasta, parent) {
    setObjectName("botaoMenuDiario");
    setToolTip(QStringLiteral(
        "Exportar, importar lançamentos, fazer backup ou restaurar o diário de operações"));
    // The button is the menu's parent and so its owner. The local name exists for the lambda below
    // to capture.
    auto* menu = _menu = new QMenu(this);
    menu->setObjectName("menuDiario");
    // Adds one entry and ties it to its value. Entries appear in the order of these calls, and the
    // object names identify them apart from their visible text.
    const auto acao = [this, menu](const QString& texto, const char* nome, const QString& dica,
                                   AcaoDiario valor) {
        QAction* a = menu->addAction(texto);
        a->setObjectName(QLatin1String(nome));
        a->setToolTip(dica);
        connect(a, &QAction::triggered, this, [this, valor] { emit escolhida(valor); });
    };
    // QMenu does not show the tooltips of its actions unless told to.
    menu->setToolTipsVisible(true);
    acao(QStringLiteral("Exportar CSV"), "acaoExportarCsv",
         QStringLiteral("Posições, operações e lançamentos em arquivos CSV para planilhas"),
         AcaoDiario::ExportarCsv);
    acao(QStringLiteral("Importar lançamentos"), "acaoImportarLancamentos",
         QStringLiteral("Acrescenta ao diário as compras, vendas e eventos de um arquivo CSV de "
                        "lançamentos"),
         AcaoDiario::ImportarLancamentos);
    acao(QStringLiteral("Importar da B3"), "acaoImportarB3",
         QStringLiteral("Acrescenta ao diário os negócios e eventos dos extratos de Negociação e "
                        "de Movimentação da Área do Investidor da B3 (.xlsx), com uma prévia antes"),
         AcaoDiario::ImportarB3);
    acao(QStringLiteral("Fazer backup"), "acaoFazerBackup",
         QStringLiteral("O diário inteiro em um arquivo, para guardar ou levar a outro computador"),
         AcaoDiario::FazerBackup);
    // Sets the entry that replaces the journal apart from those that export it or add to it.
    menu->addSeparator();
    acao(QStringLiteral("Restaurar backup"), "acaoRestaurarBackup",
         QStringLiteral("Substitui o diário pelo de um arquivo de backup"),
         AcaoDiario::RestaurarBackup);
    // Opened by hand rather than with setMenu: no drop-down arrow beside the link, and popup()
    // does not run an event loop of its own.
    connect(this, &QPushButton::clicked, this,
            [this] { _menu->popup(mapToGlobal(QPoint(0, height()))); });
}

}  // namespace lumetra
