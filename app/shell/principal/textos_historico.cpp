/*
 * Turns the record of past and published signals into short Portuguese texts for display. The
 * three functions that take a record return an empty string unless it has at least one trade and a
 * hit rate, and otherwise join fixed words with figures from the small helpers at the top. Those
 * helpers keep the rounding of the hit rate and the singular of "operação" alike in the sentences
 * that use them.
 */
#include "shell/principal/textos_historico.h"

#include <QDate>

#include "platform/formatacao.h"

namespace lumetra {

namespace {

// Hit rates are whole percents.
QString acerto(double pct) {
    return formatarNumero(pct, 0) + QLatin1Char('%');
}

QString operacoes(int n) {
    return n == 1 ? QStringLiteral("1 operação") : QStringLiteral("%1 operações").arg(n);
}

// A record may count trades and still lack a hit rate, so both are tested; the callers dereference
// acertoPct on the strength of this.
bool temOperacoes(const std::optional<ResumoSinal>& h) {
    return h && h->operacoes > 0 && h->acertoPct;
}

}  // namespace

QString percentualComSinal(double pct, int casas) {
    const QString texto = formatarNumero(pct, casas);
    // The sign follows the rounded text, not the number: with one decimal, 0.04 reads the same as
    // 0 and gets no plus, while 0.06 gets one.
    const bool positivo = pct > 0 && texto != formatarNumero(0, casas);
    return (positivo ? QStringLiteral("+") : QString()) + texto + QLatin1Char('%');
}

QString textoHistoricoCard(const std::optional<ResumoSinal>& historico) {
    if (!temOperacoes(historico)) return {};
    return acerto(*historico->acertoPct) + QStringLiteral(" em ") +
           QString::number(historico->operacoes);
}

QString dicaHistoricoCard() {
    return QStringLiteral(
        "Acerto e número de operações do sinal nesta ação nos últimos 2 anos, em simulação com "
        "stop −5% e alvo +10%");
}

QString textoHistoricoMercado(const std::optional<ResumoSinal>& historico) {
    if (!temOperacoes(historico)) return {};
    QString texto = QStringLiteral("Sinais dos últimos 2 anos nas ações acompanhadas hoje: ") +
                    acerto(*historico->acertoPct) + QStringLiteral(" de acerto em ") +
                    operacoes(historico->operacoes);
    if (historico->resultadoMedioPct) {
        texto += QStringLiteral(", resultado médio ") +
                 percentualComSinal(*historico->resultadoMedioPct, 1);
    }
    return texto;
}

QString textoPublicados(const std::optional<RegistroPublicados>& publicados) {
    if (!publicados || publicados->operacoes <= 0 || !publicados->acertoPct) return {};
    // A date that is not in ISO form does not suppress the sentence: its own text is shown, passed
    // through limitarTexto with a limit of 10.
    const QDate data = QDate::fromString(publicados->desde, Qt::ISODate);
    const QString desde = data.isValid() ? data.toString(QStringLiteral("dd/MM/yyyy"))
                                         : limitarTexto(publicados->desde, 10);
    return QStringLiteral("Publicados desde ") + desde + QStringLiteral(": ") +
           operacoes(publicados->operacoes) + QStringLiteral(", ") +
           acerto(*publicados->acertoPct) + QStringLiteral(" de acerto");
}

}  // namespace lumetra
