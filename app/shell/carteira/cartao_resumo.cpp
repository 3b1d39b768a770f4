/*
 * Lays out a summary card as a heading row over a row of columns. The constructor leaves both rows
 * open: callers put small actions into the heading through cabecalho() and call adicionarColuna
 * for each figure, in left-to-right order.
 */
#include "shell/carteira/cartao_resumo.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "ui/cores.h"
#include "ui/tema.h"

namespace lumetra {

CartaoResumo::CartaoResumo(const QString& titulo, QWidget* parent) : CaixaArredondada(parent) {
    definirFundo(cores::cor(cores::kFundoCard));
    definirBorda(cores::comOpacidade(cores::kOuro, 0.35), 1);
    definirRaio(estilos::raio::kCard);
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(18, 14, 18, 16);
    l->setSpacing(12);
    _cabecalho = new QHBoxLayout();
    _cabecalho->setSpacing(8);
    auto* t = tema::rotulo(titulo, estilos::kTituloResumo, this);
    t->setObjectName("tituloResumo");
    _cabecalho->addWidget(t);
    // Whatever is added to the heading after this stretch is pushed to the right edge.
    _cabecalho->addStretch();
    l->addLayout(_cabecalho);
    _colunas = new QHBoxLayout();
    _colunas->setSpacing(12);
    l->addLayout(_colunas);
}

QLabel* CartaoResumo::adicionarColuna(const QString& rotulo, const QString& valor, QRgb cor,
                                      const QString& nome) {
    auto* coluna = new QVBoxLayout();
    coluna->setSpacing(4);
    coluna->addWidget(tema::rotulo(rotulo, estilos::kRotuloResumo, this));
    auto* v = tema::rotulo(valor, estilos::kValorResumo.comCor(cor), this);
    v->setObjectName(nome);
    coluna->addWidget(v);
    // The same stretch of 1 for each column gives them even shares of the width, however many are
    // added.
    _colunas->addLayout(coluna, 1);
    return v;
}

}  // namespace lumetra
