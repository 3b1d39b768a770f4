/*
 * Paints the button by hand, without the style's own drawing, so font, label, focus ring and
 * disabled look all come from `paintEvent`. `definirCarregando` switches the enabled state, the
 * child spinner and the label together.
 */
#include "ui/botao_gradiente.h"

#include <QLinearGradient>
#include <QPainter>

#include "ui/cores.h"
#include "ui/indicador_progresso.h"
#include "ui/tema.h"

namespace lumetra {

BotaoGradiente::BotaoGradiente(const QString& texto, QWidget* parent, double raio)
    : QPushButton(texto, parent),
      _raio(raio),
      _indicador(new IndicadorProgresso(18, 2.2, cores::kPreto, this)) {
    setFont(tema::fonte(13, 800));
    setCursor(Qt::PointingHandCursor);
    _indicador->hide();
}

void BotaoGradiente::definirCarregando(bool carregando) {
    _carregando = carregando;
    setEnabled(!carregando);
    _indicador->setVisible(carregando);
    update();
}

void BotaoGradiente::resizeEvent(QResizeEvent*) {
    _indicador->move((width() - _indicador->width()) / 2, (height() - _indicador->height()) / 2);
}

void BotaoGradiente::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 0, width(), 0);
    g.setColorAt(0, cores::cor(cores::kOuro));
    g.setColorAt(1, cores::cor(cores::kOuroEscuro));
    p.setPen(hasFocus() ? QPen(cores::cor(cores::kBranco), 1.5) : Qt::NoPen);
    p.setBrush(g);
    // Loading also disables the button but keeps it at full opacity; only a button disabled for
    // another reason fades to 0.5.
    p.setOpacity(isEnabled() || _carregando ? 1.0 : 0.5);
    // The inset is half the 1.5 focus pen, which keeps the ring inside the widget.
    p.drawRoundedRect(QRectF(rect()).adjusted(0.75, 0.75, -0.75, -0.75), _raio, _raio);
    if (_carregando) return;
    p.setPen(cores::cor(cores::kTextoSobreDestaque));
    p.setFont(font());
    p.drawText(rect(), Qt::AlignCenter, text());
}

}  // namespace lumetra
