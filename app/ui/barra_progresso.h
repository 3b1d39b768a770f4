#pragma once

#include <QRgb>
#include <QWidget>

namespace lumetra {

// Thin horizontal bar filled from the left to a fraction (0..1) in one colour, over a track in
// the border colour.
class BarraProgresso : public QWidget {
    Q_OBJECT
  public:
    explicit BarraProgresso(QWidget* parent = nullptr);

    // `fracao` is limited to 0..1.
    void definir(double fracao, QRgb cor);
    double fracao() const { return _fracao; }
    QRgb cor() const { return _cor; }

    QSize sizeHint() const override { return QSize(120, 6); }

  protected:
    void paintEvent(QPaintEvent*) override;

  private:
    double _fracao = 0;
    QRgb _cor = 0;
};

}  // namespace lumetra
