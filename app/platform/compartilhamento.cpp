#include "platform/compartilhamento.h"

#include "platform/formatacao.h"
#include "platform/plataforma.h"

namespace lumetra {

QUrl linkCompartilhamentoWhatsApp(const QString& enderecoWhatsApp, const QString& texto) {
    // Strict: the encoded text is taken as it is, so the opener gets exactly these bytes.
    return QUrl(enderecoWhatsApp + QStringLiteral("?text=") + codificarComponenteUri(texto),
                QUrl::StrictMode);
}

bool compartilharNoWhatsApp(const QString& texto) {
    return compartilharNoWhatsApp(
        texto, linkCompartilhamentoWhatsApp(plataforma().config.whatsappUrl, texto));
}

bool compartilharNoWhatsApp(const QString& texto, const QUrl& link) {
    Plataforma& p = plataforma();
    p.areaTransferencia->definirTexto(texto);
    // An opener that accepts the link but then fails counts as not opened: the user still learns
    // that the text is on the clipboard.
    return p.links->podeAbrir(link) && p.links->abrir(link);
}

}  // namespace lumetra
