/*
 * Finds the weekday moments before and after a given instant at which a market's clock shows a set
 * time, and writes times and progress as text. The two searches mirror each other: they walk day
 * by day in the market's zone and return UTC.
 */
#include "scan/agenda_varredura.h"

#include <QRegularExpression>

namespace lumetra {

std::optional<QTime> lerHora(const QString& texto) {
    static const QRegularExpression padrao(QStringLiteral("^(\\d{1,2}):(\\d{2})$"));
    const auto m = padrao.match(texto.trimmed());
    if (!m.hasMatch()) return std::nullopt;
    const QTime hora(m.captured(1).toInt(), m.captured(2).toInt());
    // The pattern alone lets 24:00 or 12:75 through; QTime rejects them.
    if (!hora.isValid()) return std::nullopt;
    return hora;
}

QDateTime proximaExecucao(const QDateTime& agoraUtc, const Horario& horario) {
    // The day is the market's, not the UTC one: at 01:00 UTC it is still the previous day in São
    // Paulo.
    const QDate hoje = agoraUtc.toTimeZone(horario.fuso).date();
    // A week and a day covers every weekend, also one next to a missing local time.
    for (int dias = 0; dias <= 8; ++dias) {
        const QDate dia = hoje.addDays(dias);
        if (dia.dayOfWeek() > 5) continue;
        const QDateTime momento(dia, horario.hora, horario.fuso);
        if (momento.isValid() && momento > agoraUtc) return momento.toUTC();
    }
    return {};
}

QDateTime execucaoAnterior(const QDateTime& agoraUtc, const Horario& horario) {
    const QDate hoje = agoraUtc.toTimeZone(horario.fuso).date();
    for (int dias = 0; dias <= 8; ++dias) {
        const QDate dia = hoje.addDays(-dias);
        if (dia.dayOfWeek() > 5) continue;
        const QDateTime momento(dia, horario.hora, horario.fuso);
        // Equality counts here but not in proximaExecucao: at exactly Friday's scan time this
        // returns that Friday and the other moves on to Monday.
        if (momento.isValid() && momento <= agoraUtc) return momento.toUTC();
    }
    return {};
}

QString textoAtualizadoEm(const QDateTime& utc) {
    static const QTimeZone saoPaulo("America/Sao_Paulo");
    return utc.toTimeZone(saoPaulo).toString(QStringLiteral("dd/MM/yyyy HH:mm"));
}

QString textoAndamento(int feitos, int total) {
    return QStringLiteral("Varredura em andamento: %1 de %2").arg(feitos).arg(total);
}

}  // namespace lumetra
