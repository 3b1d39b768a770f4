#pragma once

#include "ui/caixa_arredondada.h"

class QLabel;

namespace lumetra {

struct ResultadoAnalise;

// Gold banner with a large star when favourable fundamentals meet a rising trend; hidden
// otherwise.
class BannerDestaque : public CaixaArredondada {
    Q_OBJECT
  public:
    explicit BannerDestaque(QWidget* parent = nullptr);
    void mostrar(const ResultadoAnalise& analise);

  private:
    QLabel* _titulo;
    QLabel* _texto;
};

}  // namespace lumetra
