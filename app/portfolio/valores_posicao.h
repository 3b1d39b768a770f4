#pragma once

#include <QHash>
#include <QList>
#include <QString>

#include "portfolio/ativo_carteira.h"

namespace lumetra {

// Where a position stands against its limits. The target is tested first: a position whose
// stop lies above its target can be at both, and then counts as at target.
enum class StatusPosicao { EmAndamento, NoAlvo, NoStop };

// What a position card shows, derived from the position and the last known prices.
struct ValoresPosicao {
    QString moeda;            // "R$" or "U$"
    double atual = 0;         // the quote, or the entry price when there is none
    double resultadoPct = 0;  // 0 when the entry price is not above zero
    double resultadoValor = 0;
    bool noAlvo = false;  // atual ≥ alvo
    bool noStop = false;  // atual ≤ stopLoss
    StatusPosicao status = StatusPosicao::EmAndamento;
    double progresso = 0.5;  // from stop (0) to target (1); 0.5 when stop equals target
};

ValoresPosicao calcularPosicao(const AtivoCarteira& ativo, const QHash<QString, double>& cotacoes);

// Totals of the whole portfolio. B3 and US amounts are added as plain numbers.
struct ResumoCarteira {
    double investido = 0;
    double saldo = 0;
    double resultadoPct = 0;  // 0 when nothing is invested
    bool positivo() const { return saldo - investido >= 0; }
};

ResumoCarteira resumirCarteira(const QList<AtivoCarteira>& carteira,
                               const QHash<QString, double>& cotacoes);

// A quantity of shares as held: whole shares without decimals, a fraction with as many as it has
// (up to 8): "100", "1.5", "0.00012".
QString textoQuantidade(double quantidade);

// "+" before a value that is zero or more; a negative value carries its own minus.
QString comSinal(double valor, int casas);

}  // namespace lumetra
