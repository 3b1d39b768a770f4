#pragma once

#include "ui/caixa_arredondada.h"

class QLabel;

namespace lumetra {

// Quick-access chip. A favourite chip shows a gold star and gold text on gold at 14 % with a gold
// border at 60 %; any other chip shows light text on the chip background with a plain border.
class Chip : public CaixaArredondada {
    Q_OBJECT
  public:
    Chip(const QString& texto, bool favorito, QWidget* parent = nullptr);

    QString texto() const;
    bool favorito() const { return _favorito; }

  private:
    QLabel* _rotulo;
    bool _favorito;
};

// A choice among a few options: the chosen chip is gold with black text, the others dark with
// light text. Clicking it emits `clicado`; the owner decides which one is chosen.
class ChipOpcao : public CaixaArredondada {
    Q_OBJECT
  public:
    explicit ChipOpcao(const QString& texto, QWidget* parent = nullptr);

    QString texto() const;
    void definirEscolhido(bool escolhido);
    bool escolhido() const { return _escolhido; }

  private:
    QLabel* _rotulo;
    bool _escolhido = false;
};

}  // namespace lumetra
