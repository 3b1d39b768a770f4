#pragma once

#include <QUrl>

namespace lumetra {

// Opens links with the system's default handler; tests hand in their own. The base class only
// judges links (web links only) and opens nothing: the desktop's opener lives with the screens.
class AbridorLinks {
  public:
    virtual ~AbridorLinks() = default;
    virtual bool podeAbrir(const QUrl& url) const;
    virtual bool abrir(const QUrl& url);
};

}  // namespace lumetra
