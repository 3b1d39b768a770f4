/*
 * Draws a row of equal tabs and keeps track of the selected one. Clicks and arrow keys both go
 * through definirAtual, which recolours the labels, repaints and emits atualMudou only when the
 * selection really changes. Placing the labels, painting the indicator and finding the clicked tab
 * all use retanguloAba, so they agree on where a tab is.
 */
#include "ui/barra_abas.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>

#include "ui/cores.h"
#include "ui/tema.h"

namespace lumetra {

BarraAbas::BarraAbas(const QStringList& rotulos, QWidget* parent) : QWidget(parent) {
    setObjectName("barraAbas");
    // Focus comes with the Tab key only; a click selects a tab without taking the focus.
    setFocusPolicy(Qt::TabFocus);
    setFixedHeight(46);
    for (int i = 0; i < rotulos.size(); ++i) {
        auto* caixa = new QWidget(this);
        caixa->setObjectName(QStringLiteral("aba%1").arg(i));
        // Lets clicks on a label or badge through to the strip, where mousePressEvent finds the
        // tab by position.
        caixa->setAttribute(Qt::WA_TransparentForMouseEvents);
        auto* l = new QHBoxLayout(caixa);
        l->setContentsMargins(0, 0, 0, 0);
        l->setSpacing(5);
        // This stretch and the one after the badge keep the label and badge centred together.
        l->addStretch();
        auto* rotulo = tema::rotulo(rotulos[i], estilos::kAba, caixa);
        rotulo->setObjectName(QStringLiteral("rotuloAba%1").arg(i));
        l->addWidget(rotulo);
        auto* badge = new Etiqueta(QString(), Etiqueta::Estilo{}, caixa);
        badge->setObjectName(QStringLiteral("badgeAba%1").arg(i));
        badge->hide();
        l->addWidget(badge);
        l->addStretch();
        _abas.append({caixa, rotulo, badge});
    }
    atualizarCores();
}

void BarraAbas::definirAtual(int indice) {
    // The range check also serves keyPressEvent, which passes the neighbour's index unchecked:
    // Left on the first tab and Right on the last do nothing.
    if (indice < 0 || indice >= _abas.size() || indice == _atual) return;
    _atual = indice;
    atualizarCores();
    update();
    emit atualMudou(indice);
}

void BarraAbas::definirBadge(int indice, const QString& texto, const Etiqueta::Estilo& estilo) {
    // Outside the list, value() gives a zeroed Aba, so the badge is null and the call is ignored.
    Etiqueta* b = _abas.value(indice).badge;
    if (!b) return;
    b->definirEstilo(estilo);
    b->definirTexto(texto);
    b->setVisible(!texto.isEmpty());
}

Etiqueta* BarraAbas::badge(int indice) const {
    return _abas.value(indice).badge;
}

void BarraAbas::atualizarCores() {
    for (int i = 0; i < _abas.size(); ++i) {
        tema::estilizarRotulo(_abas[i].rotulo,
                              i == _atual ? estilos::kAba.comCor(cores::kOuro) : estilos::kAba);
    }
}

QRect BarraAbas::retanguloAba(int indice) const {
    const int n = static_cast<int>(_abas.size());
    // Multiplying before dividing spreads the rounding: a width of 100 with three tabs gives edges
    // 0, 33, 66 and 100, with no gap between tabs and none at the right end.
    const int x0 = width() * indice / n;
    const int x1 = width() * (indice + 1) / n;
    return QRect(x0, 0, x1 - x0, height());
}

void BarraAbas::resizeEvent(QResizeEvent*) {
    // The strip has no layout of its own, so the boxes get their places here.
    for (int i = 0; i < _abas.size(); ++i) _abas[i].caixa->setGeometry(retanguloAba(i));
}

void BarraAbas::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), cores::cor(cores::kSuperficie));
    p.fillRect(QRect(0, height() - 1, width(), 1), cores::cor(cores::kBorda));
    const QRect aba = retanguloAba(_atual);
    // Painted after the border line, which it covers under the selected tab.
    p.fillRect(QRect(aba.left(), height() - 3, aba.width(), 3), cores::cor(cores::kIndicadorAba));
    if (hasFocus()) {
        p.setPen(QPen(cores::comOpacidade(cores::kOuro, 0.5), 1, Qt::DotLine));
        // The insets keep the dotted frame above the 3-unit indicator and off the tab's sides.
        p.drawRect(aba.adjusted(2, 2, -3, -5));
    }
}

void BarraAbas::mousePressEvent(QMouseEvent* e) {
    for (int i = 0; i < _abas.size(); ++i) {
        if (retanguloAba(i).contains(e->position().toPoint())) definirAtual(i);
    }
}

void BarraAbas::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Left) {
        definirAtual(_atual - 1);
    } else if (e->key() == Qt::Key_Right) {
        definirAtual(_atual + 1);
    } else {
        QWidget::keyPressEvent(e);
    }
}

}  // namespace lumetra
