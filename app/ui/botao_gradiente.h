#pragma once

#include <QPushButton>

namespace lumetra {

class IndicadorProgresso;

// Primary action button: gold-to-dark-gold gradient, black bold label; while `carregando` it is
// disabled and shows a black spinner instead of the label.
class BotaoGradiente : public QPushButton {
    Q_OBJECT
  public:
    explicit BotaoGradiente(const QString& texto, QWidget* parent = nullptr, double raio = 12);

    void definirCarregando(bool carregando);
    bool carregando() const { return _carregando; }

  protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;

  private:
    double _raio;
    bool _carregando = false;
    IndicadorProgresso* _indicador;
};

}  // namespace lumetra
