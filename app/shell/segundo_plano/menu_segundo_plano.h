#pragma once

class QMenu;
class QWidget;

namespace lumetra {

class AlertasSegundoPlano;

// The header's menu of the background alerts: "Alertas em segundo plano" and, only while that is
// on, "Iniciar com o sistema"; both are check items that apply at once. Under them, on a desktop
// without a tray, what that means for the alerts. The menu deletes itself when it closes.
QMenu* criarMenuSegundoPlano(AlertasSegundoPlano* alertas, QWidget* parent);

// Opens that menu under `botao`, without waiting for it (no nested event loop).
void abrirMenuSegundoPlano(AlertasSegundoPlano* alertas, QWidget* botao);

}  // namespace lumetra
