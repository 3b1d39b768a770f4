#pragma once

#include "portfolio/ativo_carteira.h"
#include "portfolio/valores_posicao.h"
#include "ui/caixa_arredondada.h"

class QLabel;
class QMenu;
class QPushButton;

namespace lumetra {

// What the card's "Mais" menu asks for.
enum class AcaoPosicao { ComprarMais, EventoSocietario, Dividendo, Lancamentos };

class BarraProgresso;
class Etiqueta;

// The card of one open position: ticker and status, "Mais" (a second buy, a corporate event, the
// position's fills) and "Encerrar", average cost and quantity held with the result, the bar from
// stop to target, the three prices, and at target or stop a full-width call to close. A click
// anywhere outside its buttons asks for the share's detail screen. New prices update the card in
// place (`definirValores`).
class CardPosicao : public CaixaArredondada {
    Q_OBJECT
  public:
    CardPosicao(const AtivoCarteira& ativo, const ValoresPosicao& valores,
                QWidget* parent = nullptr);

    // Shows the values derived from new prices of the same position.
    void definirValores(const ValoresPosicao& valores);

  signals:
    // "Encerrar" or the call to close at target or stop.
    void encerramentoSolicitado();
    void detalheSolicitado();
    void acaoSolicitada(AcaoPosicao acao);

  public:
    QMenu* menuPosicao() const { return _menu; }

  private:
    QPushButton* botaoAcao(const QString& texto, QRgb fundo, QRgb corTexto);

    QString _moeda;
    QMenu* _menu;
    Etiqueta* _status;
    QLabel* _resultado;
    BarraProgresso* _barra;
    QLabel* _atual;
    QPushButton* _encerrarNoAlvo = nullptr;
    QPushButton* _encerrarNoStop = nullptr;
};

}  // namespace lumetra
