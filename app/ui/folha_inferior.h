#pragma once

#include <QWidget>

class QVBoxLayout;

namespace lumetra {

class CaixaArredondada;

// Modal sheet that rises from the bottom of the window over a dimmed backdrop. It is as tall as
// its content within `kFracaoMaxima` of the window height; the content scrolls beyond that.
// Clicking the backdrop or pressing Esc closes it.
class FolhaInferior : public QWidget {
    Q_OBJECT
  public:
    static constexpr double kFracaoMaxima = 0.7;

    // Opens a sheet over the window of `origem` showing `conteudo` (the sheet takes it).
    static FolhaInferior* abrir(QWidget* origem, QWidget* conteudo);

    QWidget* conteudo() const { return _conteudo; }

  public slots:
    void fechar();

  signals:
    void fechada();

  protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* alvo, QEvent* evento) override;

  private:
    FolhaInferior(QWidget* janela, QWidget* conteudo);
    void posicionar();

    CaixaArredondada* _painel;
    QWidget* _conteudo;
    bool _fechando = false;
};

}  // namespace lumetra
