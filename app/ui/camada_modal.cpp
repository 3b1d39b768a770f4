#include "ui/camada_modal.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPointer>

#include "ui/caixa_arredondada.h"
#include "ui/construcao_em_lotes.h"
#include "ui/cores.h"
#include "ui/estilos.h"

namespace lumetra {

CamadaModal::CamadaModal(QWidget* janela)
    : QDialog(janela ? janela->window() : nullptr, Qt::Dialog | Qt::FramelessWindowHint),
      _painel(new CaixaArredondada(this)) {
    setWindowModality(Qt::WindowModal);
    _painel->definirFundo(cores::cor(cores::kSuperficie));
    _painel->definirRaio(estilos::raio::kPainelModal);
    if (parentWidget()) parentWidget()->installEventFilter(this);
}

void CamadaModal::reject() {
    // Esc and clicks outside arrive here; a layer that must be answered ignores them.
    if (_fechavelPorFora) QDialog::reject();
}

void CamadaModal::done(int resultado) {
    QPointer<QWidget> janela = parentWidget();
    QDialog::done(resultado);
    // Hand the keyboard back to the window below (its shortcuts need it active).
    if (janela) janela->activateWindow();
}

void CamadaModal::prepararAbertura() {
    ensurePolished();
    if (QWidget* janela = parentWidget()) {
        _fundo = janela->grab();
        _areaFundo = janela->rect();
        _fundoPreparado = true;
    }
    posicionar();
}

void CamadaModal::showEvent(QShowEvent* e) {
    QWidget* janela = parentWidget();
    if (janela && !_fundoPreparado) {
        _fundo = janela->grab();
        _areaFundo = janela->rect();
    }
    _fundoPreparado = false;
    posicionar();
    QDialog::showEvent(e);
}

void CamadaModal::posicionar() {
    if (QWidget* janela = parentWidget()) {
        setGeometry(QRect(janela->mapToGlobal(QPoint(0, 0)), janela->size()));
    }
    _painel->setGeometry(geometriaPainel(rect()));
}

bool CamadaModal::eventFilter(QObject* alvo, QEvent* evento) {
    if (alvo == parentWidget() &&
        (evento->type() == QEvent::Resize || evento->type() == QEvent::Move)) {
        posicionar();
    }
    return QDialog::eventFilter(alvo, evento);
}

void CamadaModal::paintEvent(QPaintEvent* e) {
    // A part no longer kept (the window below resized, the panel moved or grew): the window below
    // as it is now.
    if (!_areaFundo.contains(e->rect())) {
        if (QWidget* janela = parentWidget()) {
            _fundo = janela->grab();
            _areaFundo = janela->rect();
        }
    }
    QPainter p(this);
    if (!_fundo.isNull()) p.drawPixmap(_areaFundo.topLeft(), _fundo);
    p.fillRect(e->rect(), cores::comOpacidade(cores::kPreto, 0.54));
    p.end();

    // The whole layer painted: it stays in the layer's backing store, and only the panel's
    // controls repaint from now on. Kept whole until the next turn, for a second paint of the
    // whole that a first show may bring.
    if (e->rect().contains(rect()) && !_recortePendente) {
        _recortePendente = true;
        naProximaVolta(this, [this] {
            _recortePendente = false;
            recortarFundo();
        });
    }
}

void CamadaModal::recortarFundo() {
    const QRect area = _painel->geometry() & _areaFundo;
    if (_fundo.isNull() || area == _areaFundo) return;
    const double escala = _fundo.devicePixelRatio();
    const QRect origem = area.translated(-_areaFundo.topLeft());
    _fundo = _fundo.copy(
        QRectF(QPointF(origem.topLeft()) * escala, QSizeF(origem.size()) * escala).toRect());
    _areaFundo = area;
}

void CamadaModal::mousePressEvent(QMouseEvent* e) {
    if (!_painel->geometry().contains(e->position().toPoint())) reject();
}

}  // namespace lumetra
