#pragma once

#include <qcoro/qcorotask.h>

#include <QDate>
#include <QFuture>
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
// preview is worked out again at each choice, on a pool thread (a long extract never holds the
// window); "IMPORTAR" (Enter) is offered only when the preview is current and nothing stands in
// the way, and says why otherwise. "Cancelar" and Esc write nothing.
class DialogoImportacaoB3 : public DialogoSobreposto {
    Q_OBJECT
  public:
    // `previa`: the preview without choices, worked out before (montarEmSegundoPlano).
    DialogoImportacaoB3(QWidget* janela, Diario diario, QList<previa_b3::ArquivoLido> arquivos,
                        previa_b3::Previa previa, QDate hoje);

    const previa_b3::Escolhas& escolhas() const { return _escolhas; }
    const previa_b3::Previa& previa() const { return _previa; }

  protected:
    QRect geometriaPainel(const QRect& area) const override;

  private:
    void montarEscolhas(QVBoxLayout* destino, QWidget* parent);
    // A labelled price field: a price typed there (above zero) goes to `escolha` under `chave`,
    // anything else takes it out; the preview follows.
    struct CampoPreco {
        QString rotulo;
        const char* nome;
        QString dica;
        QString exemplo;
    };
    void campoDePreco(QVBoxLayout* destino, QWidget* parent, const CampoPreco& campo,
                      QHash<QString, Decimal>* escolha, const QString& chave);
    // The preview again with the choices, off the window's thread; a newer choice supersedes it.
    void recalcular();
    // The lists and the button as the current preview says.
    void mostrar();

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
    int _geracao = 0;       // the latest preview asked for
    int _geracaoVista = 0;  // the one on screen
};

// The preview on a pool thread (the lists are shared, not copied).
QFuture<previa_b3::Previa> montarEmSegundoPlano(Diario diario,
                                                QList<previa_b3::ArquivoLido> arquivos,
                                                previa_b3::Escolhas escolhas, QDate hoje);

// Opens the preview and completes with the choices once "IMPORTAR" was pressed, or nullopt.
QCoro::Task<std::optional<previa_b3::Escolhas>> abrirDialogImportacaoB3(
    QWidget* janela, Diario diario, QList<previa_b3::ArquivoLido> arquivos,
    previa_b3::Previa previa, QDate hoje);

}  // namespace lumetra
