/*
 * Turns a wheel gesture or a mouse drag at the top of the page into a refresh request. Both
 * gestures end in solicitarAtualizacao, which shows the spinner and then emits the signal. Nothing
 * here ends the refresh: the spinner stays until the owner calls definirAtualizando(false).
 */
#include "ui/area_atualizavel.h"

#include <QMouseEvent>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QWheelEvent>

#include "ui/caixa_arredondada.h"
#include "ui/cores.h"
#include "ui/estilos.h"
#include "ui/indicador_progresso.h"

namespace lumetra {

AreaAtualizavel::AreaAtualizavel(QWidget* parent) : QScrollArea(parent) {
    setWidgetResizable(true);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    viewport()->setAutoFillBackground(false);
    // A child of the scroll area and not of the scrolled page, so it stays in place while the
    // content moves.
    _fundoIndicador = new CaixaArredondada(this);
    _fundoIndicador->setObjectName("indicadorAtualizacao");
    _fundoIndicador->definirFundo(cores::cor(cores::kSuperficie));
    _fundoIndicador->definirBorda(cores::cor(cores::kBorda), 1);
    _fundoIndicador->definirRaio(estilos::raio::kPilula);
    _fundoIndicador->setFixedSize(40, 40);
    auto* l = new QVBoxLayout(_fundoIndicador);
    l->setContentsMargins(10, 10, 10, 10);
    _indicador = new IndicadorProgresso(20, 2.5, cores::kOuro, _fundoIndicador);
    l->addWidget(_indicador);
    _fundoIndicador->hide();
}

void AreaAtualizavel::solicitarAtualizacao() {
    // Set before the signal: a directly connected slot that finishes at once can turn the spinner
    // off again. In the other order it would stay on.
    definirAtualizando(true);
    emit atualizacaoSolicitada();
}

void AreaAtualizavel::definirAtualizando(bool atualizando) {
    _atualizando = atualizando;
    _fundoIndicador->setVisible(atualizando);
    if (atualizando) {
        posicionarIndicador();
        _fundoIndicador->raise();
    }
}

void AreaAtualizavel::posicionarIndicador() {
    _fundoIndicador->move((width() - _fundoIndicador->width()) / 2, 12);
}

void AreaAtualizavel::resizeEvent(QResizeEvent* e) {
    QScrollArea::resizeEvent(e);
    posicionarIndicador();
}

void AreaAtualizavel::wheelEvent(QWheelEvent* e) {
    // A page short enough not to scroll has equal minimum and maximum, so it counts as being at
    // the top.
    const bool noTopo = verticalScrollBar()->value() == verticalScrollBar()->minimum();
    const int dy = e->angleDelta().y();
    if (noTopo && dy > 0) {
        // Two notches of 120 reach 240 and ask for a refresh; the count then starts again from
        // zero.
        _giroAcumulado += dy;
        if (_giroAcumulado >= kGiroRodaPassandoTopo) {
            _giroAcumulado = 0;
            solicitarAtualizacao();
        }
        e->accept();
        return;
    }
    // Any other wheel movement drops the partial count, so the two notches must come without a
    // scroll down between them.
    _giroAcumulado = 0;
    QScrollArea::wheelEvent(e);
}

bool AreaAtualizavel::viewportEvent(QEvent* e) {
    switch (e->type()) {
        case QEvent::MouseButtonPress: {
            auto* m = static_cast<QMouseEvent*>(e);
            const bool noTopo = verticalScrollBar()->value() == verticalScrollBar()->minimum();
            // -1 marks that no drag is being followed. With a press at y 100, a release at 172 or
            // lower asks for a refresh.
            _inicioArrastoY = (m->button() == Qt::LeftButton && noTopo)
                                  ? static_cast<int>(m->position().y())
                                  : -1;
            break;
        }
        case QEvent::MouseButtonRelease: {
            auto* m = static_cast<QMouseEvent*>(e);
            if (_inicioArrastoY >= 0 && m->position().y() - _inicioArrastoY >= kDistanciaArrasto) {
                solicitarAtualizacao();
            }
            _inicioArrastoY = -1;
            break;
        }
        default:
            break;
    }
    return QScrollArea::viewportEvent(e);
}

}  // namespace lumetra
