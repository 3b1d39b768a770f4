#pragma once

#include <QHash>
#include <QList>
#include <QWidget>

#include "portfolio/operacao_historico.h"
#include "shell/carteira/menu_diario.h"

namespace lumetra {

// The history side of the portfolio tab: the empty card, or the performance summary (hit rate,
// in plan, off plan, with the journal menu and "Compartilhar"), the results chart from two trades
// on, and one card per closed trade, most recent first (past a screenful, over the next turns of
// the event loop).
class ConteudoHistorico : public QWidget {
    Q_OBJECT
  public:
    ConteudoHistorico(const QList<OperacaoHistorico>& historico,
                      const QHash<QString, double>& cotacoes, QWidget* parent = nullptr);

  signals:
    void exclusaoSolicitada(int indice);
    void compartilharSolicitado();
    void acaoDiarioSolicitada(AcaoDiario acao);
};

}  // namespace lumetra
