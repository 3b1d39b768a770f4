#include "ui/cores.h"

#include <QString>

namespace lumetra::cores {

QString css(QRgb valor, double opacidade) {
    return QStringLiteral("rgba(%1, %2, %3, %4)")
        .arg(qRed(valor))
        .arg(qGreen(valor))
        .arg(qBlue(valor))
        .arg(qRound(opacidade * qAlpha(valor)));
}

}  // namespace lumetra::cores
