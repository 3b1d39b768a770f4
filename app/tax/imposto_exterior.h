#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include "portfolio/decimal.h"
#include "portfolio/lancamento.h"
#include "tax/cotacoes_ptax.h"

// The annual tax on US shares held directly: the year's sale results and dividends in reais at
// the PTAX rates, the loss carried between years, and the US tax withheld as a credit. Pure: the
// ledger's lines and the rates in, the year's figures out. Amounts are exact; only the tax, the
// credit and what is due are rounded (to the cent, halves up).
namespace lumetra::imposto {

inline const QString kRegraCambio = QStringLiteral(
    "Regra usada: cotação PTAX de venda na data do negócio; imposto pago nos EUA pela PTAX de "
    "compra na data do pagamento.");

// One US ticker with a sale or income in the year.
struct AtivoExterior {
    QString ticker;
    Montante resultado;          // the year's sales, in reais
    Montante resultadoDolares;   // the same in dollars
    Montante dividendos;         // gross income, in reais
    Montante dividendosDolares;  // gross income, in dollars
    Montante impostoPago;        // US tax withheld on it, in reais
};

// A US ticker held on 31 December.
struct BemExterior {
    QString ticker;
    Decimal quantidade;
    Montante custoReais;
    Montante custoDolares;
};

struct ApuracaoExterior {
    int ano = 0;
    Montante ganhos;
    Montante dividendos;
    Montante impostoPagoExterior;
    Montante prejuizoAnterior;
    Montante base;
    Montante imposto;
    Montante credito;
    Montante devido;
    Montante prejuizoCompensar;
    QList<AtivoExterior> ativos;  // by ticker
    QList<BemExterior> bens;      // by ticker
    // Lines left out (no rate, no date, a rule refused them), each named.
    QStringList avisos;

    Montante total() const { return ganhos + dividendos; }
};

// The days whose rates the year needs: every dated US line up to 31 December of `ano` (earlier
// buys make the average cost in reais), in order, without repeats.
QList<QDate> datasNecessarias(const QList<Lancamento>& lancamentos, int ano);

// The year `ano` of the US lines of a ledger (any order of the journal; B3 lines are left out),
// `prejuizoAnterior` being the loss carried into the year, in reais.
ApuracaoExterior apurarExterior(const QList<Lancamento>& lancamentos, int ano,
                                const TabelaPtax& cotacoes, Decimal prejuizoAnterior);

}  // namespace lumetra::imposto
