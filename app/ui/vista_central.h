#pragma once

#include <QRgb>
#include <QString>

class QLabel;
class QVBoxLayout;
class QWidget;

namespace lumetra {

// Views of a page that show one centred message (loading, error, invitation): a column with a
// margin of 24 that starts with a stretch; the caller adds its widgets and the closing stretch.
QVBoxLayout* colunaCentral(QWidget* vista);

// A centred, wrapping page message in `cor`.
QLabel* textoCentral(const QString& texto, QRgb cor, QWidget* parent);

}  // namespace lumetra
