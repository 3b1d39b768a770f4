#pragma once

#include <optional>
#include <vector>

#include "analysis/historico_sinal.h"
#include "shell/detalhe/cards_analise.h"

class QLabel;

namespace lumetra {

// The compounded result of the replayed trades, from 1 before the first: one line, green above
// 1 and red below, with the line at 1.
class CurvaHistoricoSinal : public QWidget {
    Q_OBJECT
  public:
    explicit CurvaHistoricoSinal(QWidget* parent = nullptr);
    void definir(std::vector<double> curva);
    const std::vector<double>& curva() const { return _curva; }

  protected:
    void paintEvent(QPaintEvent* evento) override;

  private:
    std::vector<double> _curva;
};

// "Histórico do sinal (2 anos)": how the buy signal did on this share over the daily series of
// the analysis (hit rate, trades, mean and compounded result beside buy-and-hold, the largest
// fall), the compounded curve, the last five trades and the warning that the results are
// simulated. Without a filled trade only "Nenhum sinal executado nos últimos 2 anos."
class CardHistoricoSinal : public CardDetalhe {
    Q_OBJECT
  public:
    explicit CardHistoricoSinal(QWidget* parent = nullptr);
    // Hidden when there is no replay.
    void mostrar(const std::optional<HistoricoSinal>& historico, const QString& moeda);

  private:
    QLabel* _vazio;
    QWidget* _conteudo;
    QLabel* _acerto;
    QLabel* _medio;
    QLabel* _composto;
    QLabel* _comprarEManter;
    QLabel* _queda;
    CurvaHistoricoSinal* _curva;
    // The last trades' rows, made once: a new analysis only sets their texts.
    std::vector<std::vector<QLabel*>> _linhasUltimas;
};

}  // namespace lumetra
