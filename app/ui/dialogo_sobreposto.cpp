#include "ui/dialogo_sobreposto.h"

#include <qcoro/qcorosignal.h>

#include <QEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>

#include "ui/caixa_arredondada.h"
#include "ui/cores.h"

namespace lumetra {

DialogoSobreposto::DialogoSobreposto(QWidget* janela, int larguraMaxima)
    : QDialog(janela, Qt::Dialog | Qt::FramelessWindowHint),
      _painel(new CaixaArredondada(this)),
      _larguraMaxima(larguraMaxima) {
    setModal(true);
    _painel->setObjectName("painelDialogo");
    _painel->definirFundo(cores::cor(cores::kSuperficie));
    _painel->definirBorda(cores::cor(cores::kBorda), 1);
    _painel->definirRaio(18);
    if (janela) janela->window()->installEventFilter(this);
}

void DialogoSobreposto::reject() {
    // Esc and clicks outside arrive here; a dialog that must be answered ignores them.
    if (_fechavelPorFora) QDialog::reject();
}

void DialogoSobreposto::done(int resultado) {
    QPointer<QWidget> janela = parentWidget() ? parentWidget()->window() : nullptr;
    QDialog::done(resultado);
    // Hand the keyboard back to the window below (its shortcuts need it active).
    if (janela) janela->activateWindow();
}

void DialogoSobreposto::showEvent(QShowEvent* e) {
    posicionar();
    QDialog::showEvent(e);
}

// The dialog is an opaque window over its window: it paints a picture of the window below,
// dimmed, so it needs no compositing window manager for the see-through look.
void DialogoSobreposto::posicionar() {
    if (QWidget* janela = parentWidget() ? parentWidget()->window() : nullptr) {
        setGeometry(QRect(janela->mapToGlobal(QPoint(0, 0)), janela->size()));
        _fundo = janela->grab();
    }
    const int largura = std::min(_larguraMaxima, width() - 80);
    _painel->setFixedWidth(std::max(280, largura));
    const int altura = _painel->heightForWidth(_painel->width()) > 0
                           ? _painel->heightForWidth(_painel->width())
                           : _painel->sizeHint().height();
    _painel->setGeometry((width() - _painel->width()) / 2, (height() - altura) / 2,
                         _painel->width(), altura);
}

bool DialogoSobreposto::eventFilter(QObject* alvo, QEvent* evento) {
    if (evento->type() == QEvent::Resize || evento->type() == QEvent::Move) posicionar();
    return QDialog::eventFilter(alvo, evento);
}

void DialogoSobreposto::paintEvent(QPaintEvent*) {
    QPainter p(this);
    if (!_fundo.isNull()) p.drawPixmap(rect(), _fundo);
    p.fillRect(rect(), cores::comOpacidade(cores::kPreto, 0.54));
}

void DialogoSobreposto::mousePressEvent(QMouseEvent* e) {
    if (!_painel->geometry().contains(e->position().toPoint())) reject();
}

}  // namespace lumetra

namespace lumetra {

QCoro::Task<int> abrirEEsperar(QDialog* dialogo) {
    // Not deleted on close: QCoro delivers `finished` through a queued call on the dialog itself,
    // which a deletion posted at close time would cancel.
    QPointer<QDialog> guarda(dialogo);
    dialogo->setAttribute(Qt::WA_DeleteOnClose, false);
    dialogo->open();
    const auto resultado = co_await qCoro(dialogo, &QDialog::finished);
    if (!guarda) co_return QDialog::Rejected;
    guarda->deleteLater();
    co_return resultado;
}

}  // namespace lumetra
