#pragma once

#include <QList>
#include <QStringList>

#include "ui/caixa_arredondada.h"

class QLabel;

namespace lumetra {

// A switch of equal segments in one rounded box: the chosen segment is gold with black text, the
// others transparent with grey text. Clicking a segment chooses it.
class SeletorSegmentado : public CaixaArredondada {
    Q_OBJECT
  public:
    explicit SeletorSegmentado(int segmentos, QWidget* parent = nullptr);

    void definirTexto(int indice, const QString& texto);
    QString texto(int indice) const;
    void definirAtual(int indice);
    int atual() const { return _atual; }
    // The clickable box of segment `indice` (object name "segmento<indice>").
    CaixaArredondada* segmento(int indice) const { return _segmentos[indice].caixa; }

  signals:
    void atualMudou(int indice);

  private:
    struct Segmento {
        CaixaArredondada* caixa;
        QLabel* rotulo;
    };
    void atualizarCores();

    QList<Segmento> _segmentos;
    int _atual = 0;
};

}  // namespace lumetra
