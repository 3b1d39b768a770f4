#pragma once

#include <QHash>
#include <QList>
#include <QWidget>

class QLabel;

#include "portfolio/ativo_carteira.h"
#include "shell/carteira/card_posicao.h"
#include "shell/carteira/menu_diario.h"

namespace lumetra {

class CardPosicao;
class IndicadorProgresso;

// The open-positions side of the portfolio tab: the add button, then either the empty card or
// the summary of the whole portfolio (with its refresh spinner and "Compartilhar") and one card
// per position, in list order (past a screenful, over the next turns of the event loop). Built
// from the values it is given; new prices of the same list update it in place, any other change
// builds a new one.
class ConteudoEmAberto : public QWidget {
    Q_OBJECT
  public:
    ConteudoEmAberto(const QList<AtivoCarteira>& carteira, const QHash<QString, double>& cotacoes,
                     bool carregandoCotacoes, QWidget* parent = nullptr);

    // The spinner beside the summary heading follows the price refresh.
    void definirCarregandoCotacoes(bool carregando);
    // Shows new prices when `carteira` is the list it was built from; false otherwise (nothing
    // changed then).
    bool atualizarCotacoes(const QList<AtivoCarteira>& carteira,
                           const QHash<QString, double>& cotacoes);

  signals:
    void adicionarSolicitado();
    void compartilharSolicitado();
    void acaoDiarioSolicitada(AcaoDiario acao);
    void encerramentoSolicitado(int indice);
    void acaoPosicaoSolicitada(int indice, AcaoPosicao acao);
    void detalheSolicitado(const QString& ticker);

  private:
    BotaoMenuDiario* criarMenuDiario();
    void mostrarResumo(const QHash<QString, double>& cotacoes);

    QList<AtivoCarteira> _carteira;
    QHash<QString, double> _cotacoes;
    // The cards built so far, in list order (a long list is built over several turns).
    QList<CardPosicao*> _cards;
    IndicadorProgresso* _indicador = nullptr;
    QLabel* _investido = nullptr;
    QLabel* _saldo = nullptr;
    QLabel* _resultado = nullptr;
};

}  // namespace lumetra
