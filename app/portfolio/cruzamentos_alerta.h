#pragma once

#include <QHash>
#include <QList>
#include <QString>

#include "portfolio/alertas.h"
#include "portfolio/ativo_carteira.h"

namespace lumetra {

// A position that reached a limit it had not reached at the previous known price.
struct Cruzamento {
    QString ticker;
    LimiteAtingido limite = LimiteAtingido::Nenhum;
    double preco = 0;
};

// The open positions that crossed into a limit between two price tables. A position without a
// previous price is not a crossing (it is in alert from the start: the start-up pop-up shows it);
// one that stays in the same limit is not a crossing either, so each crossing is told once. A
// move from one limit straight to the other is a new crossing.
QList<Cruzamento> novosCruzamentos(const QList<AtivoCarteira>& carteira,
                                   const QHash<QString, double>& anteriores,
                                   const QHash<QString, double>& atuais);

// "WEGE3.SA atingiu o alvo: R$ 45.00" / "PRIO3.SA acionou o stop: R$ 46.00".
QString textoCruzamento(const Cruzamento& c);

// One desktop notification for all crossings of a refresh: one crossing is told as it is;
// several by their count, with one line each.
struct TextoNotificacao {
    QString titulo;
    QString corpo;
};
TextoNotificacao textoNotificacao(const QList<Cruzamento>& cruzamentos);

// Tooltip of the tray icon: the product's name and the number of positions in alert.
QString textoDicaBandeja(int alertas);

}  // namespace lumetra
