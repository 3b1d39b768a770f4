#pragma once

#include "ui/botao_dourado.h"

class QMenu;

namespace lumetra {

enum class AcaoDiario { ExportarCsv, FazerBackup, RestaurarBackup, ImportarLancamentos, ImportarB3 };

// "Diário" in a summary header: a menu with "Exportar CSV", "Importar lançamentos", "Fazer
// backup" and "Restaurar backup" (keyboard: the button's Enter or Space opens it, arrows and
// Enter choose, Esc closes).
class BotaoMenuDiario : public BotaoLink {
    Q_OBJECT
  public:
    explicit BotaoMenuDiario(QWidget* parent = nullptr);

    QMenu* menuDiario() const { return _menu; }

  signals:
    void escolhida(AcaoDiario acao);

  private:
    QMenu* _menu;
};

}  // namespace lumetra
