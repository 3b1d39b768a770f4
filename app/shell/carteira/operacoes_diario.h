#pragma once

#include <qcoro/qcorotask.h>

#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <optional>

#include "portfolio/carteira_storage.h"
#include "portfolio/importacao_lancamentos.h"
#include "ui/dialogo_sobreposto.h"

class QWidget;

namespace lumetra {

class EstadoCarteira;
struct Diario;

// What a file dialog is asked for.
// AbrirExtratosB3 takes one file or more: the answer holds their paths one a line.
enum class EscolhaArquivo {
    PastaExportacao,
    SalvarBackup,
    AbrirBackup,
    AbrirLancamentos,
    AbrirExtratosB3
};

// Asks before a restore replaces the journal: what is there now against what the file holds.
// "Cancelar" and Esc keep the journal.
class DialogoConfirmarRestauracao : public DialogoSobreposto {
    Q_OBJECT
  public:
    DialogoConfirmarRestauracao(QWidget* janela, const QString& arquivo, qsizetype posicoesAtuais,
                                qsizetype operacoesAtuais, const Diario& novo);
};

// Export, import of ledger lines, backup and restore of the journal from the portfolio tab: the
// desktop's file dialog,
// the file work on a pool thread (the window stays live; past a second a message says it is
// still running), then one message bar with the result. One operation at a time.
class OperacoesDiario : public QObject {
    Q_OBJECT
  public:
    // `contexto` is the widget the dialogs and messages belong to.
    OperacoesDiario(EstadoCarteira* estado, QWidget* contexto);

    // Tests answer the file dialogs: nullopt is a cancelled dialog.
    using Escolha = std::function<std::optional<QString>(EscolhaArquivo, const QString& sugestao)>;
    void definirEscolha(Escolha escolha) { _escolha = std::move(escolha); }

    bool ocupado() const { return _ocupado; }

    QCoro::Task<> exportarCsv();
    QCoro::Task<> fazerBackup();
    QCoro::Task<> restaurarBackup();
    // Reads and checks a ledger CSV file, then adds the rows the journal lacks in one step; a
    // file with any bad row is refused whole, its first problems on screen.
    QCoro::Task<> importarLancamentos();
    // Reads B3's extracts (trades and custody movements, one file or more), shows the preview
    // and, once confirmed, writes what it shows in one step.
    QCoro::Task<> importarB3();

  signals:
    // An operation ended, with its message on screen.
    void terminada(bool ok);

  private:
    QCoro::Task<std::optional<QString>> escolher(EscolhaArquivo tipo, QString sugestao);
    // Marks the start of an operation; false when one is running.
    bool comecar(const QString& textoDemorado);
    void terminar(bool ok, const QString& mensagem);
    // An import's write awaited, its message on screen and the journal read again; `resultado`
    // is the one the write fills in.
    QCoro::Task<> concluirImportacao(QCoro::Task<ResultadoMudanca> gravacao,
                                     const importacao::Resultado& resultado);

    EstadoCarteira* _estado;
    QPointer<QWidget> _contexto;
    Escolha _escolha;
    bool _ocupado = false;
    int _numeroOperacao = 0;
};

}  // namespace lumetra
