/*
 * Lays out the company picker once, in the constructor: a small handle, the title quoting the
 * search, a hint, then the results in the order received. A new search therefore needs a new
 * widget. Clicking a row emits `escolhido` with that row's symbol; closing the sheet and opening
 * the analysis are left to the receiver.
 */
#include "shell/principal/seletor_empresas.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "platform/ticker.h"
#include "ui/caixa_arredondada.h"
#include "ui/cores.h"
#include "ui/etiqueta.h"
#include "ui/icones.h"
#include "ui/rotulo_elidido.h"
#include "ui/tema.h"

namespace lumetra {

namespace {

QWidget* linhaDivisoria(QWidget* parent) {
    auto* linha = new CaixaArredondada(parent);
    linha->definirFundo(cores::cor(cores::kBorda));
    linha->setFixedHeight(1);
    return linha;
}

// The row does not wire its own click; the constructor connects `clicado`. Its widgets are
// children of `linha` and go away with it.
CaixaArredondada* linhaResultado(const ResultadoEmpresa& r, QWidget* parent) {
    using namespace cores;
    auto* linha = new CaixaArredondada(parent);
    linha->setObjectName("resultadoEmpresa");
    linha->definirClicavel(true);
    linha->definirRaio(estilos::raio::kLinhaLista);
    linha->setToolTip(QStringLiteral("Abrir a análise de %1").arg(r.symbol));
    auto* l = new QHBoxLayout(linha);
    l->setContentsMargins(6, 2, 6, 2);
    l->setSpacing(14);

    // One tone drives both the tag's text and its background, the latter at 0.14 opacity: green
    // when `_isB3` accepts the symbol, gold otherwise.
    const bool b3 = _isB3(r.symbol);
    const QRgb tom = b3 ? kVerde : kOuro;
    auto* tag = new Etiqueta(tagMercado(r.symbol),
                             Etiqueta::Estilo{.texto = estilos::kBadge.comCor(tom),
                                              .fundo = comOpacidade(tom, 0.14),
                                              .raio = estilos::raio::kTag,
                                              .margemH = 8,
                                              .margemV = 6},
                             linha);
    tag->setObjectName("mercado");
    l->addWidget(tag);

    auto* textos = new QVBoxLayout();
    textos->setSpacing(2);
    auto* simbolo = tema::rotulo(r.symbol, estilos::kSimboloLinha, linha);
    simbolo->setObjectName("simbolo");
    textos->addWidget(simbolo);
    // Name and exchange are joined into one string so that they are elided as a single line when
    // the row is narrow.
    auto* nome = new RotuloElidido(r.name + QStringLiteral(" • ") + r.exchange, linha);
    tema::estilizarRotulo(nome, estilos::kNomeLinha);
    nome->setObjectName("nome");
    textos->addWidget(nome);
    // The stretch of 1 gives the texts all the spare width, which keeps the chevron at the right
    // edge.
    l->addLayout(textos, 1);
    l->addWidget(icones::rotulo(icones::Icone::Chevron, 22, kOuro, linha));
    return linha;
}

}  // namespace

SeletorEmpresas::SeletorEmpresas(const QString& termo, const QList<ResultadoEmpresa>& resultados,
                                 QWidget* parent)
    : QWidget(parent) {
    setObjectName("seletorEmpresas");
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(16, 16, 16, 12);
    l->setSpacing(0);

    auto* alca = new CaixaArredondada(this);
    alca->definirFundo(cores::cor(cores::kBorda));
    alca->definirRaio(estilos::raio::kAlca);
    alca->setFixedSize(40, 4);
    l->addWidget(alca, 0, Qt::AlignHCenter);
    l->addSpacing(14);

    auto* titulo = tema::rotulo(QStringLiteral("Resultados para \"%1\"").arg(termo),
                                estilos::kTituloFolha, this);
    titulo->setObjectName("tituloSeletor");
    titulo->setWordWrap(true);
    l->addWidget(titulo);
    l->addSpacing(4);
    l->addWidget(tema::rotulo(QStringLiteral("Selecione o ativo desejado para abrir a análise:"),
                              estilos::kLegenda, this));
    l->addSpacing(12);

    for (int i = 0; i < resultados.size(); ++i) {
        // A divider precedes each row but the first, so three results get two dividers and none at
        // the ends.
        if (i > 0) l->addWidget(linhaDivisoria(this));
        // Copied for the lambda, which runs long after the constructor returns, when the
        // `resultados` reference may no longer be valid.
        const QString simbolo = resultados[i].symbol;
        auto* linha = linhaResultado(resultados[i], this);
        connect(linha, &CaixaArredondada::clicado, this,
                [this, simbolo] { emit escolhido(simbolo); });
        l->addWidget(linha);
    }
}

}  // namespace lumetra
