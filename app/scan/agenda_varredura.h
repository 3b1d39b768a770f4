#pragma once

// When the daily scans run, and the time texts of the answer.

#include <QDateTime>
#include <QString>
#include <QTime>
#include <QTimeZone>
#include <optional>

namespace lumetra {

// A daily time in a market's time zone.
struct Horario {
    QTime hora;
    QTimeZone fuso;
};

// "HH:mm" (or "H:mm"); nullopt for anything else.
std::optional<QTime> lerHora(const QString& texto);

// The first moment after `agoraUtc` (strictly) at which the wall clock of the time zone shows
// the time on a weekday: markets close only Monday to Friday, so a weekend has nothing new.
// Holidays are not known here; a scan on one finds the same closes again.
QDateTime proximaExecucao(const QDateTime& agoraUtc, const Horario& horario);

// The latest moment up to `agoraUtc` (inclusive) at which the wall clock of the time zone showed
// the time on a weekday: the scan a stored one must not predate.
QDateTime execucaoAnterior(const QDateTime& agoraUtc, const Horario& horario);

// "dd/MM/yyyy HH:mm" in São Paulo time.
QString textoAtualizadoEm(const QDateTime& utc);

// "Varredura em andamento: 120 de 380".
QString textoAndamento(int feitos, int total);

}  // namespace lumetra
