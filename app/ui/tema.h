#pragma once

#include <QFont>
#include <QString>

#include "ui/estilos.h"

class QApplication;
class QLabel;
class QWidget;

namespace lumetra::tema {

// Registers the bundled fonts, sets the dark palette and the program's style. Safe to call more
// than once (tests).
void aplicar(QApplication& app);

// Text font at a pixel size, a CSS-like weight (400..900) and a letter spacing in pixels.
QFont fonte(int tamanhoPx, int peso = 400, double espacamento = 0.0);

// A screen fills its whole area with the window background colour.
void pintarFundoDeTela(QWidget* tela);

// A label in a text role; transparent background.
QLabel* rotulo(const QString& texto, const estilos::Texto& estilo, QWidget* parent = nullptr);
void estilizarRotulo(QLabel* rotulo, const estilos::Texto& estilo);

}  // namespace lumetra::tema
