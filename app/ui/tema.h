#pragma once

#include <QFont>
#include <QRgb>
#include <QString>

class QApplication;
class QLabel;
class QWidget;

namespace lumetra::tema {

// Registers the bundled fonts, sets the dark palette and the base style sheet. Safe to call more
// than once (tests).
void aplicar(QApplication& app);

// Text font at a pixel size, a CSS-like weight (400..900) and a letter spacing in pixels.
QFont fonte(int tamanhoPx, int peso = 400, double espacamento = 0.0);

// A screen fills its whole area with the window background colour.
void pintarFundoDeTela(QWidget* tela);

// A label with the given font and colour; transparent background.
QLabel* rotulo(const QString& texto, int tamanhoPx, int peso, QRgb cor, QWidget* parent = nullptr,
               double espacamento = 0.0);
void estilizarRotulo(QLabel* rotulo, int tamanhoPx, int peso, QRgb cor, double espacamento = 0.0);

}  // namespace lumetra::tema
