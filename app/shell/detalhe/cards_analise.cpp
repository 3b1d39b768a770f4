/*
 * Gives the detail cards a common frame and fills three of them: header, trend and fundamental
 * conclusion. The CardDetalhe constructor runs first and creates the column, into which the
 * derived constructors put labels that are still empty. Their mostrar methods then write one
 * analysis into those labels and can be called again for the next, since they keep no copy of it.
 * The trend and conclusion cards also replace the frame's neutral border with a tinted one on each
 * call.
 */
#include "shell/detalhe/cards_analise.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "analysis/resultado_analise.h"
#include "platform/formatacao.h"
#include "ui/cores.h"
#include "ui/cores_analise.h"
#include "ui/etiqueta.h"
#include "ui/icones.h"
#include "ui/tema.h"

namespace lumetra {

namespace {

constexpr int kIconeTendencia = 22;

}  // namespace

// The column has to exist when this constructor ends, because derived constructors call coluna()
// straight away.
CardDetalhe::CardDetalhe(QWidget* parent) : CaixaArredondada(parent) {
    definirFundo(cores::cor(cores::kFundoCard));
    definirBorda(cores::cor(cores::kBordaCard), 1);
    definirRaio(estilos::raio::kCard);
    _coluna = new QVBoxLayout(this);
    _coluna->setContentsMargins(16, 16, 16, 16);
    _coluna->setSpacing(6);
}

CardCabecalho::CardCabecalho(QWidget* parent) : CardDetalhe(parent) {
    setObjectName("cardCabecalho");
    auto* linha = new QHBoxLayout();
    linha->setSpacing(12);
    _mercado = new Etiqueta(QString(),
                            Etiqueta::Estilo{.texto = estilos::kSeloCard.comCor(cores::kOuro),
                                             .fundo = cores::comOpacidade(cores::kOuro, 0.14),
                                             .raio = estilos::raio::kSelo,
                                             .margemH = 10,
                                             .margemV = 4},
                            this);
    _mercado->setObjectName("seloMercado");
    linha->addWidget(_mercado, 0, Qt::AlignVCenter);
    linha->addStretch();
    _preco = tema::rotulo(QString(), estilos::kPrecoCabecalho, this);
    _preco->setObjectName("precoAtual");
    linha->addWidget(_preco, 0, Qt::AlignVCenter);
    coluna()->addLayout(linha);
    // This comes on top of the column's own spacing of 6, so the name starts 12 pixels below the
    // badge row.
    coluna()->addSpacing(6);
    _nome = tema::rotulo(QString(), estilos::kNomeEmpresa, this);
    _nome->setObjectName("nomeEmpresa");
    _nome->setWordWrap(true);
    coluna()->addWidget(_nome);
    _setor = tema::rotulo(QString(), estilos::kSetor, this);
    _setor->setObjectName("setor");
    _setor->setWordWrap(true);
    coluna()->addWidget(_setor);
}

void CardCabecalho::mostrar(const ResultadoAnalise& a) {
    _mercado->definirTexto(a.isB3 ? QStringLiteral("BOLSA B3 • BRASIL")
                                  : QStringLiteral("MERCADO EUA"));
    // Without a computed signal the price is hidden, though its text is still written; the stretch
    // before it keeps the badge at the left either way.
    _preco->setVisible(a.sinal.sinalCalculado);
    _preco->setText(formatarMoeda(a.moeda, a.sinal.precoAtual));
    _nome->setText(a.fundamentos.nomeEmpresa);
    _setor->setText(QStringLiteral("Setor: ") + a.fundamentos.setor);
}

CardTendencia::CardTendencia(QWidget* parent) : CardDetalhe(parent) {
    setObjectName("cardTendencia");
    auto* linha = new QHBoxLayout();
    linha->setSpacing(8);
    linha->addWidget(tema::rotulo(QStringLiteral("TENDÊNCIA ATUAL"), estilos::kRotuloCard, this));
    linha->addStretch();
    _icone = new QLabel(this);
    _icone->setFixedSize(kIconeTendencia, kIconeTendencia);
    linha->addWidget(_icone);
    _texto = tema::rotulo(QString(), estilos::kValorTendencia, this);
    _texto->setObjectName("tendencia");
    linha->addWidget(_texto);
    coluna()->addLayout(linha);
}

// The direction in sentidoTendencia picks colour and icon, while the words come from the separate
// field tendencia. The two must describe the same trend, as nothing here compares them.
void CardTendencia::mostrar(const ResultadoAnalise& a) {
    const QRgb cor = corTendencia(a.sinal.sentidoTendencia);
    definirBorda(cores::comOpacidade(cor, 0.45), 1);
    _icone->setPixmap(
        icones::pixmap(iconeTendencia(a.sinal.sentidoTendencia), kIconeTendencia, cor));
    tema::estilizarRotulo(_texto, estilos::kValorTendencia.comCor(cor));
    _texto->setText(a.sinal.tendencia);
}

CardConclusao::CardConclusao(QWidget* parent) : CardDetalhe(parent) {
    setObjectName("cardConclusao");
    _rotulo = tema::rotulo(QString(), estilos::kRotuloCard, this);
    _rotulo->setObjectName("rotuloConclusao");
    coluna()->addWidget(_rotulo);
    _texto = tema::rotulo(QString(), estilos::kConclusao, this);
    _texto->setObjectName("conclusaoFundamentalista");
    _texto->setWordWrap(true);
    coluna()->addWidget(_texto);
}

// The veredicto picks the colour of border and sentence; isB3 changes nothing but the heading. The
// sentence itself is shown as the analysis wrote it.
void CardConclusao::mostrar(const ResultadoAnalise& a) {
    const QRgb cor = corVeredicto(a.fundamentos.veredicto);
    definirBorda(cores::comOpacidade(cor, 0.45), 1);
    _rotulo->setText(a.isB3 ? QStringLiteral("CONCLUSÃO FUNDAMENTALISTA (P/VP)")
                            : QStringLiteral("CONCLUSÃO FUNDAMENTALISTA (EUA)"));
    tema::estilizarRotulo(_texto, estilos::kConclusao.comCor(cor));
    _texto->setText(a.fundamentos.conclusaoFundamentalista);
}

// Each call appends one row below those already in the column. Both labels become children of
// `parent`, which deletes them, so the caller may keep the returned pointer to set the value later
// but must not delete it. `parent` should be the widget that `coluna` lays out.
QLabel* linhaRotuloValor(QVBoxLayout* coluna, const QString& rotulo, const char* nome,
                         QWidget* parent) {
    auto* linha = new QHBoxLayout();
    linha->setSpacing(12);
    linha->addWidget(tema::rotulo(rotulo, estilos::kRotuloLinha, parent));
    linha->addStretch();
    auto* valor = tema::rotulo(QString(), estilos::kValorLinha, parent);
    valor->setObjectName(nome);
    valor->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    linha->addWidget(valor);
    coluna->addLayout(linha);
    return valor;
}

}  // namespace lumetra
