#pragma once

#include <QWidget>

class QStackedLayout;

namespace lumetra {

class EstadoCarteira;
class TelaPrincipal;

// Root of the application: holds the home screen and the pages opened over it (full-page
// navigation). The host places it in its window.
class MyApp : public QWidget {
    Q_OBJECT
  public:
    explicit MyApp(QWidget* parent = nullptr);

    TelaPrincipal* telaPrincipal() const { return _telaPrincipal; }
    EstadoCarteira* estadoCarteira() const { return _estado; }

    // Opens the detail screen of `simbolo` over the current page.
    void abrirDetalhe(const QString& simbolo);

    // Shows `pagina` over everything else; the root takes ownership. When the page is closed
    // (`fecharPagina`) the page below shows again.
    void abrirPagina(QWidget* pagina);
    // Closes the topmost page (never the home screen).
    void fecharPagina();
    int paginasAbertas() const;

  signals:
    // The user closed `pagina` (it is deleted right after).
    void paginaFechada(QWidget* pagina);

  private:
    QStackedLayout* _pilha;
    EstadoCarteira* _estado;
    TelaPrincipal* _telaPrincipal;
};

}  // namespace lumetra
