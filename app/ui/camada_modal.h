#pragma once

#include <QDialog>
#include <QPixmap>

namespace lumetra {

class CaixaArredondada;

// The one modal layer of the application, under every dialog and sheet: it covers its window,
// follows the window's moves and resizes, shows the window below dimmed and holds one panel on
// the surface colour that the subclass places. Being a window-modal dialog, no key (F5, Tab, a
// shortcut) reaches the screen below while it is open. Esc and clicks outside the panel cancel it,
// unless the layer must be answered (`definirFechavelPorFora(false)`).
class CamadaModal : public QDialog {
    Q_OBJECT
  public:
    explicit CamadaModal(QWidget* janela);

    CaixaArredondada* painel() const { return _painel; }
    // Takes the picture of the window below and lays the panel out now, so that opening the layer
    // at a later turn of the event loop only shows and paints it.
    void prepararAbertura();
    void definirFechavelPorFora(bool fechavel) { _fechavelPorFora = fechavel; }

    void reject() override;
    void done(int resultado) override;

  protected:
    // Where the panel goes inside `area` (the whole layer).
    virtual QRect geometriaPainel(const QRect& area) const = 0;
    // Places the panel again (content or size changed).
    void posicionar();

    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* e) override;
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* alvo, QEvent* evento) override;

  private:
    void recortarFundo();

    CaixaArredondada* _painel;
    // The window below as it was when the layer opened: an opaque layer that paints it needs no
    // compositing window manager for the see-through look. Once the whole layer is painted (and
    // kept in its own backing store), only the part under the panel, whose controls repaint, is
    // kept; `_areaFundo` is where it lies in the layer.
    QPixmap _fundo;
    QRect _areaFundo;
    bool _fundoPreparado = false;
    bool _recortePendente = false;
    bool _fechavelPorFora = true;
};

}  // namespace lumetra
