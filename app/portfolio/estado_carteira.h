#pragma once

#include <qcoro/qcorotask.h>

#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include "portfolio/ativo_carteira.h"
#include "portfolio/lancamento.h"
#include "portfolio/operacao_historico.h"

namespace lumetra {

// The journal as the screens see it during a run: the stored positions, history and favourites,
// the last known price of each symbol and whether prices are being refreshed. One object for the
// whole application (the root owns it); the main screen, the detail screen, the portfolio tab and
// the alert pop-up read it and follow its signals. The store stays the only persisted copy:
// every change goes through `CarteiraStorage` and is followed by `recarregar`.
class EstadoCarteira : public QObject {
    Q_OBJECT
  public:
    explicit EstadoCarteira(QObject* parent = nullptr);

    const QList<AtivoCarteira>& carteira() const { return _carteira; }
    const QList<OperacaoHistorico>& historico() const { return _historico; }
    const QStringList& favoritos() const { return _favoritos; }
    // The ledger under the positions, in the ledger's order.
    const QList<Lancamento>& lancamentos() const { return _lancamentos; }
    // Last known price per symbol (live prices); a symbol without a known price is absent.
    const QHash<QString, double>& cotacoes() const { return _cotacoes; }
    bool carregandoCotacoes() const { return _carregandoCotacoes; }

    // Positions whose price reached the target or the stop.
    int totalAlertas() const;

    // Reads the journal from the store again, worked out from its ledger.
    QCoro::Task<> recarregar();

    // Live prices: the refresh works on a copy and hands over the whole table at the end.
    void definirCotacoes(QHash<QString, double> cotacoes);
    void definirCarregandoCotacoes(bool carregando);

  signals:
    // Positions, history or favourites changed (after a reload).
    void listasMudaram();
    void cotacoesMudaram();
    void carregandoCotacoesMudou(bool carregando);

  private:
    QList<AtivoCarteira> _carteira;
    QList<OperacaoHistorico> _historico;
    QStringList _favoritos;
    QList<Lancamento> _lancamentos;
    QHash<QString, double> _cotacoes;
    bool _carregandoCotacoes = false;
};

}  // namespace lumetra
