#include "platform/abridor_links.h"

#include <QDesktopServices>

namespace lumetra {

// Only web links: a text that reached a share link must never start a local program or file.
bool AbridorLinks::podeAbrir(const QUrl& url) const {
    const QString esquema = url.scheme().toLower();
    return url.isValid() && !url.host().isEmpty() &&
           (esquema == QLatin1String("http") || esquema == QLatin1String("https"));
}

bool AbridorLinks::abrir(const QUrl& url) {
    return podeAbrir(url) && QDesktopServices::openUrl(url);
}

}  // namespace lumetra
