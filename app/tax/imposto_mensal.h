#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <map>
#include <memory>
#include <optional>
#include <utility>

#include "portfolio/ajustes_imposto.h"
#include "portfolio/decimal.h"
#include "portfolio/lancamento.h"

// The monthly income tax on B3 sales, worked out from the journal's ledger: pure, typed lines in,
// the month's and the year's figures out. Every figure is exact; taxes and estimated withholdings
// are rounded to the cent (halves up) where the rules round them, the rest only when shown.
namespace lumetra::imposto {

inline const QString kCodigoDarf = QStringLiteral("6015");
// The monthly limit of share sales under which a gain on shares is exempt.
inline constexpr Montante kLimiteIsencao = Montante::deCentavos(2'000'000);
// A DARF under this is not paid; it waits for the next months.
inline constexpr Montante kMinimoDarf = Montante::deCentavos(1'000);

struct Darf {
    QDate periodo;  // the month's last day
    QDate vencimento;
    Montante valor;
};

struct MesImposto {
    int ano = 0;
    int mes = 0;
    Montante vendasAcoes;  // ordinary sales of shares (quantity × price)
    Montante isento;       // exempt gain on shares
    Montante resultadoComum;
    Montante resultadoDayTrade;
    Montante resultadoFii;
    // The losses carried after the month.
    Montante prejuizoComum;
    Montante prejuizoDayTrade;
    Montante prejuizoFii;
    Montante impostoComum;
    Montante impostoDayTrade;
    Montante impostoFii;
    Montante irrf;           // withheld in the month (recorded or estimated)
    Montante irrfCompensar;  // left to deduct after the month
    Montante devido;         // the month's taxes less the withholding deducted
    Montante acumulado;      // under the DARF's minimum, waiting, after the month
    std::optional<Darf> darf;

    Montante impostos() const { return impostoComum + impostoDayTrade + impostoFii; }
    bool dentroDoLimite() const { return vendasAcoes <= kLimiteIsencao; }
};

// A ticker held on 31 December: what the annual return lists.
struct BemFimDoAno {
    QString ticker;
    ClasseAtivo classe = ClasseAtivo::Acao;
    Decimal quantidade;
    Montante custoTotal;
};

struct ApuracaoAnual {
    int ano = 0;
    QList<MesImposto> meses;  // January to December
    QStringList avisos;
    QList<BemFimDoAno> bens;
    Montante rendimentoIsento;  // the year's exempt gains on shares
    // The withholding left after December, for the annual return.
    Montante irrfDeclaracao() const { return meses.isEmpty() ? Montante() : meses.last().irrfCompensar; }
};

// The year `ano` of the B3 lines of a ledger (any order of the journal; other markets' lines are
// left out). The months are worked out from the first month with a B3 fill, so losses, withholding
// and small DARFs carried from earlier years reach this one.
ApuracaoAnual apurarAno(const QList<Lancamento>& lancamentos, int ano, const AjustesImposto& ajustes);

// The month of one more sale, with and without it.
struct SimulacaoVenda {
    ClasseAtivo classe = ClasseAtivo::Acao;
    Montante vendasAcoesSem;
    Montante vendasAcoesCom;
    Montante impostoSem;  // the month's three taxes
    Montante impostoCom;
    Montante acrescimo() const { return impostoCom - impostoSem; }
    // Nothing added and the month's share sales stay within the limit.
    bool isenta() const {
        return classe == ClasseAtivo::Acao && !acrescimo().positivo() &&
               vendasAcoesCom <= kLimiteIsencao;
    }
};

// What-if of a sale of one ticker, for the closing dialog: the ledger is worked out once here, each
// sale typed only adds that ticker's lines again.
class SimuladorVenda {
  public:
    SimuladorVenda(const QList<Lancamento>& lancamentos, const QString& ticker,
                   const AjustesImposto& ajustes);
    // nullopt for a ticker outside B3, a sale without a date or without a positive quantity.
    std::optional<SimulacaoVenda> simular(const Lancamento& venda) const;

    // The month's figures per ticker and broker, as gathered from each ticker's working out.
    struct Coleta;

  private:
    QString _ticker;
    AjustesImposto _ajustes;
    QList<Lancamento> _linhasTicker;
    std::shared_ptr<const Coleta> _outros;
    qint64 _proximoId = 1;
};

// "2026-03", "2026-03-31": as the JSON and the CSV write them.
QString textoMes(int ano, int mes);

}  // namespace lumetra::imposto
