#pragma once

#include <QRgb>
#include <QWidget>

class QTimer;

namespace lumetra {

// Circular progress spinner: an arc of `espessura` turning inside a `tamanho` square.
class IndicadorProgresso : public QWidget {
    Q_OBJECT
  public:
    IndicadorProgresso(int tamanho, double espessura, QRgb cor, QWidget* parent = nullptr);

    QSize sizeHint() const override { return QSize(_tamanho, _tamanho); }

  protected:
    void paintEvent(QPaintEvent*) override;
    void showEvent(QShowEvent*) override;
    void hideEvent(QHideEvent*) override;

  private:
    int _tamanho;
    double _espessura;
    QRgb _cor;
    int _angulo = 0;
    QTimer* _timer;
};

}  // namespace lumetra
