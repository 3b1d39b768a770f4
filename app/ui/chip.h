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

}  // namespace lumetra
