#pragma once

#include <QString>

#include "ui/estilos.h"
#include "ui/icones.h"

class QBoxLayout;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QVBoxLayout;
class QWidget;

// The form pieces the journal's dialogs share: labelled fields side by side in rows.
namespace lumetra::campos_formulario {

inline constexpr int kAlturaCampo = 44;

// A labelled field (`campoRotulado`) added to `destino` with the stretch `esticar`.
QLineEdit* campo(QBoxLayout* destino, QWidget* parent, const QString& rotulo, const char* nome,
                 const estilos::Texto& estilo, const QString& dica, int esticar = 1);

// The label above a field made by `campo`.
QLabel* rotuloDoCampo(QLineEdit* campo);

// A row for fields side by side, added to `destino`.
QHBoxLayout* linhaDeCampos(QBoxLayout* destino);

// The frame of a journal dialog on its panel: the title row (icon and title), then the fields in
// a column that scrolls when the window is too short; the buttons go in `painel` after it.
struct Esqueleto {
    QVBoxLayout* painel;
    QVBoxLayout* campos;
    QWidget* conteudo;  // the fields' parent
};
Esqueleto montarDialogo(QWidget* painel, icones::Icone icone, const QString& titulo,
                        const char* nomeTitulo);

// A line of text under the fields (a preview, a note), wrapped.
QLabel* linhaInformativa(QBoxLayout* destino, QWidget* parent, const char* nome,
                         const estilos::Texto& estilo);

}  // namespace lumetra::campos_formulario
