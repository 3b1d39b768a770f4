#pragma once

#include <QString>

namespace lumetra {

// The user's settings of the background alerts, kept in the store beside the journal (texts
// "true"/"false"). Both are off when nothing (or something unreadable) is stored, or without a
// store.
class PreferenciasStorage {
  public:
    static inline const QString chaveAlertasSegundoPlano =
        QStringLiteral("lumetra_alertas_segundo_plano_v1");
    static inline const QString chaveIniciarComSistema =
        QStringLiteral("lumetra_iniciar_com_sistema_v1");

    static bool alertasSegundoPlano();
    static bool iniciarComSistema();

    // False when the value could not be written.
    static bool definirAlertasSegundoPlano(bool ligado);
    static bool definirIniciarComSistema(bool ligado);
};

}  // namespace lumetra
