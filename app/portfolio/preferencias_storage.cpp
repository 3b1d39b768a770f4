/*
 * Reads and writes two on/off settings as texts through the platform's store, which is looked up
 * again on each call and may be absent.
 */
#include "portfolio/preferencias_storage.h"

#include "platform/armazenamento.h"
#include "platform/plataforma.h"

namespace lumetra {

namespace {

bool ler(const QString& chave) {
    const auto& a = plataforma().armazenamento;
    // Only the exact text "true" counts as on; any other text reads as off.
    return a && a->lerTexto(chave) == QStringLiteral("true");
}

bool gravar(const QString& chave, bool ligado) {
    const auto& a = plataforma().armazenamento;
    // Without a store this answers false, the same as a failed write.
    return a && a->gravarTexto(chave, ligado ? QStringLiteral("true") : QStringLiteral("false"));
}

}  // namespace

bool PreferenciasStorage::alertasSegundoPlano() {
    return ler(chaveAlertasSegundoPlano);
}

bool PreferenciasStorage::iniciarComSistema() {
    return ler(chaveIniciarComSistema);
}

bool PreferenciasStorage::definirAlertasSegundoPlano(bool ligado) {
    return gravar(chaveAlertasSegundoPlano, ligado);
}

bool PreferenciasStorage::definirIniciarComSistema(bool ligado) {
    return gravar(chaveIniciarComSistema, ligado);
}

}  // namespace lumetra
