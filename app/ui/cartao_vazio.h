#pragma once

#include "ui/caixa_arredondada.h"
#include "ui/icones.h"

namespace lumetra {

// The card of an empty list: a large muted icon, a title and a grey explanation, centred on the
// surface colour.
class CartaoVazio : public CaixaArredondada {
    Q_OBJECT
  public:
    CartaoVazio(icones::Icone icone, const QString& titulo, const QString& texto,
                QWidget* parent = nullptr);
};

}  // namespace lumetra
