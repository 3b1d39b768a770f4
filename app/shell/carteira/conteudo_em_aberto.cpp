#include "shell/carteira/conteudo_em_aberto.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "platform/formatacao.h"
#include "portfolio/valores_posicao.h"
#include "shell/carteira/card_posicao.h"
#include "shell/carteira/cartao_resumo.h"
#include "ui/botao_dourado.h"
#include "ui/cartao_vazio.h"
#include "ui/construcao_em_lotes.h"
#include "ui/cores.h"
#include "ui/indicador_progresso.h"
#include "ui/tema.h"

namespace lumetra {

ConteudoEmAberto::ConteudoEmAberto(const QList<AtivoCarteira>& carteira,
                                   const QHash<QString, double>& cotacoes, bool carregandoCotacoes,
                                   QWidget* parent)
    : QWidget(parent), _carteira(carteira), _cotacoes(cotacoes) {
    setObjectName("conteudoEmAberto");
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(12);
    // Grows to its cards before placing them: while cards are still being added, a layout pass
    // at the old height would squeeze every card and the next would stretch them back.
    l->setSizeConstraint(QLayout::SetMinimumSize);

    auto* adicionar = new BotaoDourado(QStringLiteral("ADICIONAR ATIVO À CARTEIRA"), 800, 12, this);
    adicionar->setObjectName("botaoAdicionarAtivo");
    adicionar->definirIcone(icones::Icone::Adicionar);
    adicionar->setMinimumHeight(48);
    adicionar->setToolTip(QStringLiteral("Registrar uma nova posição na carteira"));
    connect(adicionar, &QPushButton::clicked, this, &ConteudoEmAberto::adicionarSolicitado);
    l->addWidget(adicionar);

    if (carteira.isEmpty()) {
        l->addWidget(new CartaoVazio(
            icones::Icone::GraficoPizza, QStringLiteral("Sua carteira ainda está vazia"),
            QStringLiteral("Adicione suas ações aqui ou diretamente na tela de análise para "
                           "acompanhar lucro, alertas de alvo e stop loss no seu celular."),
            this));
        // A new computer starts from an empty journal: the backup must be reachable here too.
        auto* linha = new QHBoxLayout();
        linha->addStretch();
        linha->addWidget(criarMenuDiario());
        l->addLayout(linha);
        return;
    }

    auto* cartao = new CartaoResumo(QStringLiteral("RESUMO EM ABERTO"), this);
    cartao->setObjectName("resumoEmAberto");
    _indicador = new IndicadorProgresso(14, 2, cores::kOuro, cartao);
    _indicador->setObjectName("indicadorCotacoes");
    _indicador->setVisible(carregandoCotacoes);
    cartao->cabecalho()->addWidget(_indicador);
    cartao->cabecalho()->addWidget(criarMenuDiario());
    auto* compartilhar =
        new BotaoLink(QStringLiteral("Compartilhar"), icones::Icone::Compartilhar, cartao);
    compartilhar->setObjectName("botaoCompartilharCarteira");
    compartilhar->setToolTip(QStringLiteral("Compartilhar o resumo da carteira no WhatsApp"));
    connect(compartilhar, &QPushButton::clicked, this, &ConteudoEmAberto::compartilharSolicitado);
    cartao->cabecalho()->addWidget(compartilhar);
    _investido = cartao->adicionarColuna(QStringLiteral("Investido"), QString(),
                                         cores::kTextoPrincipal, QStringLiteral("investido"));
    _saldo = cartao->adicionarColuna(QStringLiteral("Saldo Atual"), QString(),
                                     cores::kTextoPrincipal, QStringLiteral("saldoAtual"));
    _resultado = cartao->adicionarColuna(QStringLiteral("Resultado"), QString(), cores::kGanho,
                                         QStringLiteral("resultadoCarteira"));
    mostrarResumo(cotacoes);
    l->addWidget(cartao);

    // A long portfolio is built a screenful at a time; a card built later shows the prices of
    // that moment.
    construirEmLotes(this, carteira.size(), [this, l](int i) {
        const AtivoCarteira& ativo = _carteira[i];
        auto* card = new CardPosicao(ativo, calcularPosicao(ativo, _cotacoes), this);
        connect(card, &CardPosicao::encerramentoSolicitado, this,
                [this, i] { emit encerramentoSolicitado(i); });
        connect(card, &CardPosicao::acaoSolicitada, this,
                [this, i](AcaoPosicao acao) { emit acaoPosicaoSolicitada(i, acao); });
        connect(card, &CardPosicao::detalheSolicitado, this,
                [this, ticker = ativo.ticker()] { emit detalheSolicitado(ticker); });
        l->addWidget(card);
        _cards.append(card);
    });
}

BotaoMenuDiario* ConteudoEmAberto::criarMenuDiario() {
    auto* menu = new BotaoMenuDiario(this);
    connect(menu, &BotaoMenuDiario::escolhida, this, &ConteudoEmAberto::acaoDiarioSolicitada);
    return menu;
}

void ConteudoEmAberto::mostrarResumo(const QHash<QString, double>& cotacoes) {
    const ResumoCarteira resumo = resumirCarteira(_carteira, cotacoes);
    _investido->setText(formatarNumero(resumo.investido, 2));
    _saldo->setText(formatarNumero(resumo.saldo, 2));
    _resultado->setText(comSinal(resumo.resultadoPct, 2) + QLatin1Char('%'));
    tema::estilizarRotulo(_resultado, estilos::kValorResumo.comCor(
                                          resumo.positivo() ? cores::kGanho : cores::kPerda));
}

bool ConteudoEmAberto::atualizarCotacoes(const QList<AtivoCarteira>& carteira,
                                         const QHash<QString, double>& cotacoes) {
    if (carteira != _carteira) return false;
    if (_carteira.isEmpty()) return true;
    _cotacoes = cotacoes;
    mostrarResumo(cotacoes);
    // A screenful at once, the rest a slice at each turn of the loop, so a long portfolio does not
    // hold the window; each slice shows the prices of its moment, and a later refresh's slices
    // come after this one's.
    construirEmLotes(
        this, static_cast<int>(_cards.size()),
        [this](int i) {
            if (i < _cards.size())
                _cards[i]->definirValores(calcularPosicao(_carteira[i], _cotacoes));
        },
        LotesConstrucao{.imediatos = 20, .porLote = 40});
    return true;
}

void ConteudoEmAberto::definirCarregandoCotacoes(bool carregando) {
    if (_indicador) _indicador->setVisible(carregando);
}

}  // namespace lumetra
