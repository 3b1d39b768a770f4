#pragma once

#include <QList>
#include <QWidget>

#include "scan/busca_empresas.h"

namespace lumetra {

// Content of the company picker sheet: title with the search text, a hint, and one row per
// result (market tag, symbol, name • exchange, chevron). Choosing a row emits `escolhido`.
class SeletorEmpresas : public QWidget {
    Q_OBJECT
  public:
    SeletorEmpresas(const QString& termo, const QList<ResultadoEmpresa>& resultados,
                    QWidget* parent = nullptr);

  signals:
    void escolhido(const QString& simbolo);
};

}  // namespace lumetra
