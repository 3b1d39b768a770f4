/*
 * Sets up a tool button drawn by Qt from a style sheet, with a spinner as a child laid over its
 * centre. `definirCarregando` swaps the two by changing sizes and visibility, never the icon
 * itself.
 */
#include "ui/botao_icone.h"

#include "ui/cores.h"
#include "ui/indicador_progresso.h"

namespace lumetra {

BotaoIcone::BotaoIcone(icones::Icone icone, QRgb cor, const QString& dica, QWidget* parent)
    : QToolButton(parent), _indicador(new IndicadorProgresso(18, 2, cor, this)) {
    setToolTip(dica);
    // The button has no text, so the tooltip doubles as its name for screen readers.
    setAccessibleName(dica);
    setFixedSize(48, 48);
    setIconSize(QSize(24, 24));
    setCursor(Qt::PointingHandCursor);
    setAutoRaise(true);
    setStyleSheet(
        QStringLiteral("QToolButton { border: none; border-radius: 24px; background: transparent; }"
                       "QToolButton:hover { background: %1; }"
                       "QToolButton:focus { background: %2; }")
            .arg(cores::css(cores::kBranco, 0.08), cores::css(cores::kBranco, 0.12)));
    definirIcone(icone, cor);
    _indicador->hide();
}

void BotaoIcone::definirIcone(icones::Icone icone, QRgb cor) {
    setIcon(icones::icone(icone, 24, cor));
}

void BotaoIcone::definirCarregando(bool carregando) {
    _carregando = carregando;
    setEnabled(!carregando);
    _indicador->setVisible(carregando);
    // An empty icon size hides the icon but keeps it set, ready to return at 24 × 24.
    setIconSize(carregando ? QSize(0, 0) : QSize(24, 24));
}

void BotaoIcone::resizeEvent(QResizeEvent*) {
    _indicador->move((width() - _indicador->width()) / 2, (height() - _indicador->height()) / 2);
}

}  // namespace lumetra
