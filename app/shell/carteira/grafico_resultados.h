#pragma once

#include <QList>
#include <QWidget>

#include "portfolio/geometria_resultados.h"
#include "portfolio/operacao_historico.h"

namespace lumetra {

class AreaResultados;

// The results chart under the history summary: "RESULTADO ACUMULADO" over the cumulative realised
// result of the closed trades by closing date (green above zero, red below), with the zero line,
// the first and last dates and the final value. Paints the geometry computed by
// calcularGeometriaResultados; the caller hides it with fewer than two trades.
class GraficoResultados : public QWidget {
    Q_OBJECT
  public:
    explicit GraficoResultados(const QList<OperacaoHistorico>& historico,
                               QWidget* parent = nullptr);

    // What is painted at the present size.
    GeometriaResultados geometria() const;

  private:
    AreaResultados* _area;
};

}  // namespace lumetra
