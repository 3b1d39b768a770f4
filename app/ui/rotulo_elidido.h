#pragma once

#include <QLabel>

namespace lumetra {

// One-line label that cuts its text with an ellipsis when it does not fit; it can shrink to
// nothing, and asks for the width of its whole text.
class RotuloElidido : public QLabel {
    Q_OBJECT
  public:
    explicit RotuloElidido(const QString& texto, QWidget* parent = nullptr);

    QSize minimumSizeHint() const override;
    QSize sizeHint() const override;

  protected:
    void paintEvent(QPaintEvent*) override;
};

}  // namespace lumetra
