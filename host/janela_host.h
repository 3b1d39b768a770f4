#pragma once

#include <QRect>
#include <QWidget>
#include <memory>

#include "platform/produto.h"

namespace lumetra::host {

inline constexpr const char* kTituloJanela = kNomeProduto;
// Origin of the window and size of its client area, in logical pixels.
inline constexpr QRect kGeometriaInicial{10, 10, 1280, 720};

// The one top-level window of the program. Its own background is the theme's window colour, so
// nothing light shows before the application has painted; it is shown only once its first frame
// has been drawn.
class JanelaHost : public QWidget {
    Q_OBJECT
  public:
    JanelaHost();

    // Creates the native window, still hidden. False when the platform could not make it.
    bool criarJanelaNativa();

    // Places `conteudo` (the application's root) over the whole client area.
    void colocarConteudo(std::unique_ptr<QWidget> conteudo);
    QWidget* conteudo() const { return _conteudo; }

    // Shows the window fully transparent and makes it opaque after its first frame. Content that
    // is still being built (property "emConstrucao", signal construido()) is waited for first.
    void mostrarAposPrimeiroQuadro();
    bool visivelAoUsuario() const { return _visivelAoUsuario; }

  signals:
    // The first frame is drawn and the window can be seen.
    void mostrada();
    // The user (or the system) closed the window.
    void fechada();

  protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;
    void closeEvent(QCloseEvent* evento) override;

  private slots:
    void mostrarConstruido();

  private:
    void revelarSeDesenhada();

    QWidget* _conteudo = nullptr;
    bool _aguardandoPrimeiroQuadro = false;
    bool _visivelAoUsuario = false;
};

}  // namespace lumetra::host
