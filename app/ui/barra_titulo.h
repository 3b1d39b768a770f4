#pragma once

#include <QWidget>

class QHBoxLayout;

namespace lumetra {

// Flat header bar of every screen: window background, no shadow, a centred title, optional
// leading control and trailing action buttons.
class BarraTitulo : public QWidget {
    Q_OBJECT
  public:
    static constexpr int kAltura = 56;

    explicit BarraTitulo(QWidget* titulo, QWidget* parent = nullptr);

    void definirInicio(QWidget* controle);
    void adicionarAcao(QWidget* acao);

  protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;
    void showEvent(QShowEvent*) override;

  private:
    void posicionarTitulo();

    QWidget* _titulo;
    QWidget* _inicio = nullptr;
    QHBoxLayout* _acoes;
};

}  // namespace lumetra
