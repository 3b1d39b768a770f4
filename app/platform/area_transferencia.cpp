#include "platform/area_transferencia.h"

#include <QClipboard>
#include <QGuiApplication>

namespace lumetra {

// Without a GUI application (command-line tools) there is no clipboard: writes are dropped.
void AreaTransferencia::definirTexto(const QString& texto) {
    if (qGuiApp) QGuiApplication::clipboard()->setText(texto);
}

QString AreaTransferencia::texto() const {
    return qGuiApp ? QGuiApplication::clipboard()->text() : QString();
}

}  // namespace lumetra
