#pragma once

#include "ui/caixa_arredondada.h"

class QLabel;
class QVBoxLayout;

namespace lumetra {

class Etiqueta;
struct ResultadoAnalise;

// Dark card of the detail screen: surface colour, rounded corners, a one-pixel border and inner
// margins of 16; the blocks lay out their content in `coluna()`.
class CardDetalhe : public CaixaArredondada {
    Q_OBJECT
  public:
    explicit CardDetalhe(QWidget* parent = nullptr);

    QVBoxLayout* coluna() const { return _coluna; }

  private:
    QVBoxLayout* _coluna;
};

// A row of a card's column: a label on the left and its value on the right (returned, empty,
// named `nome`).
QLabel* linhaRotuloValor(QVBoxLayout* coluna, const QString& rotulo, const char* nome,
                         QWidget* parent);

// Market badge and, once the signal was computed, the current price; the company name and its
// sector below.
class CardCabecalho : public CardDetalhe {
    Q_OBJECT
  public:
    explicit CardCabecalho(QWidget* parent = nullptr);
    void mostrar(const ResultadoAnalise& analise);

  private:
    Etiqueta* _mercado;
    QLabel* _preco;
    QLabel* _nome;
    QLabel* _setor;
};

// "TENDÊNCIA ATUAL" with the trend's arrow and label in the trend's colour.
class CardTendencia : public CardDetalhe {
    Q_OBJECT
  public:
    explicit CardTendencia(QWidget* parent = nullptr);
    void mostrar(const ResultadoAnalise& analise);

  private:
    QLabel* _icone;
    QLabel* _texto;
};

// The fundamental verdict sentence in its colour, under the market's label.
class CardConclusao : public CardDetalhe {
    Q_OBJECT
  public:
    explicit CardConclusao(QWidget* parent = nullptr);
    void mostrar(const ResultadoAnalise& analise);

  private:
    QLabel* _rotulo;
    QLabel* _texto;
};

}  // namespace lumetra
