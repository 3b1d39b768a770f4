#pragma once

#include <QList>
#include <QWidget>

#include "ui/caixa_arredondada.h"
#include "ui/icones.h"

class QLabel;

namespace lumetra {

struct ResultadoAnalise;

// One indicator of the fundamental grid: a small gold icon and the label (cut with an ellipsis
// when too long) on the first row, the value in white bold below.
class MiniCardIndicador : public CaixaArredondada {
    Q_OBJECT
  public:
    MiniCardIndicador(const QString& rotulo, const QString& valor, icones::Icone icone,
                      QWidget* parent = nullptr);

    QString rotulo() const;
    QString valor() const;
    void definirValor(const QString& valor);

  private:
    QLabel* _rotulo;
    QLabel* _valor;
};

MiniCardIndicador* _miniCardIndicador(const QString& rotulo, const QString& valor,
                                      icones::Icone icone, QWidget* parent);

// The four indicator cards of a market in two columns: market value, P/E, P/B and dividend yield
// for a B3 share; PEG, return on equity, free cash flow and the exchange for a US share.
class GradeIndicadores : public QWidget {
    Q_OBJECT
  public:
    explicit GradeIndicadores(bool isB3, QWidget* parent = nullptr);
    void mostrar(const ResultadoAnalise& analise);

    const QList<MiniCardIndicador*>& cards() const { return _cards; }

  private:
    bool _isB3;
    QList<MiniCardIndicador*> _cards;
};

}  // namespace lumetra
