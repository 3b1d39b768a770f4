#pragma once

#include <QHash>
#include <QList>
#include <QWidget>

#include "portfolio/ativo_carteira.h"

namespace lumetra {

class IndicadorProgresso;

// The open-positions side of the portfolio tab: the add button, then either the empty card or
// the summary of the whole portfolio (with its refresh spinner and "Compartilhar") and one card
// per position, in list order. Built from the values it is given; the tab builds a new one when
// they change.
class ConteudoEmAberto : public QWidget {
    Q_OBJECT
  public:
    ConteudoEmAberto(const QList<AtivoCarteira>& carteira, const QHash<QString, double>& cotacoes,
                     bool carregandoCotacoes, QWidget* parent = nullptr);

    // The spinner beside the summary heading follows the price refresh.
    void definirCarregandoCotacoes(bool carregando);

  signals:
    void adicionarSolicitado();
    void compartilharSolicitado();
    void encerramentoSolicitado(int indice);
    void detalheSolicitado(const QString& ticker);

  private:
    IndicadorProgresso* _indicador = nullptr;
};

}  // namespace lumetra
