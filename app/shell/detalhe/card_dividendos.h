#pragma once

#include "shell/detalhe/cards_analise.h"

class QLabel;

namespace lumetra {

class CalculadoraDividendosBox;
struct ResumoDividendos;

// "DIVIDENDOS E PROVENTOS": whether the share pays and, when it does, how often, the latest
// payment and the simulator. A new summary updates the card in place, so the quantity typed in
// the simulator stays.
class CardDividendos : public CardDetalhe {
    Q_OBJECT
  public:
    explicit CardDividendos(QWidget* parent = nullptr);
    void mostrar(const ResumoDividendos& resumo, const QString& moeda);

    CalculadoraDividendosBox* calculadora() const { return _calculadora; }

  private:
    QLabel* _paga;
    QWidget* _detalhes;
    QLabel* _periodicidade;
    QLabel* _ultimo;
    CalculadoraDividendosBox* _calculadora = nullptr;
};

}  // namespace lumetra
