/*
 * Builds the whole pop-up in the constructor and hands one choice back to the caller. A local
 * helper makes a coloured row for a position and passes its button out, so that the constructor
 * can tie it to the portfolio index. The row buttons and the two at the bottom all end in
 * escolher(), which stores the choice and closes the dialog. Portfolio and quotes are read only
 * while building, so an open pop-up does not follow later prices.
 */
#include "shell/carteira/popup_alertas.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

#include "portfolio/alertas.h"
#include "ui/botao_dourado.h"
#include "ui/caixa_arredondada.h"
#include "ui/cores.h"
#include "ui/icones.h"
#include "ui/tema.h"

namespace lumetra {

namespace {

// `encerrar` must not be null: it receives the row's button, which belongs to the row and is still
// unconnected.
CaixaArredondada* linhaPosicao(const AtivoCarteira& ativo, const LinhaAlerta& alerta,
                               QWidget* parent, QPushButton** encerrar) {
    // There are two tones only: whatever is not at its target is drawn as a loss, so the row suits
    // just positions that have reached one of their limits.
    const QRgb tom = alerta.alvoAtingido ? cores::kGanho : cores::kPerda;
    auto* linha = new CaixaArredondada(parent);
    linha->setObjectName("linhaAlerta");
    linha->definirFundo(cores::comOpacidade(tom, 0.08));
    linha->definirBorda(cores::comOpacidade(tom, 0.6), 1);
    linha->definirRaio(estilos::raio::kCaixa);
    auto* l = new QHBoxLayout(linha);
    l->setContentsMargins(14, 10, 10, 10);
    auto* textos = new QVBoxLayout();
    textos->setSpacing(2);
    auto* ticker = tema::rotulo(ativo.ticker(), estilos::kSimboloLinha, linha);
    ticker->setObjectName("tickerAlerta");
    textos->addWidget(ticker);
    auto* status = tema::rotulo(alerta.status, estilos::kStatusAlerta.comCor(tom), linha);
    status->setObjectName("statusAlerta");
    textos->addWidget(status);
    l->addLayout(textos, 1);
    *encerrar = new BotaoTexto(QStringLiteral("Encerrar"), linha);
    (*encerrar)->setObjectName("botaoEncerrarAlerta");
    (*encerrar)->setToolTip(
        QStringLiteral("Encerrar %1 e registrar no histórico").arg(ativo.ticker()));
    l->addWidget(*encerrar);
    return linha;
}

}  // namespace

PopupAlertas::PopupAlertas(QWidget* janela, const QList<AtivoCarteira>& carteira,
                           const QHash<QString, double>& cotacoes, const QList<int>& indices)
    : DialogoSobreposto(janela) {
    setObjectName("popupAlertas");
    auto* l = new QVBoxLayout(painel());
    l->setContentsMargins(24, 24, 24, 20);
    l->setSpacing(0);

    auto* titulo = new QHBoxLayout();
    titulo->setSpacing(10);
    titulo->addWidget(icones::rotulo(icones::Icone::Sino, 26, cores::kOuro, painel()));
    auto* textoTitulo =
        tema::rotulo(QStringLiteral("Alerta da Sua Carteira"), estilos::kTituloDialogo, painel());
    textoTitulo->setObjectName("tituloAlertas");
    titulo->addWidget(textoTitulo);
    titulo->addStretch();
    l->addLayout(titulo);
    l->addSpacing(16);

    auto* corpo = new QWidget();
    auto* lc = new QVBoxLayout(corpo);
    lc->setContentsMargins(0, 0, 0, 0);
    lc->setSpacing(8);
    auto* intro =
        tema::rotulo(QStringLiteral("Os seguintes ativos atingiram o limite configurado:"),
                     estilos::kCorpoDialogo, corpo);
    intro->setWordWrap(true);
    lc->addWidget(intro);
    lc->addSpacing(4);
    for (int indice : indices) {
        // An index outside the list adds no row: with three positions, -1 and 3 are skipped.
        if (indice < 0 || indice >= carteira.size()) continue;
        QPushButton* encerrar = nullptr;
        lc->addWidget(linhaPosicao(carteira[indice], linhaAlerta(carteira[indice], cotacoes), corpo,
                                   &encerrar));
        // Captures the portfolio index by value, not the place of the row: with indices {4, 1} the
        // second button reports 1. The index is valid only for the list given to the constructor.
        connect(encerrar, &QPushButton::clicked, this,
                [this, indice] { escolher(Acao::Encerrar, indice); });
    }
    auto* rolagem = new QScrollArea(painel());
    rolagem->setObjectName("rolagemAlertas");
    rolagem->setWidgetResizable(true);
    rolagem->setFrameShape(QFrame::NoFrame);
    rolagem->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The scroll area takes ownership of `corpo`, created without a parent. The rows are already
    // in it, so the size hint read below counts them.
    rolagem->setWidget(corpo);
    rolagem->viewport()->setAutoFillBackground(false);
    corpo->setAutoFillBackground(false);  // setWidget turned it on
    // As tall as the rows, up to about five of them; beyond that the body scrolls.
    rolagem->setMinimumHeight(std::min(corpo->sizeHint().height(), 340));
    l->addWidget(rolagem, 1);
    l->addSpacing(20);

    auto* botoes = new QHBoxLayout();
    botoes->setSpacing(8);
    botoes->addStretch();
    auto* fechar = new BotaoTexto(QStringLiteral("Fechar"), painel());
    fechar->setObjectName("botaoFecharAlertas");
    connect(fechar, &QPushButton::clicked, this, [this] { escolher(Acao::Fechar); });
    botoes->addWidget(fechar);
    auto* irCarteira = new BotaoDourado(QStringLiteral("Ir para Carteira"), 800, 10, painel());
    irCarteira->setObjectName("botaoIrParaCarteira");
    irCarteira->setDefault(true);
    connect(irCarteira, &QPushButton::clicked, this, [this] { escolher(Acao::IrParaCarteira); });
    botoes->addWidget(irCarteira);
    l->addLayout(botoes);
}

// Both fields are set before done(), since the caller reads them once the dialog has closed. Their
// initial values equal the "Fechar" choice, so closing without a button reads the same.
void PopupAlertas::escolher(Acao acao, int indice) {
    _acao = acao;
    _indice = indice;
    done(acao == Acao::Fechar ? QDialog::Rejected : QDialog::Accepted);
}

}  // namespace lumetra
