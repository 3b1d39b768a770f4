#pragma once

#include <QScrollArea>

namespace lumetra {

class IndicadorProgresso;
class CaixaArredondada;

// Scrolling page with pull-to-refresh for a desktop: dragging the page down past its top with the
// mouse, or turning the wheel up past the top, asks for a refresh; `solicitarAtualizacao` does
// the same (F5). While the refresh runs a gold spinner on the surface colour shows at the top.
class AreaAtualizavel : public QScrollArea {
    Q_OBJECT
  public:
    static constexpr int kDistanciaArrasto = 72;       // pixels dragged past the top
    static constexpr int kGiroRodaPassandoTopo = 240;  // wheel units (two notches) past the top

    explicit AreaAtualizavel(QWidget* parent = nullptr);

    void solicitarAtualizacao();
    // Called by the owner when the refresh it started has completed.
    void definirAtualizando(bool atualizando);
    bool atualizando() const { return _atualizando; }

  signals:
    void atualizacaoSolicitada();

  protected:
    void wheelEvent(QWheelEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    bool viewportEvent(QEvent* e) override;

  private:
    void posicionarIndicador();

    CaixaArredondada* _fundoIndicador;
    IndicadorProgresso* _indicador;
    bool _atualizando = false;
    int _giroAcumulado = 0;
    int _inicioArrastoY = -1;
};

}  // namespace lumetra
