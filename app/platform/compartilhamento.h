#pragma once

// Sharing a text through WhatsApp: the text always goes to the clipboard first, then the share
// link is handed to the link opener when it can open it.

#include <QString>
#include <QUrl>

namespace lumetra {

// WhatsApp's share address followed by "?text=" and the text percent-encoded as a URI component.
QUrl linkCompartilhamentoWhatsApp(const QString& enderecoWhatsApp, const QString& texto);

// Puts `texto` on the clipboard and opens the share link (address from the configuration).
// False when the link could not be opened: the caller tells the user the text was copied.
bool compartilharNoWhatsApp(const QString& texto);
// The same with a share link built by the caller (another form of the share address).
bool compartilharNoWhatsApp(const QString& texto, const QUrl& link);

}  // namespace lumetra
