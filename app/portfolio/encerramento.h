#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

#include "portfolio/ativo_carteira.h"

namespace lumetra {

// The behavioural notes offered when a position is closed, in the order shown; the first is
// the one chosen at first.
inline const QStringList kOpcoesDisciplina = {
    QStringLiteral("Segui o plano"), QStringLiteral("Saí cedo (ansiedade)"),
    QStringLiteral("Entrei atrasado"), QStringLiteral("Alterei o stop")};

// Reason of an exit, from the price at the moment the close starts: "ALVO" at or above the
// target, else "STOP" at or below the stop, else "MANUAL".
QString motivoEncerramento(const AtivoCarteira& ativo, double atual);

// The typed exit price (decimal comma allowed, any finite value taken as it is); the unrounded
// current price when the text cannot be read.
double precoSaidaDigitado(const QString& texto, double atual);

// DD/MM/YYYY, day and month with two digits, the year as a plain number.
QString dataEncerramento(const QDate& data);

}  // namespace lumetra
