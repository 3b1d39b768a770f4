#include "ui/logo.h"

#include <QImageReader>
#include <QPixmapCache>

namespace lumetra::logo {

namespace {
constexpr char kRecurso[] = ":/logo_icone.png";
}

QPixmap pixmap() {
    const QString chave = QString::fromLatin1(kRecurso);
    QPixmap px;
    if (QPixmapCache::find(chave, &px)) return px;
    // PNG is read by Qt itself. Left free to guess, even with the format named, the image reader
    // loads every image format plugin (and the libraries behind them) to ask each first.
    QImageReader leitor(chave, "png");
    leitor.setAutoDetectImageFormat(false);
    px = QPixmap::fromImage(leitor.read());
    if (!px.isNull()) QPixmapCache::insert(chave, px);
    return px;
}

}  // namespace lumetra::logo
