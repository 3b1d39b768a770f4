/*
 * Turns an arc by timer: each tick advances the angle and asks for a repaint, which draws the arc
 * from that angle. The timer runs only between the show and hide events.
 */
#include "ui/indicador_progresso.h"

#include <QPainter>
#include <QTimer>

#include "ui/animacoes.h"

namespace lumetra {

IndicadorProgresso::IndicadorProgresso(int tamanho, double espessura, QRgb cor, QWidget* parent)
    : QWidget(parent),
      _tamanho(tamanho),
      _espessura(espessura),
      _cor(cor),
      _timer(new QTimer(this)) {
    setObjectName("indicadorProgresso");
    setFixedSize(tamanho, tamanho);
    setAttribute(Qt::WA_TranslucentBackground);
    _timer->setInterval(16);
    connect(_timer, &QTimer::timeout, this, [this] {
        // 6 degrees every 16 ms make a full turn in 60 ticks, just under a second.
        _angulo = (_angulo + 6) % 360;
        update();
    });
}

void IndicadorProgresso::showEvent(QShowEvent*) {
    // With animations off the arc is still painted, but it stands still.
    if (animacoes::ativas()) _timer->start();
}

void IndicadorProgresso::hideEvent(QHideEvent*) {
    _timer->stop();
}

void IndicadorProgresso::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPen caneta(QColor::fromRgba(_cor), _espessura, Qt::SolidLine, Qt::RoundCap);
    p.setPen(caneta);
    // Half the pen's width falls outside the arc's path, so the square shrinks by that and half a
    // pixel more: a thickness of 3 gives 2 on each side.
    const qreal m = _espessura / 2.0 + 0.5;
    const QRectF r = QRectF(rect()).adjusted(m, m, -m, -m);
    // Qt angles: 1/16 degree, counter-clockwise from 3 o'clock.
    p.drawArc(r, (90 - _angulo) * 16, -270 * 16);
}

}  // namespace lumetra
