#pragma once

#include "ui/caixa_arredondada.h"

class QLabel;

namespace lumetra {

struct ResultadoAnalise;

// Today's verdict: eligible (green, with the reference price in an inner box), watched (gold) or
// not eligible (red). The card takes the tint of its case: fill at 8 %, border 1.5 px.
class CardVeredito : public CaixaArredondada {
    Q_OBJECT
  public:
    explicit CardVeredito(QWidget* parent = nullptr);
    void mostrar(const ResultadoAnalise& analise);

  private:
    QLabel* _icone;
    QLabel* _titulo;
    QLabel* _texto;
    CaixaArredondada* _caixaPreco;
    QLabel* _precoReferencia;
};

}  // namespace lumetra
