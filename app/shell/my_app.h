#pragma once

#include <QWidget>

namespace lumetra {

class AlertasSegundoPlano;
class EstadoCarteira;
class EstadoVarredura;
class PilhaPaginas;
class TelaPrincipal;

// Root of the application: holds the home screen and the pages opened over it (full-page
// navigation). The host places it in its window.
class MyApp : public QWidget {
    Q_OBJECT
  public:
    // `emEtapas`: the home screen is built a part at each turn of the event loop (the program's
    // start); until `construido` the property "emConstrucao" tells the host to wait before showing.
    explicit MyApp(QWidget* parent = nullptr, bool emEtapas = false);

    TelaPrincipal* telaPrincipal() const { return _telaPrincipal; }
    EstadoCarteira* estadoCarteira() const { return _estado; }
    AlertasSegundoPlano* segundoPlano() const { return _segundoPlano; }

    // Started at log-in (`--minimizado`): with the background alerts on and a tray, the window
    // stays hidden and the program waits in the tray. Tells the host through the property
    // "iniciarNaBandeja".
    void definirIniciarMinimizado(bool minimizado);

    // Opens the detail screen of `simbolo` over the current page.
    void abrirDetalhe(const QString& simbolo);

    // Shows `pagina` over everything else; the root takes ownership. When the page is closed
    // (`fecharPagina`) the page below shows again.
    void abrirPagina(QWidget* pagina);
    // Closes the topmost page (never the home screen).
    void fecharPagina();
    int paginasAbertas() const;

  signals:
    // Built step by step: the home screen is whole.
    void construido();
    // The user closed `pagina` (it is deleted right after).
    void paginaFechada(QWidget* pagina);

  protected:
    void showEvent(QShowEvent* e) override;

  private:
    PilhaPaginas* _pilha;
    EstadoCarteira* _estado;
    EstadoVarredura* _varredura;
    TelaPrincipal* _telaPrincipal;
    AlertasSegundoPlano* _segundoPlano;
};

}  // namespace lumetra
