#include "ui/pilha_paginas.h"

#include <QPointer>
#include <QWidget>

#include "ui/construcao_em_lotes.h"

namespace lumetra {

namespace {

// The first of `paginas` in the next turn, the rest in the turns after it.
void prepararEmVoltas(QPointer<PilhaPaginas> pilha, QList<QPointer<QWidget>> paginas) {
    if (!pilha || paginas.isEmpty()) return;
    const QPointer<QWidget> pagina = paginas.takeFirst();
    naProximaVolta(pilha, [pilha, pagina, paginas = std::move(paginas)] {
        if (pilha && pagina && pagina != pilha->currentWidget()) {
            pagina->ensurePolished();
            pagina->sizeHint();
        }
        prepararEmVoltas(pilha, paginas);
    });
}

// As QStackedLayout measures each page: a direction the page ignores adds nothing.
QSize semIgnoradas(QSize tamanho, const QWidget* pagina) {
    if (pagina->sizePolicy().horizontalPolicy() == QSizePolicy::Ignored) tamanho.setWidth(0);
    if (pagina->sizePolicy().verticalPolicy() == QSizePolicy::Ignored) tamanho.setHeight(0);
    return tamanho;
}

}  // namespace

PilhaPaginas::PilhaPaginas(QWidget* parent) : QStackedLayout(parent) {
    // The size follows the page: measured anew when another comes up.
    connect(this, &QStackedLayout::currentChanged, this, [this] { invalidate(); });
}

QSize PilhaPaginas::sizeHint() const {
    const QWidget* pagina = currentWidget();
    return pagina ? semIgnoradas(pagina->sizeHint(), pagina).expandedTo(QSize(0, 0)) : QSize(0, 0);
}

QSize PilhaPaginas::minimumSize() const {
    const QLayoutItem* item = itemAt(currentIndex());
    return item ? item->minimumSize() : QSize(0, 0);
}

bool PilhaPaginas::hasHeightForWidth() const {
    const QWidget* pagina = currentWidget();
    return pagina && pagina->hasHeightForWidth();
}

void PilhaPaginas::prepararOcultas() {
    QList<QPointer<QWidget>> ocultas;
    for (int i = 0; i < count(); ++i) {
        if (i != currentIndex() && widget(i)) ocultas.append(widget(i));
    }
    prepararEmVoltas(this, std::move(ocultas));
}

int PilhaPaginas::heightForWidth(int largura) const {
    const QWidget* pagina = currentWidget();
    return pagina ? qMax(0, pagina->heightForWidth(largura)) : 0;
}

}  // namespace lumetra
