/*
 * Paints a rounded track and, over it, a fill whose width follows the stored fraction.
 */
#include "ui/barra_progresso.h"

#include <QPainter>
#include <algorithm>

#include "ui/cores.h"

namespace lumetra {

BarraProgresso::BarraProgresso(QWidget* parent) : QWidget(parent) {
    setFixedHeight(6);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setAttribute(Qt::WA_TranslucentBackground);
    _cor = cores::kOuro;
}

void BarraProgresso::definir(double fracao, QRgb cor) {
    // Clamped here so that the fill never runs past the track: 1.3 is kept as 1.
    _fracao = std::clamp(fracao, 0.0, 1.0);
    _cor = cor;
    update();
}

void BarraProgresso::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    const QRectF r(rect());
    const double raio = r.height() / 2.0;
    p.setBrush(cores::cor(cores::kBorda));
    p.drawRoundedRect(r, raio, raio);
    // At zero the track alone is shown.
    if (_fracao <= 0) return;
    p.setBrush(cores::cor(_cor));
    // At 0.25 a bar 120 wide is filled for 30.
    p.drawRoundedRect(QRectF(r.left(), r.top(), r.width() * _fracao, r.height()), raio, raio);
}

}  // namespace lumetra
