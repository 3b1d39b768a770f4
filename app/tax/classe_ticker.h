#pragma once

#include <QString>
#include <optional>

#include "portfolio/ajustes_imposto.h"

namespace lumetra {

// The code a class is read from: without ".SA" and without the odd-lot market's trailing "F".
QString codigoBase(const QString& ticker);

// The class the code's ending says: 3 to 8 a share, 11 a unit or ETF, 31 to 39 a BDR; nullopt for
// any other ending.
std::optional<ClasseAtivo> classePeloCodigo(const QString& ticker);

// The class the working out uses, and whether it was guessed: the person's choice when set;
// otherwise the code's, guessed when the code cannot tell (an 11 may be a real-estate fund; an
// unknown ending is taken as a unit, without the exemption, so a wrong guess never hides a tax).
struct ClasseDefinida {
    ClasseAtivo classe = ClasseAtivo::Acao;
    bool adivinhada = false;
};
ClasseDefinida classeDoTicker(const QString& ticker, const AjustesImposto& ajustes);

// "Ação", "Unit/ETF", "BDR", "FII".
QString textoClasse(ClasseAtivo classe);

}  // namespace lumetra
