/*
 * Runs the journal's export, backup, restore and import operations as coroutines, one at a time.
 * Each asks for a path through escolher(), raises the busy mark with comecar(), does the file work
 * in the background and closes with terminar(), which shows the outcome and emits terminada.
 * Restoring and the B3 import lower the mark while the user decides, then call comecar() again
 * before writing. The object can vanish during a wait, so each operation holds a QPointer to
 * itself and tests it before using members again.
 */
#include "shell/carteira/operacoes_diario.h"

#include <qcoro/qcorofuture.h>

#include <QDateTime>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QStandardPaths>
#include <QTimer>
#include <QVBoxLayout>
#include <memory>

#include "importacao/extrato_b3.h"
#include "platform/plataforma.h"
#include "platform/segundo_plano.h"
#include "portfolio/backup_diario.h"
#include "portfolio/carteira_storage.h"
#include "portfolio/csv_lancamentos.h"
#include "portfolio/estado_carteira.h"
#include "portfolio/exportacao_csv.h"
#include "portfolio/importacao_lancamentos.h"
#include "portfolio/mudancas_diario.h"
#include "portfolio/textos_diario.h"
#include "shell/carteira/dialogo_importacao_b3.h"
#include "ui/barra_mensagem.h"
#include "ui/botao_dourado.h"
#include "ui/caixa_arredondada.h"
#include "ui/cores.h"
#include "ui/icones.h"
#include "ui/tema.h"

