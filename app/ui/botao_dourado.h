#pragma once

#include <QPushButton>

#include "ui/icones.h"

namespace lumetra {

// Solid gold button with black bold text and an optional leading icon.
class BotaoDourado : public QPushButton {
    Q_OBJECT
  public:
    BotaoDourado(const QString& texto, int peso = 700, double raio = 10, QWidget* parent = nullptr);

    void definirIcone(icones::Icone icone);
};

// Button outlined in gold with gold text and an optional leading gold icon (secondary actions
// that still stand out, e.g. adding a share to the portfolio).
class BotaoContornoDourado : public QPushButton {
    Q_OBJECT
  public:
    explicit BotaoContornoDourado(const QString& texto, QWidget* parent = nullptr);

    void definirIcone(icones::Icone icone);
};

// Filled button in any palette colour (the call to action of a card: green, red).
class BotaoCheio : public QPushButton {
    Q_OBJECT
  public:
    BotaoCheio(const QString& texto, QRgb fundo, QRgb corTexto, QWidget* parent = nullptr);
};

// A gold link with a leading icon, no box (small actions inside cards).
class BotaoLink : public QPushButton {
    Q_OBJECT
  public:
    BotaoLink(const QString& texto, icones::Icone icone, QWidget* parent = nullptr);
};

// Text-only button in muted grey (secondary dialog actions).
class BotaoTexto : public QPushButton {
    Q_OBJECT
  public:
    explicit BotaoTexto(const QString& texto, QWidget* parent = nullptr);
};

}  // namespace lumetra
