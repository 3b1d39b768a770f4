/*
 * Shows a timed message bar as a child of the window that holds the calling widget. mostrar
 * retires the bar on screen before creating the next; the new bar places, raises and shows itself,
 * then hides and deletes itself when its time is up. Callers don't own the pointer they get, which
 * is valid only until that deletion.
 */
#include "ui/barra_mensagem.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QTimer>

#include "ui/tema.h"

namespace lumetra {

namespace {
constexpr const char* kNome = "barraMensagem";
constexpr int kAltura = 48;
}  // namespace

BarraMensagem::BarraMensagem(QWidget* janela, const QString& texto, QRgb cor, int duracaoMs)
    : QWidget(janela), _cor(cor), _duracaoMs(duracaoMs) {
    setObjectName(kNome);
    setAttribute(Qt::WA_TranslucentBackground);
    auto* l = new QHBoxLayout(this);
    l->setContentsMargins(16, 0, 16, 0);
    _rotulo = tema::rotulo(texto, estilos::kMensagemBarra, this);
    _rotulo->setObjectName("barraMensagemTexto");
    _rotulo->setWordWrap(true);
    l->addWidget(_rotulo);
    // A child gets no event when its parent is resized, so the bar watches the window to stay
    // along its bottom.
    janela->installEventFilter(this);
    posicionar();
    raise();
    show();
    // With the bar as context, the timer's call is dropped if the bar is destroyed earlier.
    QTimer::singleShot(duracaoMs, this, [this] {
        hide();
        deleteLater();
    });
}

BarraMensagem* BarraMensagem::mostrar(QWidget* origem, const QString& texto, QRgb cor,
                                      int duracaoMs) {
    if (!origem) return nullptr;
    QWidget* janela = origem->window();
    if (BarraMensagem* anterior = atual(janela)) {
        anterior->hide();
        // deleteLater leaves the old bar alive until the event loop runs; without its name, atual
        // no longer finds it.
        anterior->setObjectName(QString());
        anterior->deleteLater();
    }
    return new BarraMensagem(janela, texto, cor, duracaoMs);
}

BarraMensagem* BarraMensagem::atual(const QWidget* origem) {
    if (!origem) return nullptr;
    const QWidget* janela = origem->window();
    for (auto* barra : janela->findChildren<BarraMensagem*>(kNome, Qt::FindDirectChildrenOnly)) {
        if (barra->isVisible()) return barra;
    }
    return nullptr;
}

QString BarraMensagem::texto() const {
    return _rotulo->text();
}

void BarraMensagem::posicionar() {
    QWidget* janela = parentWidget();
    // 32 is the layout's two side margins. Text 20 high needs 44, so the bar keeps its 48; text 60
    // high makes it 84.
    const int altura = std::max(kAltura, _rotulo->heightForWidth(janela->width() - 32) + 24);
    setGeometry(0, janela->height() - altura, janela->width(), altura);
}

bool BarraMensagem::eventFilter(QObject* alvo, QEvent* evento) {
    if (alvo == parentWidget() && evento->type() == QEvent::Resize) posicionar();
    return QWidget::eventFilter(alvo, evento);
}

void BarraMensagem::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), QColor::fromRgba(_cor));
}

}  // namespace lumetra