namespace lumetra {

namespace {

// Work that ends sooner leaves no "still running" message behind.
constexpr int kAvisoDemoraMs = 1000;
constexpr int kDuracaoMensagemMs = 6000;
// A refused import lists this many problems on screen; the rest are counted.
constexpr qsizetype kProblemasNaTela = 5;

// The path comes by reference but is captured by copy, since the work goes on after this function
// has returned.
QFuture<csv::LeituraLancamentos> lerLancamentos(const QString& caminho, QDate hoje) {
    return emSegundoPlano<csv::LeituraLancamentos>(
        [caminho, hoje] { return csv::lerArquivoLancamentos(caminho, hoje); });
}

// The extracts read and their first preview against the journal on screen.
struct ExtratosLidos {
    QList<previa_b3::ArquivoLido> arquivos;
    previa_b3::Previa previa;
};

// The journal is taken by value and moved into the work, which then shares no variable with the
// caller while it runs on another thread.
QFuture<ExtratosLidos> lerExtratos(const QStringList& caminhos, Diario diario, QDate hoje) {
    return emSegundoPlano<ExtratosLidos>([caminhos, diario = std::move(diario), hoje] {
        ExtratosLidos r;
        // Only the file name, without its folder, goes along with what was read.
        for (const QString& c : caminhos)
            r.arquivos.append({QFileInfo(c).fileName(), extrato_b3::lerArquivo(c, hoje)});
        // This first preview is made with empty choices; the user's own come later, from the
        // import dialog.
        r.previa = previa_b3::montar(diario, r.arquivos, {}, hoje);
        return r;
    });
}

QString pastaDocumentos() {
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}

}  // namespace

// Only asks: acceptance is the answer and restaurarBackup does the writing. Both journals are
// described by their counts, so the user can notice a wrong or older file before agreeing.
DialogoConfirmarRestauracao::DialogoConfirmarRestauracao(QWidget* janela, const QString& arquivo,
                                                         qsizetype posicoesAtuais,
                                                         qsizetype operacoesAtuais,
                                                         const Diario& novo)
    : DialogoSobreposto(janela, 480) {
    setObjectName("dialogoConfirmarRestauracao");
    const QString titulo = QStringLiteral("Restaurar backup?");
    setAccessibleName(titulo);
    auto* l = new QVBoxLayout(painel());
    l->setContentsMargins(24, 22, 24, 18);
    l->setSpacing(14);
    auto* cabecalho = new QHBoxLayout();
    cabecalho->setSpacing(10);
    cabecalho->addWidget(icones::rotulo(icones::Icone::Alerta, 24, cores::kOuro, painel()));
    cabecalho->addWidget(tema::rotulo(titulo, estilos::kTituloDialogo, painel()));
    cabecalho->addStretch();
    l->addLayout(cabecalho);
    // The three values go in through a single arg call, which replaces them in one pass. A file
    // named "a%3.json" therefore appears as it is, where chained calls would take its %3 for a
    // placeholder.
    auto* texto = tema::rotulo(
        QStringLiteral("O diário atual (%1) será substituído pelo do arquivo %2 (%3). Uma cópia "
                       "do diário atual fica guardada à parte.")
            .arg(contagemDiario(posicoesAtuais, operacoesAtuais), QFileInfo(arquivo).fileName(),
                 contagemDiario(novo.carteira.size(), novo.historico.size())),
        estilos::kCorpoDialogo, painel());
    texto->setObjectName("textoConfirmarRestauracao");
    texto->setWordWrap(true);
    l->addWidget(texto);
    auto* restaurar = adicionarBotoesConfirmacao(
        l, QStringLiteral("Manter o diário atual"), QStringLiteral("RESTAURAR"),
        QStringLiteral("Substituir o diário pelo do backup"));
    restaurar->setObjectName("botaoConfirmarRestauracao");
    connect(restaurar, &QPushButton::clicked, this, &QDialog::accept);
}

// The widget is also the parent, so closing it destroys this object, even with an operation
// waiting.
OperacoesDiario::OperacoesDiario(EstadoCarteira* estado, QWidget* contexto)
    : QObject(contexto), _estado(estado), _contexto(contexto) {}

// Gives the chosen path, or nothing when the user cancels. When _escolha is set it answers in
// place of the dialog. For AbrirExtratosB3 the string may hold several paths, one per line.
QCoro::Task<std::optional<QString>> OperacoesDiario::escolher(EscolhaArquivo tipo,
                                                              QString sugestao) {
    if (_escolha) co_return _escolha(tipo, sugestao);
    // The desktop's own dialog, opened window-modal: the window keeps painting meanwhile.
    auto* dialogo = new QFileDialog(_contexto ? _contexto->window() : nullptr);
    dialogo->setObjectName("dialogoArquivoDiario");
    dialogo->setDirectory(pastaDocumentos());
    switch (tipo) {
        case EscolhaArquivo::PastaExportacao:
            dialogo->setWindowTitle(QStringLiteral("Exportar CSV: escolha a pasta"));
            dialogo->setFileMode(QFileDialog::Directory);
            dialogo->setOption(QFileDialog::ShowDirsOnly);
            break;
        case EscolhaArquivo::SalvarBackup:
            dialogo->setWindowTitle(QStringLiteral("Fazer backup do diário"));
            dialogo->setAcceptMode(QFileDialog::AcceptSave);
            // Added by the dialog when the typed name has no extension, so "diario" becomes
            // "diario.json".
            dialogo->setDefaultSuffix(QStringLiteral("json"));
            dialogo->setNameFilter(QStringLiteral("Backup do diário (*.json)"));
            dialogo->selectFile(sugestao);
            break;
        case EscolhaArquivo::AbrirBackup:
            dialogo->setWindowTitle(QStringLiteral("Restaurar backup do diário"));
            dialogo->setFileMode(QFileDialog::ExistingFile);
            dialogo->setNameFilter(QStringLiteral("Backup do diário (*.json);;Todos (*)"));
            break;
        case EscolhaArquivo::AbrirLancamentos:
            dialogo->setWindowTitle(QStringLiteral("Importar lançamentos"));
            dialogo->setFileMode(QFileDialog::ExistingFile);
            dialogo->setNameFilter(QStringLiteral("Lançamentos (*.csv);;Todos (*)"));
            break;
        case EscolhaArquivo::AbrirExtratosB3:
            dialogo->setWindowTitle(
                QStringLiteral("Importar da B3: extratos de Negociação e de Movimentação"));
            // The one case that allows several files at once, as a person may bring trading and
            // movement extracts together.
            dialogo->setFileMode(QFileDialog::ExistingFiles);
            dialogo->setNameFilter(QStringLiteral("Extratos da B3 (*.xlsx *.csv);;Todos (*)"));
            break;
    }
    // Shared between the dialog's handler and this coroutine, so the choice can be read whatever
    // has become of the dialog by then.
    auto escolhido = std::make_shared<QString>();
    // A single file gives its plain path; two give "/a/x.xlsx" and "/a/y.xlsx" joined by a
    // newline, the separator on which importarB3 splits them.
    connect(dialogo, &QFileDialog::filesSelected, dialogo,
            [escolhido](const QStringList& f) { *escolhido = f.join(QLatin1Char('\n')); });
    const int r = co_await abrirEEsperar(dialogo);
    if (r != QDialog::Accepted || escolhido->isEmpty()) co_return std::nullopt;
    co_return *escolhido;
}

// Returns false, changing nothing, if an operation is already running. On true the caller must
// lower the mark again on each way out, normally through terminar().
bool OperacoesDiario::comecar(const QString& textoDemorado) {
    if (_ocupado) return false;
    _ocupado = true;
    // The number ties the delayed message to its own operation. If operation 1 ends after 300 ms
    // and operation 2 starts at 500 ms, the first timer fires at 1000 ms, finds the mark up but 1
    // against 2, and stays silent; the second speaks at 1500 ms.
    const int numero = ++_numeroOperacao;
    QTimer::singleShot(kAvisoDemoraMs, this, [this, numero, textoDemorado] {
        if (_ocupado && numero == _numeroOperacao && _contexto) {
            BarraMensagem::mostrar(_contexto, textoDemorado, cores::kMensagemNeutra, 60000);
        }
    });
    return true;
}

// The mark comes down before the signal goes out, so a slot on terminada may start the next
// operation directly. An empty message shows no bar, but the signal is still emitted.
void OperacoesDiario::terminar(bool ok, const QString& mensagem) {
    _ocupado = false;
    if (_contexto && !mensagem.isEmpty()) {
        BarraMensagem::mostrar(_contexto, mensagem,
                               ok ? cores::kMensagemSucesso : cores::kMensagemFalha,
                               kDuracaoMensagemMs);
    }
    emit terminada(ok);
}

// Values handed to co_await expressions are named first: GCC 12 mishandles some temporaries
// that live across a suspension.
QCoro::Task<> OperacoesDiario::exportarCsv() {
    // Tested before the file dialog, so that none opens during running work. comecar() tests
    // again, because another operation can start while the dialog is open.
    if (_ocupado) co_return;
    QPointer<OperacoesDiario> self(this);
    const QString semSugestao;
    const std::optional<QString> pasta =
        co_await escolher(EscolhaArquivo::PastaExportacao, semSugestao);
    // The order matters: self is tested before a member is called, and comecar() comes last so
    // that a cancelled choice does not leave the mark raised.
    if (!self || !pasta || !comecar(QStringLiteral("Exportando o diário…"))) co_return;
    // The lists on screen are copied here, before the background work starts, so a later reload
    // does not alter what is exported.
    Diario diario;
    diario.carteira = _estado->carteira();
    diario.historico = _estado->historico();
    diario.lancamentos = _estado->lancamentos();
    const auto cotacoes = _estado->cotacoes();
    const QDate hoje = plataforma().relogio->hojeLocal();
    QFuture<csv::ResultadoExportacao> trabalho = emSegundoPlano<csv::ResultadoExportacao>(
        [=, pasta = *pasta] { return csv::exportarCsv(pasta, diario, cotacoes, hoje); });
    const csv::ResultadoExportacao r = co_await trabalho;
    if (!self) co_return;
    terminar(r.ok, r.mensagem);
}

QCoro::Task<> OperacoesDiario::fazerBackup() {
    if (_ocupado) co_return;
    QPointer<OperacoesDiario> self(this);
    // On 9 March 2025 this suggests "lumetra_backup_2025-03-09.json"; year first makes the names
    // sort by date.
    const QString sugestao =
        QDir(pastaDocumentos())
            .filePath(
                QStringLiteral("lumetra_backup_%1.json")
                    .arg(plataforma().relogio->hojeLocal().toString(QStringLiteral("yyyy-MM-dd"))));
    const std::optional<QString> arquivo =
        co_await escolher(EscolhaArquivo::SalvarBackup, sugestao);
    if (!self || !arquivo || !comecar(QStringLiteral("Fazendo backup do diário…"))) co_return;
    // Unlike the CSV export, the backup takes the journal from storage and not from the lists on
    // screen. If it cannot be read the operation fails before the chosen file is written.
    const std::optional<Diario> diario = co_await CarteiraStorage::carregarDiario();
    if (!self) co_return;
    if (!diario) {
        terminar(false, kDiarioIlegivelBackup);
        co_return;
    }
    const QDateTime agora = plataforma().relogio->agoraUtc();
    QFuture<backup::Resultado> trabalho =
        emSegundoPlano<backup::Resultado>([d = *diario, agora, caminho = *arquivo] {
            // The success message replaces the result's own only when the write went well, so a
            // failure keeps the text that gravarArquivo gave.
            backup::Resultado g = backup::gravarArquivo(caminho, backup::codificar(d, agora));
            if (g.ok) g.mensagem = backup::mensagemBackupFeito(d, caminho);
            return g;
        });
    const backup::Resultado r = co_await trabalho;
    if (!self) co_return;
    terminar(r.ok, r.mensagem);
}

QCoro::Task<> OperacoesDiario::restaurarBackup() {
    if (_ocupado) co_return;
    QPointer<OperacoesDiario> self(this);
    const QString semSugestao;
    const std::optional<QString> arquivo =
        co_await escolher(EscolhaArquivo::AbrirBackup, semSugestao);
    if (!self || !arquivo || !comecar(QStringLiteral("Lendo o backup…"))) co_return;
    QFuture<backup::Leitura> leitura = emSegundoPlano<backup::Leitura>(
        [caminho = *arquivo] { return backup::lerArquivo(caminho); });
    const backup::Leitura lida = co_await leitura;
    if (!self) co_return;
    // A file that yields no journal ends here with the reader's own explanation, and the present
    // journal stays as it was.
    if (!lida.diario) {
        terminar(false, lida.erro);
        co_return;
    }
    // Nothing changes before the user has seen what the file holds.
    _ocupado = false;
    auto* confirmacao = new DialogoConfirmarRestauracao(_contexto ? _contexto->window() : nullptr,
                                                        *arquivo, _estado->carteira().size(),
                                                        _estado->historico().size(), *lida.diario);
    const int resposta = co_await abrirEEsperar(confirmacao);
    // comecar() can refuse here, since the mark was down while the question was open. Declining
    // ends without a message and without terminada.
    if (!self || resposta != QDialog::Accepted || !comecar(QStringLiteral("Restaurando…")))
        co_return;
    const bool gravado = co_await CarteiraStorage::substituirDiario(*lida.diario);
    if (!self) co_return;
    if (!gravado) {
        terminar(false, kFalhaRestaurar);
        co_return;
    }
    // The lists are read again before success is announced, so they are already the restored ones
    // when terminada is emitted.
    co_await _estado->recarregar();
    if (!self) co_return;
    terminar(true, backup::mensagemRestaurado(*lida.diario));
}

QCoro::Task<> OperacoesDiario::importarLancamentos() {
    if (_ocupado) co_return;
    QPointer<OperacoesDiario> self(this);
    const QString semSugestao;
    const std::optional<QString> arquivo =
        co_await escolher(EscolhaArquivo::AbrirLancamentos, semSugestao);
    if (!self || !arquivo || !comecar(QStringLiteral("Importando lançamentos…"))) co_return;
    const QDate hoje = plataforma().relogio->hojeLocal();
    QFuture<csv::LeituraLancamentos> leitura = lerLancamentos(*arquivo, hoje);
    const csv::LeituraLancamentos lida = co_await leitura;
    if (!self) co_return;
    // A file with problems is refused whole, before any write; the message is given the limit of
    // problems to list.
    if (!lida.ok()) {
        terminar(false, importacao::mensagemRecusa(lida, kProblemasNaTela));
        co_return;
    }
    // Filed against the journal as stored at this moment, inside the write's transaction.
    importacao::Resultado resultado;
    // The write fills resultado through the pointer and concluirImportacao reads it by reference.
    // It lives in this coroutine's frame, so fim has to be awaited here and not merely started.
    QCoro::Task<> fim =
        concluirImportacao(mudancas_diario::importarLancamentos(lida, hoje, &resultado), resultado);
    co_await fim;
}

QCoro::Task<> OperacoesDiario::importarB3() {
    if (_ocupado) co_return;
    QPointer<OperacoesDiario> self(this);
    const QString semSugestao;
    const std::optional<QString> escolhidos =
        co_await escolher(EscolhaArquivo::AbrirExtratosB3, semSugestao);
    if (!self || !escolhidos || !comecar(QStringLiteral("Lendo os extratos da B3…"))) co_return;
    const QDate hoje = plataforma().relogio->hojeLocal();
    // A copy of the lists on screen, used for the preview and its dialog only.
    Diario atual;
    atual.carteira = _estado->carteira();
    atual.historico = _estado->historico();
    atual.lancamentos = _estado->lancamentos();
    QFuture<ExtratosLidos> leitura =
        lerExtratos(escolhidos->split(QLatin1Char('\n'), Qt::SkipEmptyParts), atual, hoje);
    const ExtratosLidos lidos = co_await leitura;
    if (!self) co_return;
    // Nothing is written before the person has seen the preview.
    _ocupado = false;
    const std::optional<previa_b3::Escolhas> escolhas = co_await abrirDialogImportacaoB3(
        _contexto ? _contexto->window() : nullptr, atual, lidos.arquivos, lidos.previa, hoje);
    // No choices means that the preview was dismissed; nothing has been written and no message
    // follows.
    if (!self || !escolhas || !comecar(QStringLiteral("Importando…"))) co_return;
    // Worked out again inside the write's transaction, on the journal as stored then.
    importacao::Resultado resultado;
    QCoro::Task<> fim = concluirImportacao(
        mudancas_diario::importarB3(lidos.arquivos, *escolhas, hoje, &resultado), resultado);
    co_await fim;
}

// The common end of both imports: waits for the write, then reports. resultado is filled by that
// write, so it must not be read before gravacao completes, and the caller has to keep it alive
// until this task ends.
QCoro::Task<> OperacoesDiario::concluirImportacao(QCoro::Task<ResultadoMudanca> gravacao,
                                                  const importacao::Resultado& resultado) {
    QPointer<OperacoesDiario> self(this);
    const ResultadoMudanca r = co_await gravacao;
    if (!self) co_return;
    // A refusal comes with a list of problems to show; any other result that is not feita() gets
    // the general failure text.
    if (r.resultado == ResultadoAlteracao::Recusada) {
        terminar(false, importacao::mensagemRecusa(resultado.problemas, kProblemasNaTela));
        co_return;
    }
    if (!r.feita()) {
        terminar(false, kFalhaImportar);
        co_return;
    }
    // Reloading comes before the message, so the imported lines are in the lists when success is
    // reported.
    co_await _estado->recarregar();
    if (!self) co_return;
    terminar(true, importacao::mensagemImportado(resultado));
}

}  // namespace lumetra
