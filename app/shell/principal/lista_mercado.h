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

// The scrolling content of one market page: the header (shares tracked, time stamp, the running
// scan's progress, a warning, the signal's record on this market), the eligible cards and the
// watch cards. `mostrar` brings it in line with the state in place: a card whose item is unchanged
// stays as it is, a new item gets its card where the list puts it, and the cards of items gone
// leave; so a scan that adds one share to a long list builds one card, not the whole page.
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

    explicit ListaMercado(FabricaCard fabrica, QWidget* parent = nullptr);

    void mostrar(const MercadoVarredura& mercado, const Cabecalho& cabecalho);

    // The cards as shown, eligible first, top to bottom.
    QList<CardAcao*> cards() const;

  private:
    struct Secao {
        bool apta;
        QString textoVazio;
        QLabel* titulo = nullptr;
        QString formatoTitulo;
        QWidget* caixa = nullptr;
        QVBoxLayout* layout = nullptr;
        QWidget* vazia = nullptr;
        std::vector<std::pair<ItemVarredura, CardAcao*>> cards;
    };

    void construirSecao(Secao& secao, QVBoxLayout* l);
    void mostrarCabecalho(const MercadoVarredura& mercado, const Cabecalho& cabecalho);
    void sincronizar(Secao& secao, const std::vector<ItemVarredura>& itens);

    FabricaCard _fabrica;
    QVBoxLayout* _layout;
    QWidget* _cabecalho = nullptr;
    QStringList _chaveCabecalho;  // what the header shows
    Secao _aptas;
    Secao _observacao;
};

}  // namespace lumetra
