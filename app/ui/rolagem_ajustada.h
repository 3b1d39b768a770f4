#pragma once

#include <QScrollArea>

namespace lumetra {

// A scroll area that asks for its whole content, so a dialog's panel grows with the content and
// scrolls only when the window is too short for it. The content shows the panel's surface.
class RolagemAjustada : public QScrollArea {
  public:
    explicit RolagemAjustada(QWidget* parent = nullptr) : QScrollArea(parent) {
        setFrameShape(QFrame::NoFrame);
        setWidgetResizable(true);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    }

    // Takes `conteudo`, keeping it transparent (setWidget would fill it).
    void definirConteudo(QWidget* conteudo) {
        setWidget(conteudo);
        conteudo->setAutoFillBackground(false);
    }

    QSize sizeHint() const override {
        if (!widget()) return QScrollArea::sizeHint();
        const int l = 2 * frameWidth();
        return widget()->sizeHint() + QSize(l, l);
    }
    QSize minimumSizeHint() const override { return QSize(0, 0); }
    // Content that wraps (labels, chips) is as tall as it needs at the width it gets.
    bool hasHeightForWidth() const override { return widget() && widget()->hasHeightForWidth(); }
    int heightForWidth(int largura) const override {
        const int l = 2 * frameWidth();
        return widget()->heightForWidth(largura - l) + l;
    }
};

}  // namespace lumetra
