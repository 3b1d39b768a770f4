#include "ui/folha_inferior.h"

#include <QEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPropertyAnimation>
#include <QScrollArea>
#include <QVBoxLayout>

#include "ui/animacoes.h"
#include "ui/caixa_arredondada.h"
#include "ui/cores.h"

namespace lumetra {

FolhaInferior::FolhaInferior(QWidget* janela, QWidget* conteudo)
    : QWidget(janela), _painel(new CaixaArredondada(this)), _conteudo(conteudo) {
    setObjectName("folhaInferior");
    setFocusPolicy(Qt::StrongFocus);
    _painel->setObjectName("folhaInferiorPainel");
    _painel->definirFundo(cores::cor(cores::kSuperficie));
    _painel->definirRaio(18);
    auto* rolagem = new QScrollArea(_painel);
    rolagem->setWidgetResizable(true);
    rolagem->setFrameShape(QFrame::NoFrame);
    rolagem->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    rolagem->setWidget(conteudo);
    rolagem->viewport()->setAutoFillBackground(false);
    conteudo->setAutoFillBackground(false);  // setWidget turned it on
    auto* l = new QVBoxLayout(_painel);
    l->setContentsMargins(0, 0, 0, 18);  // the lower rounded corners sit below the window edge
    l->addWidget(rolagem);
    janela->installEventFilter(this);
    posicionar();
    show();
    raise();
    setFocus();
    if (animacoes::ativas()) {
        auto* anim = new QPropertyAnimation(_painel, "pos", this);
        anim->setDuration(200);
        anim->setStartValue(QPoint(_painel->x(), height()));
        anim->setEndValue(_painel->pos());
        anim->setEasingCurve(QEasingCurve::OutCubic);
        anim->start(QAbstractAnimation::DeleteWhenStopped);
    }
}

FolhaInferior* FolhaInferior::abrir(QWidget* origem, QWidget* conteudo) {
    return new FolhaInferior(origem->window(), conteudo);
}

void FolhaInferior::posicionar() {
    QWidget* janela = parentWidget();
    setGeometry(janela->rect());
    const int largura = std::min(janela->width(), 720);
    const int maxima = static_cast<int>(janela->height() * kFracaoMaxima);
    const int desejada = _conteudo->sizeHint().height() + 18;
    const int altura = std::min(desejada, maxima) + 18;
    _painel->setGeometry((janela->width() - largura) / 2, janela->height() - altura + 18, largura,
                         altura);
}

void FolhaInferior::fechar() {
    if (_fechando) return;
    _fechando = true;
    hide();
    emit fechada();
    deleteLater();
}

void FolhaInferior::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), cores::comOpacidade(cores::kPreto, 0.54));
}

void FolhaInferior::mousePressEvent(QMouseEvent* e) {
    if (!_painel->geometry().contains(e->position().toPoint())) fechar();
}

void FolhaInferior::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Escape) {
        fechar();
        return;
    }
    QWidget::keyPressEvent(e);
}

bool FolhaInferior::eventFilter(QObject* alvo, QEvent* evento) {
    if (alvo == parentWidget() && evento->type() == QEvent::Resize) posicionar();
    return QWidget::eventFilter(alvo, evento);
}

}  // namespace lumetra
