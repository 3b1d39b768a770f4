#pragma once

#include <QStackedLayout>

namespace lumetra {

// Pages one above the other, the current one shown, as QStackedLayout; but the stack's size is the
// current page's alone. Qt's own asks every page for its size hints, hidden ones too, and a page
// full of word-wrapped text costs a text layout per label each time (at start-up, every state of
// both market pages and the portfolio tab, none of them on the screen). A page is measured when it
// becomes the current one; the window's minimum size is then the current page's.
class PilhaPaginas : public QStackedLayout {
  public:
    explicit PilhaPaginas(QWidget* parent = nullptr);

    // As QStackedLayout's, which show the page that becomes the current one; showing it lays it
    // out at once. Off the screen, that is at a size the page will not keep, and for a page of
    // word-wrapped text it costs a text layout per label: there the page's layout waits for the
    // page to come up for real. Called through this class, not through QStackedLayout.
    int addWidget(QWidget* pagina);
    int insertWidget(int indice, QWidget* pagina);
    void setCurrentIndex(int indice);
    void setCurrentWidget(QWidget* pagina);

    QSize sizeHint() const override;
    QSize minimumSize() const override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int largura) const override;

    // The pages out of sight polished (style sheet applied) and measured, one a turn of the event
    // loop, while the window waits for the person: the first to come up then costs its own
    // layout only. A page that came up or went away meanwhile is skipped.
    void prepararOcultas();
};

}  // namespace lumetra
