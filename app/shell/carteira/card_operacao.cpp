/*
 * Builds the card of a closed trade in one pass inside the constructor: the trade supplies the
 * texts and prices, and the already computed values supply the two results set side by side. A
 * file-local helper makes both result boxes, so they differ just in name, texts, numbers and
 * border colour. No label is kept for later updates, so new prices need a new card. What comes
 * back out is the delete request, a signal without data that the owner must tie to a trade itself.
 */
#include "shell/carteira/card_operacao.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "platform/formatacao.h"
#include "portfolio/valores_posicao.h"
#include "ui/botao_icone.h"
#include "ui/cores.h"
#include "ui/etiqueta.h"
#include "ui/tema.h"

namespace lumetra {

namespace {

// One of the two result boxes: a caption, the percentage in the result's colour, a line below.
CaixaArredondada* caixaResultado(const QString& nome, const QString& rotulo, double pct,
                                 double valor, const QString& linha, QRgb borda, QWidget* parent) {
    auto* caixa = new CaixaArredondada(parent);
    caixa->setObjectName(nome);
    caixa->definirFundo(cores::cor(cores::kFundoJanela));
    caixa->definirBorda(cores::comOpacidade(borda, 0.7), 1);
    caixa->definirRaio(estilos::raio::kCaixa);
    auto* l = new QVBoxLayout(caixa);
    l->setContentsMargins(12, 10, 12, 10);
    l->setSpacing(4);
    l->addWidget(tema::rotulo(rotulo, estilos::kRotuloCaixaOperacao, caixa));
    // The colour follows the sign of the amount, not of the percentage, and zero counts as a gain:
    // a valor of 0 shows in kGanho, -0.01 in kPerda.
    auto* p = tema::rotulo(
        comSinal(pct, 2) + QLatin1Char('%'),
        estilos::kValorCaixaOperacao.comCor(valor >= 0 ? cores::kGanho : cores::kPerda), caixa);
    p->setObjectName("percentual");
    l->addWidget(p);
    auto* t = tema::rotulo(linha, estilos::kDetalheCard, caixa);
    t->setObjectName("linha");
    l->addWidget(t);
    return caixa;
}

}  // namespace

// Neither argument is stored, so both may be temporaries that end with the constructor call.
CardOperacao::CardOperacao(const OperacaoHistorico& o, const ValoresOperacao& v, QWidget* parent)
    : CaixaArredondada(parent) {
    using namespace cores;
    setObjectName("cardOperacao");
    definirFundo(cor(kFundoCard));
    definirBorda(cor(kBordaCard), 1);
    definirRaio(estilos::raio::kCard);

    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(16, 12, 12, 14);
    l->setSpacing(8);

    auto* topo = new QHBoxLayout();
    topo->setSpacing(10);
    auto* ticker = tema::rotulo(o.ticker(), estilos::kTickerCard, this);
    ticker->setObjectName("ticker");
    topo->addWidget(ticker);
    auto* motivo = new Etiqueta(o.motivo(),
                                Etiqueta::Estilo{.texto = estilos::kSeloCard.comCor(kOuro),
                                                 .fundo = comOpacidade(kOuro, 0.14),
                                                 .raio = estilos::raio::kSelo,
                                                 .margemH = 8,
                                                 .margemV = 3},
                                this);
    motivo->setObjectName("motivo");
    topo->addWidget(motivo);
    topo->addStretch();
    auto* data = tema::rotulo(o.dataEncerramento(), estilos::kDetalheCard, this);
    data->setObjectName("data");
    topo->addWidget(data);
    auto* excluir =
        new BotaoIcone(icones::Icone::Fechar, kCinzaSuave,
                       QStringLiteral("Excluir do histórico (a venda continua nos lançamentos da "
                                      "posição)"),
                       this);
    excluir->setObjectName("botaoExcluirOperacao");
    excluir->setFixedSize(32, 32);
    excluir->setIconSize(QSize(20, 20));
    // The click removes nothing here; the card stays in place until its owner acts on the signal.
    connect(excluir, &QToolButton::clicked, this, &CardOperacao::exclusaoSolicitada);
    topo->addWidget(excluir);
    l->addLayout(topo);

    // The three values go into a single arg call, which fills the places in one pass, so a percent
    // sign followed by a digit inside an inserted text is left as it is.
    auto* precos = tema::rotulo(QStringLiteral("Entrada %1 → Saída %2 • %3")
                                    .arg(formatarMoeda(v.moeda, o.precoEntrada()),
                                         formatarMoeda(v.moeda, o.precoSaida()), o.disciplina()),
                                estilos::kDetalheCard, this);
    precos->setObjectName("precos");
    precos->setWordWrap(true);
    l->addWidget(precos);

    auto* caixas = new QHBoxLayout();
    caixas->setSpacing(10);
    caixas->addWidget(
        caixaResultado(QStringLiteral("realizado"), QStringLiteral("REALIZADO NA SAÍDA"),
                       v.realizadoPct, v.realizadoValor, formatarMoeda(v.moeda, v.realizadoValor),
                       kBorda, this),
        1);
    // Two colours speak separately in this box: the percentage follows the sign of mantidoValor,
    // while the border and the closing words follow boaSaida. With boaSaida false and a
    // mantidoValor of -50, a kPerda percentage sits inside a kOuro border beside "Subiu mais".
    caixas->addWidget(
        caixaResultado(
            QStringLiteral("mantido"), QStringLiteral("SE TIVESSE MANTIDO"), v.mantidoPct,
            v.mantidoValor,
            QStringLiteral("Hoje %1 (%2)")
                .arg(formatarMoeda(v.moeda, v.precoHoje),
                     v.boaSaida ? QStringLiteral("Boa saída") : QStringLiteral("Subiu mais")),
            v.boaSaida ? kGanho : kOuro, this),
        1);
    l->addLayout(caixas);
}

}  // namespace lumetra
