#pragma once

#include <QRgb>

#include "ui/caixa_arredondada.h"

class QHBoxLayout;
class QLabel;

namespace lumetra {

// A summary card of the portfolio tab: a gold heading with room on its right for small actions,
// then columns of a grey caption over a bold value.
class CartaoResumo : public CaixaArredondada {
    Q_OBJECT
  public:
    explicit CartaoResumo(const QString& titulo, QWidget* parent = nullptr);

    // The heading row; actions added here sit at its right end.
    QHBoxLayout* cabecalho() const { return _cabecalho; }
    // Adds a column; the value label is named `nome`.
    QLabel* adicionarColuna(const QString& rotulo, const QString& valor, QRgb cor,
                            const QString& nome);

  private:
    QHBoxLayout* _cabecalho;
    QHBoxLayout* _colunas;
};

}  // namespace lumetra
