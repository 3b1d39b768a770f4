/*
 * Shows given content as a scrollable sheet that rises from the bottom edge of a window. abrir()
 * creates and opens it, showEvent() slides it in, and closing emits fechada and then schedules its
 * deletion.
 */
#include "ui/folha_inferior.h"

#include <QPropertyAnimation>
#include <QScrollArea>
#include <QVBoxLayout>

#include "ui/animacoes.h"
#include "ui/caixa_arredondada.h"

namespace lumetra {

namespace {
// The lower rounded corners sit below the window edge.
constexpr int kSobraInferior = 18;
}  // namespace

FolhaInferior::FolhaInferior(QWidget* janela, QWidget* conteudo)
    : CamadaModal(janela), _conteudo(conteudo) {
    setObjectName("folhaInferior");
    painel()->setObjectName("folhaInferiorPainel");
    auto* rolagem = new QScrollArea(painel());
    rolagem->setWidgetResizable(true);
    rolagem->setFrameShape(QFrame::NoFrame);
    rolagem->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The scroll area takes ownership of the content, so it is destroyed along with the sheet.
    rolagem->setWidget(conteudo);
    rolagem->viewport()->setAutoFillBackground(false);
    conteudo->setAutoFillBackground(false);  // setWidget turned it on
    auto* l = new QVBoxLayout(painel());
    l->setContentsMargins(0, 0, 0, kSobraInferior);
    l->addWidget(rolagem);
    // Runs however the dialog finishes. Deletion is deferred, so slots called directly by fechada
    // can still use the sheet and its content.
    connect(this, &QDialog::finished, this, [this] {
        emit fechada();
        deleteLater();
    });
}

FolhaInferior* FolhaInferior::abrir(QWidget* origem, QWidget* conteudo) {
    auto* folha = new FolhaInferior(origem->window(), conteudo);
    folha->open();
    return folha;
}

void FolhaInferior::fechar() {
    // A hidden sheet is left alone, so a repeated call does not emit finished again.
    if (isVisible()) QDialog::reject();
}

QRect FolhaInferior::geometriaPainel(const QRect& area) const {
    const int largura = std::min(area.width(), 720);
    const int maxima = static_cast<int>(area.height() * kFracaoMaxima);
    const int desejada = _conteudo->sizeHint().height() + kSobraInferior;
    // Content 300 high, if under the limit, gives 318 + 18 = 336; in an area 800 high the top is
    // at 482 and the last 18 fall past the edge.
    const int altura = std::min(desejada, maxima) + kSobraInferior;
    return QRect((area.width() - largura) / 2, area.height() - altura + kSobraInferior, largura,
                 altura);
}

void FolhaInferior::showEvent(QShowEvent* e) {
    CamadaModal::showEvent(e);
    if (!animacoes::ativas()) return;
    auto* anim = new QPropertyAnimation(painel(), "pos", this);
    anim->setDuration(200);
    anim->setStartValue(QPoint(painel()->x(), height()));
    // Read after the base handler has run; the slide starts just below the visible area and ends
    // here.
    anim->setEndValue(painel()->pos());
    anim->setEasingCurve(QEasingCurve::OutCubic);
    anim->start(QAbstractAnimation::DeleteWhenStopped);
}

}  // namespace lumetra
