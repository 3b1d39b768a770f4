/*
 * Compares each position's quoted price with its target and stop, and words the result for the
 * pop-up. limiteAtingido makes the decision; the flag, the count and the index list are built on
 * it, so they agree with each other. Quotes are looked up by the position's exact ticker text, and
 * a position without a quote raises no alert.
 */
#include "portfolio/alertas.h"

#include "platform/formatacao.h"
#include "platform/ticker.h"

namespace lumetra {

LimiteAtingido limiteAtingido(const AtivoCarteira& ativo, const QHash<QString, double>& cotacoes) {
    const auto it = cotacoes.constFind(ativo.ticker());
    if (it == cotacoes.constEnd()) return LimiteAtingido::Nenhum;
    if (it.value() >= ativo.alvo()) return LimiteAtingido::Alvo;
    if (it.value() <= ativo.stopLoss()) return LimiteAtingido::Stop;
    return LimiteAtingido::Nenhum;
}

bool emAlerta(const AtivoCarteira& ativo, const QHash<QString, double>& cotacoes) {
    return limiteAtingido(ativo, cotacoes) != LimiteAtingido::Nenhum;
}

int totalAlertas(const QList<AtivoCarteira>& carteira, const QHash<QString, double>& cotacoes) {
    int total = 0;
    for (const auto& ativo : carteira) {
        if (emAlerta(ativo, cotacoes)) ++total;
    }
    return total;
}

QList<int> indicesEmAlerta(const QList<AtivoCarteira>& carteira,
                           const QHash<QString, double>& cotacoes) {
    QList<int> indices;
    for (int i = 0; i < carteira.size(); ++i) {
        if (emAlerta(carteira[i], cotacoes)) indices.append(i);
    }
    return indices;
}

// Meant for a position already in alert: the stop is not compared here, so a price below the
// target is worded as a stop. With target 40 and stop 30, a price of 35 would still read "STOP
// ACIONADO".
LinhaAlerta linhaAlerta(const AtivoCarteira& ativo, const QHash<QString, double>& cotacoes) {
    LinhaAlerta linha;
    linha.preco = cotacoes.value(ativo.ticker(), ativo.precoEntrada());
    linha.alvoAtingido = linha.preco >= ativo.alvo();
    linha.status = (linha.alvoAtingido ? QStringLiteral("ALVO ATINGIDO (")
                                       : QStringLiteral("STOP ACIONADO (")) +
                   formatarMoeda(_moeda(ativo.ticker()), linha.preco) + QLatin1Char(')');
    return linha;
}

}  // namespace lumetra
