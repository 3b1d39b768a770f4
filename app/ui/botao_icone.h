#pragma once

#include <QToolButton>

#include "ui/icones.h"

namespace lumetra {

class IndicadorProgresso;

// Round icon button of the header bars (48 × 48, icon 24) with a tooltip; while `carregando` it
// is disabled and shows a spinner of the icon's colour in place of the icon.
class BotaoIcone : public QToolButton {
    Q_OBJECT
  public:
    BotaoIcone(icones::Icone icone, QRgb cor, const QString& dica, QWidget* parent = nullptr);

    void definirIcone(icones::Icone icone, QRgb cor);
    void definirCarregando(bool carregando);
    bool carregando() const { return _carregando; }

  protected:
    void resizeEvent(QResizeEvent*) override;

  private:
    IndicadorProgresso* _indicador;
    bool _carregando = false;
};

}  // namespace lumetra
