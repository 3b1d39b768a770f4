#pragma once

#include <QStringList>
#include <QWidget>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "scan/resposta_varredura.h"

class QLabel;
class QVBoxLayout;

namespace lumetra {

class CardAcao;
class FilaLotes;

// The scrolling content of one market page: the header (shares tracked, time stamp, the running
// scan's progress, a warning, the signal's record on this market), the eligible cards and the
// watch cards. `mostrar` brings it in line with the state in place: a card whose item is unchanged
// stays as it is, a new item gets its card where the list puts it, and the cards of items gone
// leave; so a scan that adds one share to a long list builds one card, not the whole page.
// With a `FilaLotes`, a list on the screen builds at once the cards that a window can show and the
// rest a slice at each turn of the event loop; a hidden list builds all of them so.
class ListaMercado : public QWidget {
    Q_OBJECT
  public:
    // Makes the card of one item (the screen wires its click).
    using FabricaCard = std::function<CardAcao*(bool apta, const ItemVarredura& item)>;

    struct Cabecalho {
        QString atualizadoEm;                          // empty: no clock
        std::optional<std::pair<int, int>> andamento;  // a running scan: done, in all
        QString aviso;                                 // a dropped scan; empty otherwise
    };

    explicit ListaMercado(FabricaCard fabrica, FilaLotes* fila = nullptr,
                          QWidget* parent = nullptr);

    void mostrar(const MercadoVarredura& mercado, const Cabecalho& cabecalho);

    // The cards as shown, eligible first, top to bottom (those built so far).
    QList<CardAcao*> cards() const;
    // Every item has its card.
    bool completa() const { return _pendentes == 0; }

  protected:
    void showEvent(QShowEvent* e) override;

  private:
    struct Secao {
        bool apta;
        QString textoVazio;
        QLabel* titulo = nullptr;
        QString formatoTitulo;
        QWidget* caixa = nullptr;
        QVBoxLayout* layout = nullptr;
        QWidget* vazia = nullptr;
        // In list order; no card yet for an item still to be built.
        std::vector<std::pair<ItemVarredura, CardAcao*>> cards;
    };

    void construirSecao(Secao& secao, QVBoxLayout* l);
    void mostrarCabecalho(const MercadoVarredura& mercado, const Cabecalho& cabecalho);
    void sincronizar(Secao& secao, const std::vector<ItemVarredura>& itens);
    void construirTelaCheia();
    bool construirLote();
    void agendarPendentes();
    // The card of `item`, placed at `posicao` in its section.
    CardAcao* construirCard(Secao& secao, const ItemVarredura& item, int posicao);

    FabricaCard _fabrica;
    FilaLotes* _fila;
    int _pendentes = 0;
    QVBoxLayout* _layout;
    QWidget* _cabecalho = nullptr;
    QStringList _chaveCabecalho;  // what the header shows
    Secao _aptas;
    Secao _observacao;
};

}  // namespace lumetra
