#pragma once

#include <qcoro/qcorotask.h>

#include <QDate>
#include <QList>
#include <QWidget>
#include <functional>
#include <optional>

#include "portfolio/ajustes_imposto.h"
#include "portfolio/lancamento.h"
#include "tax/cotacoes_ptax.h"

class QComboBox;
class QVBoxLayout;

namespace lumetra {

// The "Imposto" side of the CARTEIRA tab: the monthly tax on B3 sales of the chosen year worked
// out from the ledger (warnings first, the current month against the exemption, the DARFs, the
// twelve months, the exempt income and the holdings on 31 December), the annual tax on US shares
// (its dollar rates fetched in the background when missing), the settings the working out takes
// (ticker classes, opening losses; saved in the journal) and the year as a CSV file.
class ConteudoImposto : public QWidget {
    Q_OBJECT
  public:
    ConteudoImposto(const QList<Lancamento>& lancamentos, const QDate& hoje,
                    QWidget* parent = nullptr);

    int ano() const { return _ano; }
    void definirAno(int ano);
    // Tests answer the save dialog: nullopt is a cancelled dialog.
    using Escolha = std::function<std::optional<QString>(const QString& sugestao)>;
    void definirEscolha(Escolha escolha) { _escolha = std::move(escolha); }

    // Reads the settings from the store and shows the year again.
    QCoro::Task<> carregarAjustes();
    QCoro::Task<> salvarCsv();
    QCoro::Task<> definirClasse(QString ticker, std::optional<ClasseAtivo> classe);
    QCoro::Task<> salvarPrejuizos();
    // The dollar's rates the year's US lines need: the cache, else the central bank; the page is
    // built again when they come.
    QCoro::Task<> buscarCotacoes();
    bool buscandoCotacoes() const { return _buscandoCotacoes; }

  signals:
    // The page was built again (the settings read or changed, another year).
    void atualizado();

  private:
    void montar();
    void montarExterior(QWidget* corpo);
    QCoro::Task<std::optional<QString>> escolher(QString sugestao);

    QList<Lancamento> _lancamentos;
    QDate _hoje;
    int _ano;
    AjustesImposto _ajustes;
    Escolha _escolha;
    QComboBox* _seletorAno;
    QVBoxLayout* _coluna;
    QWidget* _corpo = nullptr;
    imposto::TabelaPtax _cotacoes;
    int _anoCotacoes = 0;  // the year whose rates were asked for
    bool _buscandoCotacoes = false;
    QString _erroCotacoes;
};

}  // namespace lumetra
