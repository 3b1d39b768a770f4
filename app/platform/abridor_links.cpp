#include "platform/abridor_links.h"

namespace lumetra {

// Only web links: a text that reached a share link must never start a local program or file.
bool AbridorLinks::podeAbrir(const QUrl& url) const {
    const QString esquema = url.scheme().toLower();
    return url.isValid() && !url.host().isEmpty() &&
           (esquema == QLatin1String("http") || esquema == QLatin1String("https"));
}

// Without a desktop (command-line tools) there is no handler to hand the link to.
bool AbridorLinks::abrir(const QUrl&) {
    return false;
}

}  // namespace lumetra
