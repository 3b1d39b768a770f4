#pragma once

#include <QLayout>
#include <QList>

namespace lumetra {

// Lays its widgets out left to right and wraps to a new row when the width runs out (chips of
// options). Each widget keeps its size hint.
class LayoutFluxo : public QLayout {
  public:
    LayoutFluxo(int espacoH, int espacoV, QWidget* parent = nullptr);
    ~LayoutFluxo() override;

    void addItem(QLayoutItem* item) override;
    int count() const override { return static_cast<int>(_itens.size()); }
    QLayoutItem* itemAt(int indice) const override;
    QLayoutItem* takeAt(int indice) override;
    Qt::Orientations expandingDirections() const override { return {}; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int largura) const override;
    QSize minimumSize() const override;
    QSize sizeHint() const override;
    void setGeometry(const QRect& r) override;

  private:
    // Places the items in `r` (only measures when `aplicar` is false); gives the height used.
    int dispor(const QRect& r, bool aplicar) const;

    QList<QLayoutItem*> _itens;
    int _espacoH;
    int _espacoV;
};

}  // namespace lumetra
