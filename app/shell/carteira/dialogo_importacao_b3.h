#pragma once

#include <qcoro/qcorotask.h>

#include <QDate>
#include <QList>
#include <optional>

#include "importacao/previa_b3.h"
#include "portfolio/diario.h"
#include "ui/dialogo_sobreposto.h"

class QLabel;
class QVBoxLayout;

namespace lumetra {

class BotaoDourado;

// The preview of B3's extracts before anything is written: what will be added per ticker, what
// was already in the journal, the possible duplicates of trades typed by hand (each left out
// unless "Importar também" is chosen), the opening balances the sales call for (their average
// cost asked), the bonus shares' cost (optional), what is not imported and the bad lines. The
// preview is worked out again at each choice; "IMPORTAR" (Enter) is offered only when nothing
// stands in the way, and says why otherwise. "Cancelar" and Esc write nothing.
class DialogoImportacaoB3 : public DialogoSobreposto {
    Q_OBJECT
  public:
    DialogoImportacaoB3(QWidget* janela, Diario diario, QList<previa_b3::ArquivoLido> arquivos,
                        QDate hoje);

    const previa_b3::Escolhas& escolhas() const { return _escolhas; }
    const previa_b3::Previa& previa() const { return _previa; }

  protected:
    QRect geometriaPainel(const QRect& area) const override;

  private:
    void montarEscolhas(QVBoxLayout* destino, QWidget* parent);
    // The preview again with the choices; the lists and the button follow it.
    void atualizar();

    Diario _diario;
    QList<previa_b3::ArquivoLido> _arquivos;
    QDate _hoje;
    previa_b3::Escolhas _escolhas;
    previa_b3::Previa _previa;
    QLabel* _resumo = nullptr;
    QWidget* _detalhes = nullptr;
    QVBoxLayout* _linhasDetalhes = nullptr;
    QLabel* _impedimento = nullptr;
    BotaoDourado* _importar = nullptr;
};

// Opens the preview and completes with the choices once "IMPORTAR" was pressed, or nullopt.
QCoro::Task<std::optional<previa_b3::Escolhas>> abrirDialogImportacaoB3(
    QWidget* janela, Diario diario, QList<previa_b3::ArquivoLido> arquivos, QDate hoje);

}  // namespace lumetra
