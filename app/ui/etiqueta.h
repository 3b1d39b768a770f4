#pragma once

#include <QRgb>

#include "ui/caixa_arredondada.h"

class QLabel;

namespace lumetra {

// A short text on a rounded tinted box: tab badges, card labels, market tags.
class Etiqueta : public CaixaArredondada {
    Q_OBJECT
  public:
    struct Estilo {
        int tamanhoPx = 10;
        int peso = 900;
        double espacamento = 0.0;
        QRgb corTexto = 0xFF000000;
        QColor fundo;
        double raio = 10;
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
