#include "ui/barra_titulo.h"

#include <QHBoxLayout>
#include <QPainter>

#include "ui/cores.h"

namespace lumetra {

BarraTitulo::BarraTitulo(QWidget* titulo, QWidget* parent) : QWidget(parent), _titulo(titulo) {
    setObjectName("barraTitulo");
    setFixedHeight(kAltura);
    _titulo->setParent(this);
    auto* l = new QHBoxLayout(this);
    l->setContentsMargins(4, 4, 4, 4);
    l->setSpacing(0);
    l->addStretch();
    _acoes = new QHBoxLayout();
    _acoes->setSpacing(0);
    l->addLayout(_acoes);
}

void BarraTitulo::definirInicio(QWidget* controle) {
    _inicio = controle;
    static_cast<QHBoxLayout*>(layout())->insertWidget(0, controle);
    if (isVisible()) posicionarTitulo();
}

// Off the screen, the title is placed when the bar is shown: measuring the controls now would
// polish them before their time.
void BarraTitulo::adicionarAcao(QWidget* acao) {
    _acoes->addWidget(acao);
    if (isVisible()) posicionarTitulo();
}

void BarraTitulo::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), cores::cor(cores::kFundoJanela));
}

void BarraTitulo::resizeEvent(QResizeEvent*) {
    posicionarTitulo();
}

void BarraTitulo::showEvent(QShowEvent*) {
    posicionarTitulo();
}

// The title stays centred in the bar, narrowed symmetrically so that it never runs under the
// controls at either side.
void BarraTitulo::posicionarTitulo() {
    const int esquerda = _inicio ? _inicio->sizeHint().width() + 8 : 16;
    int direita = 16;
    for (int i = 0; i < _acoes->count(); ++i) {
        if (QWidget* w = _acoes->itemAt(i)->widget()) direita += w->sizeHint().width();
    }
    const int margem = std::max(esquerda, direita);
    const int largura = std::max(0, width() - 2 * margem);
    const int desejada = std::min(largura, _titulo->sizeHint().width());
    _titulo->setGeometry((width() - desejada) / 2, 0, desejada, height());
}

}  // namespace lumetra
