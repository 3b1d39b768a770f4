#pragma once

#include <QWidget>

#include "shell/principal/lista_mercado.h"

class QLabel;
class QStackedLayout;

namespace lumetra {

class AreaAtualizavel;

// One market tab page. It shows one of four views: the invitation to read the legal disclaimer,
// the first loading, the scan error, or the scrolling lists (with pull-to-refresh). Each view is
// built the first time it is asked for: at start only the invitation exists.
class PaginaMercado : public QWidget {
    Q_OBJECT
  public:
    enum class Vista { Convite, Carregando, Erro, Lista };

    // `fabrica` makes the cards of the lists.
    explicit PaginaMercado(ListaMercado::FabricaCard fabrica, QWidget* parent = nullptr);

    void mostrarConvite();
    void mostrarCarregando();
    // `oferecerLocal`: the scan service could not be reached; offer this computer's scan.
    void mostrarErro(const QString& mensagem, bool oferecerLocal = false);
    // Shows the lists, as `lista()` holds them.
    void mostrarLista();

    Vista vista() const { return _vista; }
    // The lists' view and the lists, built on first use.
    AreaAtualizavel* area();
    ListaMercado* lista();
    // The pull-to-refresh spinner, where the lists' view exists.
    void definirAtualizando(bool atualizando);

  signals:
    void lerAvisoLegal();
    void tentarNovamente();
    void calcularNesteComputador();
    // Pull-to-refresh on the lists.
    void atualizacaoSolicitada();

  private:
    void exibirVista();
    QWidget* construirConvite();
    QWidget* construirCarregando();
    QWidget* construirErro();

    ListaMercado::FabricaCard _fabrica;
    QStackedLayout* _pilha;
    QWidget* _convite = nullptr;
    QWidget* _carregando = nullptr;
    QWidget* _erro = nullptr;
    QLabel* _textoErro = nullptr;
    QWidget* _botaoLocal = nullptr;
    AreaAtualizavel* _area = nullptr;
    ListaMercado* _lista = nullptr;
    Vista _vista = Vista::Convite;
    QString _mensagemErro;
    bool _oferecerLocal = false;
};

}  // namespace lumetra
