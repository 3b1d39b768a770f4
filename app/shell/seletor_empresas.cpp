/*
 * Builds the panel where a company is chosen from search results: a small bar, a title quoting the
 * search term, a hint and one clickable row per result, in the order given. A click on a row
 * leaves the widget as the signal `escolhido` with that row's symbol. Nothing here closes the
 * panel or opens the analysis; that is left to the signal's receiver. All widgets are children of
 * the panel, so deleting it frees them too.
 */
#include "shell/seletor_empresas.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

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

// Makes the row clickable but connects nothing; the constructor ties `clicado` to the symbol.
CaixaArredondada* linhaResultado(const ResultadoEmpresa& r, QWidget* parent) {
    using namespace cores;
    auto* linha = new CaixaArredondada(parent);
    linha->setObjectName("resultadoEmpresa");
    linha->definirClicavel(true);
    linha->definirRaio(8);
    linha->setToolTip(QStringLiteral("Abrir a análise de %1").arg(r.symbol));
    auto* l = new QHBoxLayout(linha);
    l->setContentsMargins(6, 8, 6, 8);
    l->setSpacing(14);

    // The suffix alone decides the tag, case-sensitively: "PETR4.SA" gets a green "B3", while
    // "AAPL" and whatever else lacks ".SA" get a golden "EUA".
    const bool b3 = r.symbol.endsWith(QStringLiteral(".SA"));
    const QRgb tom = b3 ? kVerde : kOuro;
    auto* tag =
        new Etiqueta(b3 ? QStringLiteral("B3") : QStringLiteral("EUA"),
                     Etiqueta::Estilo{10, 900, 0, tom, comOpacidade(tom, 0.14), 8, 8, 6}, linha);
    tag->setObjectName("mercado");
    l->addWidget(tag);

    // Created without a parent; `addLayout` below gives it to the row's layout.
    auto* textos = new QVBoxLayout();
    textos->setSpacing(2);
    auto* simbolo = tema::rotulo(r.symbol, 15, 800, kBranco, linha);
    simbolo->setObjectName("simbolo");
    textos->addWidget(simbolo);
    auto* nome = new RotuloElidido(r.name + QStringLiteral(" • ") + r.exchange, linha);
    tema::estilizarRotulo(nome, 12, 400, kCinzaSuave);
    nome->setObjectName("nome");
    textos->addWidget(nome);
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
    alca->definirRaio(4);
    alca->setFixedSize(40, 4);
    l->addWidget(alca, 0, Qt::AlignHCenter);
    l->addSpacing(14);

    auto* titulo = tema::rotulo(QStringLiteral("Resultados para \"%1\"").arg(termo), 15, 800,
                                cores::kOuro, this);
    titulo->setObjectName("tituloSeletor");
    titulo->setWordWrap(true);
    l->addWidget(titulo);
    l->addSpacing(4);
    l->addWidget(tema::rotulo(QStringLiteral("Selecione o ativo desejado para abrir a análise:"),
                              12, 400, cores::kCinzaSuave, this));
    l->addSpacing(12);

    for (int i = 0; i < resultados.size(); ++i) {
        // The line goes before each row but the first, so three results get two lines and an empty
        // list none.
        if (i > 0) l->addWidget(linhaDivisoria(this));
        // A copy for the lambda, which outlives the caller's list behind `resultados`.
        const QString simbolo = resultados[i].symbol;
        auto* linha = linhaResultado(resultados[i], this);
        connect(linha, &CaixaArredondada::clicado, this,
                [this, simbolo] { emit escolhido(simbolo); });
        l->addWidget(linha);
    }
}

}  // namespace lumetra
