/*
 * Builds the verdict card once with empty labels, then fills it from the signal part of an
 * analysis. The constructor lays out icon and title on one row, the text below and the price box
 * last; mostrar asks vereditoDoDia for the case and its words, and aparenciaDe turns that case
 * into colour, border strength and icon. No result is stored, so a later call to mostrar must set
 * again whatever an earlier one changed, visibility included.
 */
#include "shell/detalhe/card_veredito.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "analysis/textos_analise.h"
#include "platform/formatacao.h"
#include "ui/cores.h"
#include "ui/cores_analise.h"
#include "ui/icones.h"
#include "ui/tema.h"

namespace lumetra {

namespace {

constexpr int kTamanhoIcone = 30;

struct Aparencia {
    QRgb tinta;
    double opacidadeBorda;
    icones::Icone icone;
};

Aparencia aparenciaDe(VereditoDia::Caso caso) {
    // The eligible look has the stronger border.
    const double opacidadeBorda = caso == VereditoDia::Caso::AptaCompra ? 0.60 : 0.50;
    return {corVereditoDia(caso), opacidadeBorda, iconeVereditoDia(caso)};
}

}  // namespace

CardVeredito::CardVeredito(QWidget* parent) : CaixaArredondada(parent) {
    setObjectName("cardVeredito");
    definirRaio(estilos::raio::kCard);
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(18, 16, 18, 16);
    l->setSpacing(10);

    auto* topo = new QHBoxLayout();
    topo->setSpacing(10);
    _icone = new QLabel(this);
    _icone->setFixedSize(kTamanhoIcone, kTamanhoIcone);
    topo->addWidget(_icone);
    _titulo = tema::rotulo(QString(), estilos::kTituloVeredito, this);
    _titulo->setObjectName("tituloVeredito");
    _titulo->setWordWrap(true);
    topo->addWidget(_titulo, 1);
    l->addLayout(topo);

    _texto = tema::rotulo(QString(), estilos::kTextoVeredito, this);
    _texto->setObjectName("textoVeredito");
    _texto->setWordWrap(true);
    l->addWidget(_texto);

    // Eligible: where to evaluate the entry, on a dark inner box.
    _caixaPreco = new CaixaArredondada(this);
    _caixaPreco->setObjectName("caixaPrecoReferencia");
    _caixaPreco->definirFundo(cores::cor(cores::kFundoJanela));
    _caixaPreco->definirRaio(estilos::raio::kCaixa);
    auto* lp = new QHBoxLayout(_caixaPreco);
    lp->setContentsMargins(14, 12, 14, 12);
    lp->addWidget(tema::rotulo(QStringLiteral("Avaliar a entrada na faixa de:"),
                               estilos::kTextoVeredito, _caixaPreco));
    lp->addStretch();
    _precoReferencia = tema::rotulo(QString(), estilos::kPrecoReferencia, _caixaPreco);
    _precoReferencia->setObjectName("precoReferencia");
    lp->addWidget(_precoReferencia);
    l->addWidget(_caixaPreco);
}

void CardVeredito::mostrar(const ResultadoAnalise& a) {
    const VereditoDia v = vereditoDoDia(a.sinal);
    const Aparencia ap = aparenciaDe(v.caso);
    definirFundo(cores::comOpacidade(ap.tinta, 0.08));
    definirBorda(cores::comOpacidade(ap.tinta, ap.opacidadeBorda), 1.5);
    _icone->setPixmap(icones::pixmap(ap.icone, kTamanhoIcone, ap.tinta));
    tema::estilizarRotulo(_titulo, estilos::kTituloVeredito.comCor(ap.tinta));
    _titulo->setText(v.titulo);
    _texto->setText(v.texto);
    // A hidden label takes no room in the layout, so a case without text leaves no gap under the
    // title.
    _texto->setVisible(!v.texto.isEmpty());
    const bool apta = v.caso == VereditoDia::Caso::AptaCompra;
    _caixaPreco->setVisible(apta);
    // The price is cleared as well as hidden when the case is not eligible, so the label does not
    // keep the figure of an earlier analysis.
    _precoReferencia->setText(apta ? formatarMoeda(a.moeda, a.sinal.precoReferencia) : QString());
}

}  // namespace lumetra
