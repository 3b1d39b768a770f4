#include "ui/camada_modal.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>

#include "ui/caixa_arredondada.h"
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

void CamadaModal::showEvent(QShowEvent* e) {
    if (QWidget* janela = parentWidget()) _fundo = janela->grab();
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

void CamadaModal::paintEvent(QPaintEvent*) {
    QPainter p(this);
    if (!_fundo.isNull()) p.drawPixmap(rect(), _fundo);
    p.fillRect(rect(), cores::comOpacidade(cores::kPreto, 0.54));
}

void CamadaModal::mousePressEvent(QMouseEvent* e) {
    if (!_painel->geometry().contains(e->position().toPoint())) reject();
}

}  // namespace lumetra
