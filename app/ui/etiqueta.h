#pragma once

#include "ui/caixa_arredondada.h"
#include "ui/estilos.h"

class QLabel;

namespace lumetra {

// A short text on a rounded tinted box: tab badges, card labels, market tags.
class Etiqueta : public CaixaArredondada {
    Q_OBJECT
  public:
    struct Estilo {
        estilos::Texto texto = estilos::kBadge;
        QColor fundo;
        double raio = estilos::raio::kBadge;
        int margemH = 6;
        int margemV = 2;
    };

    Etiqueta(const QString& texto, const Estilo& estilo, QWidget* parent = nullptr);

    void definirTexto(const QString& texto);
    QString texto() const;
    void definirEstilo(const Estilo& estilo);

  private:
    QLabel* _rotulo;
};

}  // namespace lumetra
