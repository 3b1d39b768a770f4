/*
 * Draws a rounded rectangle from a few stored properties and turns mouse and keyboard input into
 * `clicado`. The setters of the look store their value and ask for a repaint; `paintEvent` reads
 * them all afresh. Input counts only while the box is clickable, and otherwise goes on to QWidget.
 */
#include "ui/caixa_arredondada.h"

#include <QKeyEvent>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>

#include "ui/cores.h"

namespace lumetra {

CaixaArredondada::CaixaArredondada(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TranslucentBackground);
}

void CaixaArredondada::definirFundo(const QColor& fundo) {
    _fundo = fundo;
    // An invalid end colour is the mark of a plain fill; without this reset `paintEvent` would go
    // on drawing the earlier gradient.
    _fimGradiente = QColor();
    update();
}

void CaixaArredondada::definirGradiente(const QColor& inicio, const QColor& fim) {
    _fundo = inicio;
    _fimGradiente = fim;
    update();
}

void CaixaArredondada::definirBorda(const QColor& cor, double largura) {
    _borda = cor;
    _larguraBorda = largura;
    update();
}

void CaixaArredondada::definirRaio(double raio) {
    _raio = raio;
    update();
}

void CaixaArredondada::definirClicavel(bool clicavel) {
    _clicavel = clicavel;
    setCursor(clicavel ? Qt::PointingHandCursor : Qt::ArrowCursor);
    setFocusPolicy(clicavel ? Qt::StrongFocus : Qt::NoFocus);
}

void CaixaArredondada::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // A pen is centred on its path, so half the width is taken off each side: a border of 1 insets
    // the rectangle by 0.5 and is not clipped.
    const double m = _larguraBorda / 2.0;
    const QRectF r = QRectF(rect()).adjusted(m, m, -m, -m);
    if (_fimGradiente.isValid()) {
        QLinearGradient g(r.topLeft(), r.topRight());
        g.setColorAt(0, _fundo);
        g.setColorAt(1, _fimGradiente);
        p.setBrush(g);
    } else {
        p.setBrush(_fundo);
    }
    QColor borda = _borda;
    if (_clicavel && hasFocus()) borda = cores::cor(cores::kOuro);
    if (_larguraBorda > 0 && borda.alpha() > 0) {
        p.setPen(QPen(borda, std::max(_larguraBorda, hasFocus() && _clicavel ? 1.5 : 0.0)));
    } else {
        p.setPen(Qt::NoPen);
    }
    p.drawRoundedRect(r, _raio, _raio);
}

void CaixaArredondada::mousePressEvent(QMouseEvent* e) {
    // A clickable box keeps the press so that the release comes back to it.
    if (_clicavel && e->button() == Qt::LeftButton) {
        e->accept();
        return;
    }
    QWidget::mousePressEvent(e);
}

void CaixaArredondada::mouseReleaseEvent(QMouseEvent* e) {
    // A release outside the box does not count, so dragging away before letting go cancels the
    // click.
    if (_clicavel && e->button() == Qt::LeftButton && rect().contains(e->position().toPoint())) {
        emit clicado();
        return;
    }
    QWidget::mouseReleaseEvent(e);
}

void CaixaArredondada::keyPressEvent(QKeyEvent* e) {
    if (_clicavel &&
        (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter || e->key() == Qt::Key_Space)) {
        emit clicado();
        return;
    }
    QWidget::keyPressEvent(e);
}

}  // namespace lumetra
