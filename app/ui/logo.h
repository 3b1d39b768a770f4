#pragma once

#include <QPixmap>

// The program's logo, kept among its resources as a 256-pixel PNG: the window's and the tray's
// icon, and the main screen's header.
namespace lumetra::logo {

// Decoded once and kept in the pixmap cache; null when the resource is missing.
QPixmap pixmap();

}  // namespace lumetra::logo
