/*
 * Passes links and clipboard texts to Qt's desktop services.
 */
#include "shell/servicos_sistema.h"

#include <QClipboard>
#include <QDesktopServices>
#include <QGuiApplication>

namespace lumetra {

bool AbridorLinksSistema::abrir(const QUrl& url) {
    // The check comes first, so a refused link never reaches the desktop.
    return podeAbrir(url) && QDesktopServices::openUrl(url);
}

void AreaTransferenciaSistema::definirTexto(const QString& texto) {
    if (qGuiApp) QGuiApplication::clipboard()->setText(texto);
}

QString AreaTransferenciaSistema::texto() const {
    // Without a GUI application the text reads as empty.
    return qGuiApp ? QGuiApplication::clipboard()->text() : QString();
}

}  // namespace lumetra
