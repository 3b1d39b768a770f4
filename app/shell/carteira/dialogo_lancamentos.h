#pragma once

#include <qcoro/qcorotask.h>

#include <QList>
#include <QPointer>
#include <functional>

#include "portfolio/ativo_carteira.h"
#include "ui/dialogo_sobreposto.h"

class QLabel;
class QVBoxLayout;

namespace lumetra {

class EstadoCarteira;

// The small history of one open position: what it holds, then its fills and its ticker's
// corporate events in the order they apply, each with its date, kind and figures (a sale with its
// result). A line of unknown date (older journals) says so and takes the date here: a field and
// "Informar data"; a bonus without its cost ("custo a informar") takes it the same way. The list follows the journal while open. "Fechar", Esc and a click outside
// close it.
class DialogoLancamentos : public DialogoSobreposto {
    Q_OBJECT
  public:
    DialogoLancamentos(QWidget* contexto, EstadoCarteira* estado, qint64 posicao);

    // Records `data` (dd/mm/aaaa) as the date of the ledger line `lancamento`.
    QCoro::Task<> informarData(qint64 lancamento, QString data);
    // Records `custo` (per share, zero or more) as the cost of the bonus `lancamento`.
    QCoro::Task<> informarCusto(qint64 lancamento, QString custo);

  protected:
    QRect geometriaPainel(const QRect& area) const override;

  private:
    void preencher();
    // A field and its button under a line (a date or a cost to give); Enter is the button.
    struct Campo {
        const char* nomeCampo;
        QString exemplo;
        QString nomeAcessivel;
        QString dica;
        const char* nomeBotao;
        QString textoBotao;
        QString dicaBotao;
    };
    void adicionarCampo(QVBoxLayout* destino, QWidget* caixa, const Campo& campo,
                        std::function<void(const QString&)> gravar);

    QPointer<EstadoCarteira> _estado;
    qint64 _posicao;
    QString _ticker;
    QLabel* _resumo;
    QWidget* _lista;
    QVBoxLayout* _linhas;
    bool _gravando = false;
};

// Opens it for the position at `indice` of the journal and completes once it has closed.
QCoro::Task<> abrirDialogLancamentos(QWidget* contexto, EstadoCarteira* estado, int indice);

}  // namespace lumetra
