#pragma once

#include "ui/caixa_arredondada.h"

class QLabel;

namespace lumetra {

class LinhaEdicao;

// Dividend simulator: the quantity of shares typed by the user times the sum paid per share in
// the last twelve months. The quantity (100 at first) stays when the card gives a new sum.
class CalculadoraDividendosBox : public CaixaArredondada {
    Q_OBJECT
  public:
    CalculadoraDividendosBox(const QString& moeda, double somaPorAcao12m,
                             QWidget* parent = nullptr);

    void definirSoma(const QString& moeda, double somaPorAcao12m);

    double _quantidade() const { return _qtd; }
    LinhaEdicao* _quantidadeController() const { return _campo; }

  private:
    void redesenhar();

    QString _moeda;
    double _somaPorAcao12m;
    double _qtd;
    LinhaEdicao* _campo;
    QLabel* _total;
    QLabel* _porAcao;
};

}  // namespace lumetra
