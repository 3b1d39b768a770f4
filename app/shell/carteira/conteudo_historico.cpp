/*
 * Fills the history side of the journal: a summary card, a chart when there is enough to compare,
 * and one card per closed trade, or a single notice when there are none. The constructor does all
 * the work and the widget has no update path here, so a changed list or new prices mean building
 * it again. Clicks in the summary and on the cards leave as signals, those from a card with its
 * position in the list.
 */
#include "shell/carteira/conteudo_historico.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "platform/formatacao.h"
#include "portfolio/desempenho_historico.h"
#include "portfolio/valores_posicao.h"
#include "shell/carteira/card_operacao.h"
#include "shell/carteira/cartao_resumo.h"
#include "shell/carteira/grafico_resultados.h"
#include "ui/botao_dourado.h"
#include "ui/cartao_vazio.h"
#include "ui/construcao_em_lotes.h"
#include "ui/cores.h"

namespace lumetra {

ConteudoHistorico::ConteudoHistorico(const QList<OperacaoHistorico>& historico,
                                     const QHash<QString, double>& cotacoes, QWidget* parent)
    : QWidget(parent) {
    setObjectName("conteudoHistorico");
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(12);
    // Grows to its cards before placing them: while cards are still being added, a layout pass
    // at the old height would squeeze every card and the next would stretch them back.
    l->setSizeConstraint(QLayout::SetMinimumSize);

    // Returning here means the summary is not worked out for an empty list, so its hit rate has at
    // least one trade behind it.
    if (historico.isEmpty()) {
        l->addWidget(new CartaoVazio(
            icones::Icone::Historico, QStringLiteral("Nenhuma operação encerrada"),
            QStringLiteral("Quando você encerrar um ativo da sua carteira, ele aparecerá aqui "
                           "com o comparativo de quanto estaria rendendo se tivesse mantido."),
            this));
        return;
    }

    const ResumoHistorico resumo = resumirHistorico(historico);
    auto* cartao = new CartaoResumo(QStringLiteral("PERFORMANCE & DISCIPLINA"), this);
    cartao->setObjectName("resumoHistorico");
    auto* menu = new BotaoMenuDiario(cartao);
    connect(menu, &BotaoMenuDiario::escolhida, this, &ConteudoHistorico::acaoDiarioSolicitada);
    cartao->cabecalho()->addWidget(menu);
    auto* compartilhar =
        new BotaoLink(QStringLiteral("Compartilhar"), icones::Icone::Compartilhar, cartao);
    compartilhar->setObjectName("botaoCompartilharHistorico");
    compartilhar->setToolTip(QStringLiteral("Compartilhar o resumo do histórico no WhatsApp"));
    connect(compartilhar, &QPushButton::clicked, this, &ConteudoHistorico::compartilharSolicitado);
    cartao->cabecalho()->addWidget(compartilhar);
    // Each chained arg fills the lowest-numbered place still open, so the order of the calls
    // matters: a taxaAcerto of 70 with 7 acertos out of 10 reads "70% (7/10)".
    cartao->adicionarColuna(QStringLiteral("Taxa de Acerto"),
                            QStringLiteral("%1% (%2/%3)")
                                .arg(formatarNumero(resumo.taxaAcerto, 0))
                                .arg(resumo.acertos)
                                .arg(resumo.total),
                            cores::kTextoPrincipal, QStringLiteral("taxaAcerto"));
    auto soma = [](double valor) { return comSinal(valor, 0); };
    // A sum of exactly zero takes the gain colour, as in the result boxes of the trade cards.
    auto tom = [](double valor) { return valor >= 0 ? cores::kGanho : cores::kPerda; };
    cartao->adicionarColuna(QStringLiteral("No Plano"), soma(resumo.noPlano), tom(resumo.noPlano),
                            QStringLiteral("noPlano"));
    cartao->adicionarColuna(QStringLiteral("Fora do Plano"), soma(resumo.foraPlano),
                            tom(resumo.foraPlano), QStringLiteral("foraPlano"));
    l->addWidget(cartao);
    // The chart needs two trades or more; with one, the cards follow the summary directly.
    if (historico.size() >= 2) l->addWidget(new GraficoResultados(historico, this));

    // Years of trades are built a screenful at a time.
    construirEmLotes(this, historico.size(), [this, l, historico, cotacoes](int i) {
        // The list and the prices are captured by copy because later batches run after the
        // constructor has returned, when the caller's references may be gone. Qt containers share
        // their data until one is changed, so the copies cost little.
        auto* card = new CardOperacao(historico[i], calcularOperacao(historico[i], cotacoes), this);
        // The card does not know its place, so the index is added here. It counts in the list this
        // widget was built from: once trade 2 is deleted, the old trade 3 becomes 2, and the cards
        // must be rebuilt before another index is used.
        connect(card, &CardOperacao::exclusaoSolicitada, this,
                [this, i] { emit exclusaoSolicitada(i); });
        l->addWidget(card);
    });
}

}  // namespace lumetra
