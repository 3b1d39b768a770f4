#pragma once

#include <qcoro/qcorotask.h>

#include <QWidget>

#include "shell/carteira/card_posicao.h"

class QVBoxLayout;

namespace lumetra {

class AreaAtualizavel;
class ConteudoEmAberto;
class ConteudoHistorico;
class EstadoCarteira;
class OperacoesDiario;
class SeletorSegmentado;

// The CARTEIRA tab: the switch between the open positions and the closed trades, each with its
// count, and the chosen side below it, in one list that a pull refreshes (prices only; never the
// alert pop-up). It shows the journal's state object and follows its signals; the closed trades
// are deleted, positions added and the journal shared from here. Closing a position and opening
// the detail screen are asked of the main screen.
class AbaCarteira : public QWidget {
    Q_OBJECT
  public:
    explicit AbaCarteira(EstadoCarteira* estado, QWidget* parent = nullptr);

    bool mostrarHistorico() const { return _mostrarHistorico; }
    void definirMostrarHistorico(bool historico);
    // The third side: the monthly tax of the ledger's B3 sales.
    bool mostrarImposto() const { return _mostrarImposto; }
    void definirMostrarImposto();
    AreaAtualizavel* area() const { return _area; }
    // Export, backup and restore of the journal (its menu sits in the summary headers).
    OperacoesDiario* operacoesDiario() const { return _operacoesDiario; }

    // Operations of the tab's controls (tests may await them).
    QCoro::Task<> _adicionarAtivo();
    QCoro::Task<> _excluirOperacao(int indice);
    // Shares the side that is shown.
    void _compartilharCarteira();

  signals:
    void encerramentoSolicitado(int indice);
    void detalheSolicitado(const QString& ticker);

  protected:
    void showEvent(QShowEvent* e) override;

  private:
    void executarAcaoDiario(int acao);
    // "Comprar mais", "Evento societário" and "Lançamentos" of the position at `indice`.
    void executarAcaoPosicao(int indice, AcaoPosicao acao);
    // Builds the chosen side again from the state (later while the tab is hidden).
    void atualizar();
    // New prices: the open side's cards change in place when the list is the one they show.
    void aoMudaremCotacoes();
    ConteudoEmAberto* _construirConteudoEmAberto();
    ConteudoHistorico* _construirConteudoHistorico();
    QCoro::Task<> _atualizarCotacoes();

    EstadoCarteira* _estado;
    bool _mostrarHistorico = false;
    bool _mostrarImposto = false;
    bool _desatualizada = true;
    bool _excluindo = false;

    AreaAtualizavel* _area;
    QVBoxLayout* _coluna;
    SeletorSegmentado* _seletor;
    QWidget* _conteudo = nullptr;
    OperacoesDiario* _operacoesDiario;
};

}  // namespace lumetra
