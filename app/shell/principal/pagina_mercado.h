#pragma once

#include <QWidget>

#include "shell/principal/lista_mercado.h"

class QLabel;

namespace lumetra {

class AreaAtualizavel;
class PilhaPaginas;

// One market tab page. It shows one of four views: the invitation to read the legal disclaimer,
// the first loading, the scan error, or the scrolling lists (with pull-to-refresh).
class PaginaMercado : public QWidget {
    Q_OBJECT
  public:
    enum class Vista { Convite, Carregando, Erro, Lista };

    // `fabrica` makes the cards of the lists; `fila`, shared by the pages, builds them in slices.
    PaginaMercado(ListaMercado::FabricaCard fabrica, FilaLotes* fila, QWidget* parent = nullptr);

    void mostrarConvite();
    void mostrarCarregando();
    // `oferecerLocal`: the scan service could not be reached; offer this computer's scan.
    void mostrarErro(const QString& mensagem, bool oferecerLocal = false);
    // Shows the lists, as `lista()` holds them.
    void mostrarLista();

    Vista vista() const { return _vista; }
    // The lists' view, built when first asked for: a page that first shows the invitation does
    // not build it before the first frame.
    AreaAtualizavel* area();
    ListaMercado* lista();
    // The pull-to-refresh spinner; nothing to do while the lists were never built.
    void definirAtualizando(bool atualizando);
    // The views not shown, readied while the window waits (see PilhaPaginas).
    void prepararVistas();

  signals:
    void lerAvisoLegal();
    void tentarNovamente();
    void calcularNesteComputador();
    // A pull-to-refresh on the lists.
    void atualizacaoSolicitada();

  private:
    void construirVistasRaras();
    void construirVistaLista();

    PilhaPaginas* _pilha;
    QWidget* _convite;
    QWidget* _carregando = nullptr;
    QWidget* _erro = nullptr;
    QLabel* _textoErro = nullptr;
    QWidget* _botaoLocal = nullptr;
    ListaMercado::FabricaCard _fabrica;
    FilaLotes* _fila;
    AreaAtualizavel* _area = nullptr;
    ListaMercado* _lista = nullptr;
    Vista _vista = Vista::Convite;
};

}  // namespace lumetra
