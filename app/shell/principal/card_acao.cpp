/*
 * Builds a market-list card wholly in its constructor, as one row: a thin coloured bar, a left
 * column with ticker, optional record and badge, and a right column with the current price above a
 * second item. The `apta` flag picks the tone, border and badge wording, while the second item
 * also depends on a buy price being present. The class keeps only the ticker afterwards, so
 * different figures call for a new card.
 */
#include "shell/principal/card_acao.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "platform/formatacao.h"
#include "platform/ticker.h"
#include "shell/principal/textos_historico.h"
#include "ui/cores.h"
#include "ui/etiqueta.h"
#include "ui/icones.h"
#include "ui/tema.h"

namespace lumetra {

CardAcao::CardAcao(bool apta, const QString& ticker, double atual, std::optional<double> comprarEm,
                   const std::optional<ResumoSinal>& historico, QWidget* parent)
    : CaixaArredondada(parent), _ticker(ticker) {
    using namespace cores;
    setObjectName("cardAcao");
    setToolTip(QStringLiteral("Ver análise de %1").arg(ticker));
    // One currency prefix, derived from the ticker, serves both prices, so they cannot show
    // different currencies.
    const QString prefixo = _moeda(ticker);
    const QRgb corTom = apta ? kApta : kObservacao;

    definirFundo(cor(kFundoCard));
    definirRaio(estilos::raio::kCard);
    if (apta) {
        definirBorda(comOpacidade(kVerde, 0.45), 1.3);
    } else {
        definirBorda(cor(kBorda), 1);
    }
    definirClicavel(true);

    auto* linha = new QHBoxLayout(this);
    linha->setContentsMargins(16, 14, 16, 14);
    // With no automatic spacing, gaps are explicit: the left column starts 16 + 4 + 12 = 32 px
    // from the card's edge.
    linha->setSpacing(0);

    auto* barra = new CaixaArredondada(this);
    barra->setObjectName("barraLateral");
    // The fixed bar sets a floor for the row: 14 + 44 + 14 = 72 px, even if the texts need less.
    barra->setFixedSize(4, 44);
    barra->definirFundo(cor(corTom));
    barra->definirRaio(estilos::raio::kAlca);
    linha->addWidget(barra);
    linha->addSpacing(12);

    auto* esquerda = new QVBoxLayout();
    esquerda->setSpacing(5);
    // Equal stretches above and below keep the column vertically centred when the other column or
    // the bar is taller.
    esquerda->addStretch();
    auto* linhaTicker = new QHBoxLayout();
    linhaTicker->setSpacing(10);
    auto* rotuloTicker = tema::rotulo(ticker, estilos::kTickerCard, this);
    rotuloTicker->setObjectName("ticker");
    linhaTicker->addWidget(rotuloTicker);
    // An empty text creates no label at all, so the row holds no blank item with its own 10 px
    // spacing.
    if (const QString texto = textoHistoricoCard(historico); !texto.isEmpty()) {
        auto* registro = tema::rotulo(texto, estilos::kDica, this);
        registro->setObjectName("historicoCard");
        registro->setToolTip(dicaHistoricoCard());
        // On the ticker's baseline, near enough: the smaller text sits at the row's bottom.
        linhaTicker->addWidget(registro, 0, Qt::AlignBottom);
    }
    linhaTicker->addStretch();
    esquerda->addLayout(linhaTicker);
    // The badge's text and its faint background come from the same tone as the side bar, so a
    // change to `corTom` recolours all three.
    Etiqueta::Estilo estiloSelo{.texto = estilos::kSeloCard.comCor(corTom),
                                .fundo = comOpacidade(corTom, 0.14),
                                .raio = estilos::raio::kSelo,
                                .margemH = 8,
                                .margemV = 3};
    auto* selo = new Etiqueta(
        apta ? QStringLiteral("APTA PARA COMPRA EM:") : QStringLiteral("EM OBSERVAÇÃO"), estiloSelo,
        this);
    selo->setObjectName("selo");
    esquerda->addWidget(selo, 0, Qt::AlignLeft);
    esquerda->addStretch();
    // Only this column has a stretch factor, so it takes the spare width and the prices stay
    // against the right edge.
    linha->addLayout(esquerda, 1);

    auto* direita = new QVBoxLayout();
    direita->setSpacing(5);
    direita->addStretch();
    auto* rotuloAtual = tema::rotulo(QStringLiteral("Atual: ") + formatarMoeda(prefixo, atual),
                                     estilos::kDetalheCard, this);
    rotuloAtual->setObjectName("atual");
    direita->addWidget(rotuloAtual, 0, Qt::AlignRight);
    // Both conditions are needed: the price is dereferenced only once known to be present, and a
    // watch card that was given one still shows the fundamentals text instead.
    if (apta && comprarEm) {
        Etiqueta::Estilo estiloPreco{.texto = estilos::kPrecoCompraCard,
                                     .fundo = comOpacidade(kVerde, 0.16),
                                     .raio = estilos::raio::kTag,
                                     .margemH = 10,
                                     .margemV = 5};
        auto* preco = new Etiqueta(formatarMoeda(prefixo, *comprarEm), estiloPreco, this);
        preco->definirBorda(comOpacidade(kVerde, 0.50), 1);
        preco->setObjectName("comprarEm");
        direita->addWidget(preco, 0, Qt::AlignRight);
    } else {
        auto* ver = new QHBoxLayout();
        ver->setSpacing(2);
        // The leading stretch pushes the text and its chevron to the right, in line with the price
        // above, which is right-aligned through its own flag.
        ver->addStretch();
        auto* rotuloVer = tema::rotulo(QStringLiteral("Ver fundamentos"), estilos::kLinkCard, this);
        rotuloVer->setObjectName("verFundamentos");
        ver->addWidget(rotuloVer);
        ver->addWidget(icones::rotulo(icones::Icone::Chevron, 16, kOuro, this));
        direita->addLayout(ver);
    }
    direita->addStretch();
    linha->addLayout(direita);
}

}  // namespace lumetra
