#pragma once

#include <QHash>
#include <QList>
#include <QString>

#include "portfolio/operacao_historico.h"

namespace lumetra {

// What a closed-trade card shows: the result realised at the exit against the result the trade
// would show today had it been held.
struct ValoresOperacao {
    QString moeda;  // "R$" or "U$"
    double realizadoValor = 0;
    double realizadoPct = 0;  // 0 when the entry price is not above zero
    double precoHoje = 0;     // the quote, or the exit price when there is none
    double mantidoValor = 0;
    double mantidoPct = 0;
    bool boaSaida = false;  // realised ≥ held
    bool acerto = false;    // realised ≥ 0: closing at the entry price is a hit
};

ValoresOperacao calcularOperacao(const OperacaoHistorico& operacao,
                                 const QHash<QString, double>& cotacoes);

// A hit: the realised amount is zero or more.
bool ehAcerto(const OperacaoHistorico& operacao);

// Percentage realised at the exit (0 when the entry price is not above zero).
double realizadoPct(const OperacaoHistorico& operacao);

// The performance summary over all closed trades. In-plan and off-plan sums add B3 and US
// amounts as plain numbers.
struct ResumoHistorico {
    int acertos = 0;
    int total = 0;
    double taxaAcerto = 0;  // percent; 0 with no trade
    double noPlano = 0;     // realised amounts of the trades noted "Segui o plano"
    double foraPlano = 0;   // realised amounts of every other trade
};

ResumoHistorico resumirHistorico(const QList<OperacaoHistorico>& historico);

// The one note that counts as inside the plan.
inline const QString kDisciplinaNoPlano = QStringLiteral("Segui o plano");

}  // namespace lumetra
