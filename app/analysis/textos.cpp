/*
 * Composes the user texts that depend on a value: a status code, a trend, a percentage or a
 * payment count. Each function depends on its arguments alone.
 */
#include "analysis/textos.h"

namespace lumetra {

QString mensagemErroStatus(int status) {
    return QStringLiteral("Não foi possível consultar as cotações (Erro %1).").arg(status);
}

QString textoTendencia(Tendencia tendencia) {
    switch (tendencia) {
        case Tendencia::Alta:
            return QStringLiteral("Tendência de Alta");
        case Tendencia::Baixa:
            return QStringLiteral("Tendência de Baixa");
        case Tendencia::Nenhuma:
            // Leaves the switch for the final return, which also gives any value outside the
            // enumeration a text.
            break;
    }
    return QStringLiteral("Sem Tendência");
}

QString conclusaoDescontoPatrimonial(const QString& percentual) {
    return QStringLiteral("Oportunidade! Negociada com ") + percentual +
           QStringLiteral("% de desconto sobre o valor patrimonial.");
}

QString conclusaoAcimaPatrimonial(const QString& percentual) {
    return QStringLiteral("Negociada ") + percentual +
           QStringLiteral("% acima do Valor Patrimonial (P/VP > 1).");
}

QString periodicidadeDe(qsizetype pagamentos) {
    if (pagamentos <= 0) return QStringLiteral("Sem pagamento (12m)");
    if (pagamentos == 1) return QStringLiteral("Anual");
    if (pagamentos == 2) return QStringLiteral("Semestral");
    // The tests run in ascending order, so each needs only its upper bound: 3 to 5 land here, 6 to
    // 9 on the next line and 10 or more at the end.
    if (pagamentos <= 5) return QStringLiteral("Trimestral");
    if (pagamentos <= 9) return QStringLiteral("Irregular");
    return QStringLiteral("Mensal");
}

}  // namespace lumetra
