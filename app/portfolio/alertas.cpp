#include "portfolio/alertas.h"

namespace lumetra {

bool emAlerta(const AtivoCarteira& ativo, const QHash<QString, double>& cotacoes) {
    const auto it = cotacoes.constFind(ativo.ticker());
    if (it == cotacoes.constEnd()) return false;
    const double preco = it.value();
    return preco >= ativo.alvo() || preco <= ativo.stopLoss();
}

int totalAlertas(const QList<AtivoCarteira>& carteira, const QHash<QString, double>& cotacoes) {
    int total = 0;
    for (const auto& ativo : carteira) {
        if (emAlerta(ativo, cotacoes)) ++total;
    }
    return total;
}

}  // namespace lumetra
