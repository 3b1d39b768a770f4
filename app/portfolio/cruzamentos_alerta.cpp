/*
 * Compares the limit each position reaches under two price tables and puts the differences into
 * words for a desktop notification. The records from novosCruzamentos feed textoNotificacao, which
 * words each through textoCruzamento; the tray tooltip needs just a count. Nothing is remembered
 * between calls, so the caller supplies both tables.
 */
#include "portfolio/cruzamentos_alerta.h"

#include <QStringList>

#include "platform/formatacao.h"
#include "platform/ticker.h"
#include "platform/produto.h"

namespace lumetra {

QList<Cruzamento> novosCruzamentos(const QList<AtivoCarteira>& carteira,
                                   const QHash<QString, double>& anteriores,
                                   const QHash<QString, double>& atuais) {
    QList<Cruzamento> cruzamentos;
    for (const AtivoCarteira& ativo : carteira) {
        if (!anteriores.contains(ativo.ticker())) continue;
        const LimiteAtingido agora = limiteAtingido(ativo, atuais);
        // Nenhum to Alvo is reported, while Alvo to Alvo and Alvo to Nenhum are not. A price that
        // leaves the limit and later returns to it is therefore reported again.
        if (agora == LimiteAtingido::Nenhum || agora == limiteAtingido(ativo, anteriores)) continue;
        cruzamentos.append({ativo.ticker(), agora, atuais.value(ativo.ticker())});
    }
    return cruzamentos;
}

QString textoCruzamento(const Cruzamento& c) {
    const QString acao = c.limite == LimiteAtingido::Alvo ? QStringLiteral("atingiu o alvo")
                                                          : QStringLiteral("acionou o stop");
    return QStringLiteral("%1 %2: %3")
        .arg(c.ticker, acao, formatarMoeda(_moeda(c.ticker), c.preco));
}

TextoNotificacao textoNotificacao(const QList<Cruzamento>& cruzamentos) {
    if (cruzamentos.size() == 1) {
        return {QStringLiteral("Alerta da Sua Carteira"), textoCruzamento(cruzamentos.first())};
    }
    // An empty list also comes this way and gives a title counting 0 with an empty body, so the
    // caller decides whether there is anything to show.
    QStringList linhas;
    for (const Cruzamento& c : cruzamentos) linhas.append(textoCruzamento(c));
    return {QStringLiteral("%1 novos alertas na sua carteira").arg(cruzamentos.size()),
            linhas.join(QLatin1Char('\n'))};
}

QString textoDicaBandeja(int alertas) {
    const QString nome = QString::fromUtf8(kNomeProduto);
    if (alertas <= 0) return nome + QStringLiteral(": nenhuma posição em alerta");
    if (alertas == 1) return nome + QStringLiteral(": 1 posição em alerta");
    return nome + QStringLiteral(": %1 posições em alerta").arg(alertas);
}

}  // namespace lumetra
