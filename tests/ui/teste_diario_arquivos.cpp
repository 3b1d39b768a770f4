// Export, backup and restore from the portfolio tab, and the results chart, on the offscreen
// platform with a real store file; the file dialogs are answered by the test.
#include <qcoro/qcorotask.h>

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

#include "platform/armazenamento.h"
#include "platform/plataforma.h"
#include "portfolio/backup_diario.h"
#include "portfolio/carteira_storage.h"
#include "portfolio/estado_carteira.h"
#include "portfolio/mudancas_diario.h"
#include "shell/carteira/aba_carteira.h"
#include "shell/carteira/dialogo_importacao_b3.h"
#include "shell/carteira/dialogo_lancamentos.h"
#include "shell/carteira/grafico_resultados.h"
#include "shell/carteira/menu_diario.h"
#include "shell/carteira/operacoes_diario.h"
#include "ui/animacoes.h"
#include "ui/barra_mensagem.h"
#include "ui/tema.h"

using namespace lumetra;

namespace {

// Decodes a literal as UTF-8 explicitly, so accented text in the expected messages compares equal
// to what the widgets show.
QString u(const char* utf8) {
    return QString::fromUtf8(utf8);
}

// One open position of 100 at 40 and two closed trades, VALE3 (58 − 60) × 10 = −20 and AAPL (170 −
// 150) × 2 = +40. The ledger is left empty on purpose: the export and import tests count on the
// five lines derived from this journal, one for the position and two per trade. Changing an entry
// here changes the counts, sums and messages expected below.
Diario diarioExemplo() {
    return Diario{.carteira = {AtivoCarteira(u("PETR4.SA"), 40, 100, 38, 44)},
                  .historico = {OperacaoHistorico(u("VALE3.SA"), 60, 58, 10, u("STOP"),
                                                  u("Alterei o stop"), u("02/03/2026")),
                                OperacaoHistorico(u("AAPL"), 150, 170, 2, u("ALVO"),
                                                  u("Segui o plano"), u("01/03/2026"))},
                  .favoritos = {u("PETR4.SA")},
                  .lancamentos = {},
                  .imposto = {}};
}

// Ten columns, so a row appended to this header needs nine semicolons, empty fields included, and
// its own CRLF.
const QByteArray kCabecalhoLancamentos =
    "data;ticker;tipo;quantidade;preco;custos;imposto_retido;corretora;fator;observacao\r\n";

}  // namespace

// Every test, and every data row, starts from an empty store in a new folder. A test calls abrir()
// before it uses the menu, the message or the tab, because those helpers go through _aba, which is
// set there.
class TesteDiarioArquivos : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> _pasta;
    // The same object is handed to the platform in init(), so what a test reads here is what the
    // application code wrote.
    std::shared_ptr<ArmazenamentoChaveValor> _store;
    // Parent of the state and the tab, which are therefore held below as plain pointers: resetting
    // the window ends them too, and they must not be used until the next abrir().
    std::unique_ptr<QWidget> _janela;
    EstadoCarteira* _estado = nullptr;
    AbaCarteira* _aba = nullptr;
    // What the next file dialog answers; empty: cancelled.
    QString _escolha;

    // Puts the journal in the store first and builds the window on top of it, so the tab is
    // created over a state that has already loaded.
    void abrir(const Diario& diario) {
        QVERIFY(QCoro::waitFor(CarteiraStorage::substituirDiario(diario)));
        _janela = std::make_unique<QWidget>();
        _janela->resize(900, 720);
        _estado = new EstadoCarteira(_janela.get());
        QCoro::waitFor(_estado->recarregar());
        _aba = new AbaCarteira(_estado, _janela.get());
        _aba->resize(900, 720);
        // Stands in for the file dialogs whatever kind of choice is asked for. The lambda reads
        // _escolha when it is called, not when it is installed, so a test can set or change the
        // answer up to the moment it triggers a menu entry.
        _aba->operacoesDiario()->definirEscolha(
            [this](EscolhaArquivo, const QString&) -> std::optional<QString> {
                if (_escolha.isEmpty()) return std::nullopt;
                return _escolha;
            });
        _janela->show();
        // The menu helper looks for a button that is visible, which a child widget is only once
        // its window is shown.
        QVERIFY(QTest::qWaitForWindowExposed(_janela.get()));
    }

    // Gives an empty text while there is no message bar, so callers can poll it before the bar has
    // appeared.
    QString mensagem() const {
        auto* barra = BarraMensagem::atual(_aba);
        return barra ? barra->texto() : QString();
    }

    // Runs a menu entry as the user does: the action of the first menu button on screen.
    void escolherNoMenu(const char* acao) {
        // A rebuilt side replaces the old one on the next turn of the loop.
        const auto visivel = [this]() -> BotaoMenuDiario* {
            // Several buttons can carry this object name, so the first visible one is taken rather
            // than the first found.
            for (auto* b : _aba->findChildren<BotaoMenuDiario*>(u("botaoMenuDiario")))
                if (b->isVisible()) return b;
            return nullptr;
        };
        // Polling keeps the event loop turning, which lets a pending replacement of the side take
        // place.
        QTRY_VERIFY(visivel());
        // Asked for again after the wait instead of keeping a pointer from it, since turning the
        // loop may delete widgets.
        BotaoMenuDiario* botao = visivel();
        // Found by object name, so the visible wording of the entries can change without touching
        // the callers.
        auto* a = botao->menuDiario()->findChild<QAction*>(QLatin1String(acao));
        QVERIFY(a);
        // Callers go on to drive modal dialogs after this returns, so an entry must open its
        // dialog without blocking here; results are then awaited by polling.
        a->trigger();
    }

    // The stored values as they stand, for before and after comparisons: a test that expects
    // "nothing written" compares two of these lists. A missing key reads as empty text, so the two
    // cases look alike, and the tax part of the journal is not included.
    QStringList brutos() const {
        return {
            _store->lerTexto(CarteiraStorage::chaveCarteira).value_or(QString()),
            _store->lerTexto(CarteiraStorage::chaveHistorico).value_or(QString()),
            _store->lerLista(CarteiraStorage::chaveFavoritos).value_or(QStringList{}).join(u("|")),
            _store->lerTexto(CarteiraStorage::chaveLancamentos).value_or(QString())};
    }

    // The window with the dialog over it, as a person sees it, when asked for
    // (LUMETRA_CAPTURAS=folder): for looking at, not for comparing.
    void capturar(QWidget* dialogo, const QString& nome) {
        const QString pasta = qEnvironmentVariable("LUMETRA_CAPTURAS");
        if (pasta.isEmpty()) return;
        // Gives the dialog time to be laid out and painted before the picture is taken.
        QTest::qWait(150);
        // Grabbing the window leaves out the dialog, which is a top-level widget of its own, so
        // the dialog is grabbed separately and drawn at its place, converted from screen to window
        // coordinates.
        QPixmap imagem = _janela->grab();
        QPainter p(&imagem);
        p.drawPixmap(_janela->mapFromGlobal(dialogo->mapToGlobal(QPoint(0, 0))), dialogo->grab());
        // The painter has to let go of the pixmap before it is saved.
        p.end();
        imagem.save(QDir(pasta).filePath(nome));
    }

    // Replaces the content of an existing file. The file is closed when the function returns, so
    // the application can read the complete bytes right after.
    void escreverArquivo(const QString& caminho, const QByteArray& bytes) {
        QFile f(caminho);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }

  private slots:
    // Runs once, before the first test. With animations off, checks on visibility and on removed
    // widgets need not wait out a transition.
    void initTestCase() {
        animacoes::definirAtivas(false);
        tema::aplicar(*qApp);
    }
    // Runs before each test and each data row. The folder comes first because the store file lives
    // in it, and the cleared answer means that a test which sets none gets a cancelled file
    // dialog.
    void init() {
        _pasta = std::make_unique<QTemporaryDir>();
        QVERIFY(_pasta->isValid());
        _store = std::make_shared<ArmazenamentoChaveValor>(_pasta->filePath(u("lumetra.sqlite")));
        plataforma().armazenamento = _store;
        _escolha.clear();
    }
    // The window goes first, while the store its widgets work with still exists. Both references
    // to the store are then dropped, before the next init() replaces the folder and so deletes the
    // file.
    void cleanup() {
        _janela.reset();
        plataforma().armazenamento.reset();
        _store.reset();
    }

    // The menu sits in both summary headers, and on the open side of an empty journal too; the
    // chart shows from two closed trades on.
    void menuEGrafico() {
        abrir(diarioExemplo());
        auto* botao = _aba->findChild<BotaoMenuDiario*>(u("botaoMenuDiario"));
        QVERIFY(botao && botao->isVisible());
        QStringList textos;
        // Separators are actions too, with no text of their own to compare; the order of the
        // remaining entries is part of the check.
        for (QAction* a : botao->menuDiario()->actions())
            if (!a->isSeparator()) textos << a->text();
        QCOMPARE(textos,
                 (QStringList{u("Exportar CSV"), u("Importar lançamentos"), u("Importar da B3"),
                              u("Fazer backup"), u("Restaurar backup")}));

        _aba->definirMostrarHistorico(true);
        QTRY_VERIFY(_aba->findChild<QWidget*>(u("resumoHistorico")));
        auto* resumo = _aba->findChild<QWidget*>(u("resumoHistorico"));
        // Searched inside the history header, not the whole tab, so a button on the other side
        // cannot satisfy the check.
        QVERIFY(resumo->findChild<BotaoMenuDiario*>(u("botaoMenuDiario")));
        auto* grafico = _aba->findChild<GraficoResultados*>(u("graficoResultados"));
        QVERIFY(grafico);
        QTRY_VERIFY(grafico->isVisible());
        // AAPL +40 on 01/03, then VALE3 -20 on 02/03.
        const GeometriaResultados g = grafico->geometria();
        // 40 − 20 = 20. The sample lists the later trade first, so the two dates also check that
        // the chart runs in order of date.
        QCOMPARE(g.textoFinal, u("+20.00"));
        QCOMPARE(g.textoPrimeiraData, u("01/03/2026"));
        QCOMPARE(g.textoUltimaData, u("02/03/2026"));

        // Leaves a single closed trade, one short of what the chart needs, and no open position,
        // which sets up the empty open side checked at the end.
        QVERIFY(QCoro::waitFor(CarteiraStorage::substituirDiario(
            Diario{.carteira = {},
                   .historico = {diarioExemplo().historico.first()},
                   .favoritos = {},
                   .lancamentos = {},
                   .imposto = {}})));
        // The store was written directly, so the state has to be reloaded before the tab can show
        // the change.
        QCoro::waitFor(_estado->recarregar());
        QTRY_VERIFY(_aba->findChild<QWidget*>(u("resumoHistorico")));
        QTRY_VERIFY(!_aba->findChild<GraficoResultados*>(u("graficoResultados")));

        _aba->definirMostrarHistorico(false);
        QTRY_VERIFY(_aba->findChild<QWidget*>(u("conteudoEmAberto")));
        QTRY_VERIFY(_aba->findChild<BotaoMenuDiario*>(u("botaoMenuDiario")));
    }

    // Backup, a changed journal, restore after confirming: the store holds what it held.
    void backupERestauracao() {
        abrir(diarioExemplo());
        const QStringList antes = brutos();
        _escolha = _pasta->filePath(u("backup.json"));
        escolherNoMenu("acaoFazerBackup");
        // Both conditions are needed: not being busy could also be true before the work starts,
        // and the file can exist while it is still being written.
        QTRY_VERIFY(!_aba->operacoesDiario()->ocupado() && QFile::exists(_escolha));
        QTRY_COMPARE(mensagem(), u("Backup salvo: 1 posição e 2 operações em %1.")
                                     .arg(QDir::toNativeSeparators(_escolha)));

        // Empties the history only, which is why the confirmation below speaks of 1 position and 0
        // operations in the current journal.
        QCoro::waitFor(CarteiraStorage::salvarHistorico({}));
        QCoro::waitFor(_estado->recarregar());
        // Makes sure the journal really differs now; otherwise the equality after the restore
        // would prove nothing.
        QVERIFY(brutos() != antes);

        escolherNoMenu("acaoRestaurarBackup");
        QTRY_VERIFY(qobject_cast<DialogoConfirmarRestauracao*>(QApplication::activeModalWidget()));
        auto* dialogo = QApplication::activeModalWidget();
        QCOMPARE(dialogo->findChild<QLabel*>(u("textoConfirmarRestauracao"))->text(),
                 u("O diário atual (1 posição e 0 operações) será substituído pelo do arquivo "
                   "backup.json (1 posição e 2 operações). Uma cópia do diário atual fica "
                   "guardada à parte."));
        QTest::mouseClick(dialogo->findChild<QPushButton*>(u("botaoConfirmarRestauracao")),
                          Qt::LeftButton);
        QTRY_COMPARE(mensagem(), u("Backup restaurado: 1 posição e 2 operações. O diário "
                                   "anterior foi guardado à parte."));
        // Compared as stored text, so the restore must bring back the same representation and not
        // just equivalent entries.
        QCOMPARE(brutos(), antes);
        QCOMPARE(_estado->historico().size(), 2);
        // The replaced history is kept under its own key with this prefix, and one restore leaves
        // exactly one such copy.
        QCOMPARE(_store->chavesComPrefixo(CarteiraStorage::chaveHistorico + u(".antes-")).size(),
                 1);
    }

    // A refused file, a cancelled confirmation and a cancelled file dialog change nothing.
    void restauracaoQueNaoAcontece_data() {
        QTest::addColumn<QByteArray>("arquivo");  // empty: the file dialog is cancelled
        // False means that the confirmation is expected and gets Esc. True does not press the
        // confirm button: those rows end before a confirmation opens.
        QTest::addColumn<bool>("confirmar");
        QTest::addColumn<QString>("mensagem");
        // A valid backup of an empty journal with just its version number raised. If the encoder
        // stops writing this exact text, the replacement does nothing and the row no longer tests
        // a newer version.
        QByteArray maisNova = backup::codificar(Diario{}, QDateTime::currentDateTimeUtc());
        maisNova.replace("\"versao\":2", "\"versao\":7");
        QTest::newRow("versão mais nova")
            << maisNova << true << u("Este backup foi feito por uma versão mais nova");
        // Cut in the middle of a key, so it is not complete JSON.
        QTest::newRow("cortado") << QByteArray("{\"formato\":\"lumetra-diario\",\"ver") << true
                                 << u("está incompleto");
        QTest::newRow("Esc na confirmação")
            << backup::codificar(Diario{}, QDateTime::currentDateTimeUtc()) << false << QString();
        QTest::newRow("diálogo cancelado") << QByteArray() << true << QString();
    }
    void restauracaoQueNaoAcontece() {
        QFETCH(QByteArray, arquivo);
        QFETCH(bool, confirmar);
        QFETCH(QString, mensagem);
        abrir(diarioExemplo());
        const QStringList antes = brutos();
        if (!arquivo.isEmpty()) {
            _escolha = _pasta->filePath(u("backup.json"));
            QFile f(_escolha);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(arquivo);
        }
        // Created before the menu entry runs, so the signal is counted even if it comes at once.
        QSignalSpy fim(_aba->operacoesDiario(), &OperacoesDiario::terminada);
        escolherNoMenu("acaoRestaurarBackup");
        if (!confirmar) {
            QTRY_VERIFY(
                qobject_cast<DialogoConfirmarRestauracao*>(QApplication::activeModalWidget()));
            QTest::keyClick(QApplication::activeModalWidget(), Qt::Key_Escape);
            QTRY_VERIFY(!QApplication::activeModalWidget());
        }
        if (!mensagem.isEmpty()) {
            QTRY_COMPARE(fim.size(), 1);
            QCOMPARE(fim.at(0).at(0).toBool(), false);
            // The column variable hides the helper of the same name, hence the explicit this.
            QVERIFY2(this->mensagem().contains(mensagem), qPrintable(this->mensagem()));
            QCOMPARE(BarraMensagem::atual(_aba)->cor(), cores::kMensagemFalha);
        } else {
            // A signal that should not come cannot be polled for, so the loop runs for a short
            // while and the count must still be zero. Cancelling is not reported as a failure.
            QTest::qWait(50);
            QCOMPARE(fim.size(), 0);
        }
        QVERIFY(!QApplication::activeModalWidget());
        QCOMPARE(brutos(), antes);
        // No copy set aside either: a restore that does not happen must leave no extra key behind.
        QCOMPARE(_store->chavesComPrefixo(CarteiraStorage::chaveCarteira + u(".")), QStringList{});
    }

    // Here the answer is a folder, and the export writes three CSV files into it. The store file
    // lies in the same folder, which the name filter leaves out.
    void exportacao() {
        abrir(diarioExemplo());
        _escolha = _pasta->path();
        escolherNoMenu("acaoExportarCsv");
        QTRY_VERIFY(mensagem().startsWith(u("Exportação concluída: 1 posição e 2 operações")));
        QStringList arquivos = QDir(_pasta->path()).entryList({u("*.csv")}, QDir::Files);
        QCOMPARE(arquivos.size(), 3);
        // value(0) yields an empty name when nothing matches, so a missing file fails at open()
        // instead of indexing out of range.
        QFile historico(QDir(_pasta->path()).filePath(arquivos.filter(u("operacoes")).value(0)));
        QVERIFY(historico.open(QIODevice::ReadOnly));
        // The header and the two closed trades.
        QCOMPARE(historico.readAll().count("\r\n"), 3);
        // The ledger the old journal stands for: two trades of two lines each, one card.
        QFile lancamentos(
            QDir(_pasta->path()).filePath(arquivos.filter(u("lancamentos")).value(0)));
        QVERIFY(lancamentos.open(QIODevice::ReadOnly));
        // 1 header + 2 × 2 trade lines + 1 line for the open position = 6.
        QCOMPARE(lancamentos.readAll().count("\r\n"), 6);
    }

    // New rows through the menu: in the journal and on screen, with the counts; the same rows
    // again are all there already.
    void importacao() {
        abrir(diarioExemplo());
        _escolha = _pasta->filePath(u("lancamentos.csv"));
        // The first row, undated, equals the line the sample position stands for and counts as
        // already there. The other two are new, and their tickers come without the ".SA" that the
        // journal shows.
        escreverArquivo(_escolha, kCabecalhoLancamentos +
                                      ";PETR4.SA;COMPRA;100;40;0;;;;\r\n"
                                      "01/12/2026;PETR4;COMPRA;50;43;;;;;\r\n"
                                      "02/12/2026;ITSA4;COMPRA;100;10;;;;;\r\n");
        QSignalSpy fim(_aba->operacoesDiario(), &OperacoesDiario::terminada);
        escolherNoMenu("acaoImportarLancamentos");
        QTRY_COMPARE(fim.size(), 1);
        QCOMPARE(fim.at(0).at(0).toBool(), true);
        QCOMPARE(mensagem(), u("2 lançamentos importados, 1 já estava no diário."));
        QCOMPARE(BarraMensagem::atual(_aba)->cor(), cores::kMensagemSucesso);
        QCOMPARE(_estado->carteira().size(), 2);
        QCOMPARE(_estado->carteira().at(0).ticker(), u("ITSA4.SA"));
        // 100 held + 50 imported.
        QCOMPARE(_estado->carteira().at(1).quantidade(), 150.0);
        // 5 lines derived from the sample + 2 new ones.
        QCOMPARE(_estado->lancamentos().size(), 7);

        // Same file again: the two rows added before are now recognised as well, so 3 are already
        // there and the ledger stays at 7.
        escolherNoMenu("acaoImportarLancamentos");
        QTRY_COMPARE(fim.size(), 2);
        QCOMPARE(mensagem(), u("0 lançamentos importados, 3 já estavam no diário."));
        QCOMPARE(_estado->lancamentos().size(), 7);
    }

    // A file with many bad rows: nothing written, the first problems on screen and a count of the
    // rest.
    void importacaoRecusada() {
        abrir(diarioExemplo());
        const QStringList antes = brutos();
        _escolha = _pasta->filePath(u("ruins.csv"));
        QByteArray linhas = kCabecalhoLancamentos;
        // Only the price is bad, so each row gives exactly one problem.
        for (int i = 0; i < 8; ++i) linhas += "01/12/2026;PETR4;COMPRA;100;abc;;;;;\r\n";
        escreverArquivo(_escolha, linhas);
        QSignalSpy fim(_aba->operacoesDiario(), &OperacoesDiario::terminada);
        escolherNoMenu("acaoImportarLancamentos");
        QTRY_COMPARE(fim.size(), 1);
        QCOMPARE(fim.at(0).at(0).toBool(), false);
        QCOMPARE(BarraMensagem::atual(_aba)->cor(), cores::kMensagemFalha);
        const QStringList texto = mensagem().split(u("\n"));
        // A heading, the first 5 problems and a closing line for the other 8 − 5 = 3 make 7 lines.
        QCOMPARE(texto.size(), 7);
        QCOMPARE(texto.first(), u("Nada foi importado: o arquivo tem 8 problemas."));
        QCOMPARE(texto.at(1), u("linha 2, coluna preco: \"abc\" não é um número"));
        QCOMPARE(texto.last(), u("e mais 3 problemas"));
        QCOMPARE(brutos(), antes);
    }

    // B3's two extracts through the menu: the preview per ticker with what is not imported, and
    // nothing written until "IMPORTAR".
    void importacaoB3() {
        abrir(diarioExemplo());
        const QStringList antes = brutos();
        const qsizetype linhasAntes = _estado->lancamentos().size();
        // Two chosen files travel in one answer, separated by a line break.
        _escolha = QStringLiteral(LUMETRA_FIXTURES_DIR "/b3/negociacao.xlsx\n" LUMETRA_FIXTURES_DIR
                                                       "/b3/movimentacao.xlsx");
        QSignalSpy fim(_aba->operacoesDiario(), &OperacoesDiario::terminada);
        escolherNoMenu("acaoImportarB3");
        QTRY_VERIFY(qobject_cast<DialogoImportacaoB3*>(QApplication::activeModalWidget()));
        auto* dialogo = qobject_cast<DialogoImportacaoB3*>(QApplication::activeModalWidget());
        QCOMPARE(dialogo->findChild<QLabel*>(u("resumoImportacaoB3"))->text(),
                 u("7 lançamentos a importar."));
        QStringList tickers;
        for (QLabel* l : dialogo->findChildren<QLabel*>(u("tickerImportacaoB3")))
            tickers << l->text();
        // The 3 and 4 entries per ticker add up to the 7 in the summary.
        QCOMPARE(tickers,
                 (QStringList{u("ITSA4.SA • 3 lançamentos"), u("PETR4.SA • 4 lançamentos")}));
        QVERIFY(
            dialogo->findChild<QLabel*>(u("naoImportadosB3"))->text().contains(u("Empréstimo")));
        auto* importar = dialogo->findChild<QPushButton*>(u("botaoImportarB3"));
        QVERIFY(importar->isEnabled());
        QVERIFY(!dialogo->findChild<QLabel*>(u("impedimentoImportacaoB3"))->isVisible());
        capturar(dialogo, u("importacao_b3.png"));
        // With the preview open and ready to import, the store must still be as it was.
        QCOMPARE(brutos(), antes);

        QTest::mouseClick(importar, Qt::LeftButton);
        QTRY_COMPARE(fim.size(), 1);
        QCOMPARE(fim.at(0).at(0).toBool(), true);
        QCOMPARE(mensagem(), u("7 lançamentos importados, 0 já estavam no diário."));
        QCOMPARE(_estado->lancamentos().size(), linhasAntes + 7);
    }

    // A sale of more than the extract bought (here the CSV form of the table): "IMPORTAR" waits
    // for the opening balance's average cost; Esc writes nothing; with it, the trade closes at
    // (35 − (200 × 20 + 100 × 30) ÷ 300) × 300 = 3500.
    void importacaoB3ComSaldoInicial() {
        abrir(Diario{});
        const QStringList antes = brutos();
        _escolha = _pasta->filePath(u("negociacao.csv"));
        // 300 sold against 100 bought leaves 200 shares that must come from before the extract.
        // Their cost is not in the file, and that is what blocks the import.
        escreverArquivo(
            _escolha, u("Data do Negócio;Tipo de Movimentação;Mercado;Prazo/Vencimento;Instituição;"
                        "Código de Negociação;Quantidade;Preço;Valor\r\n"
                        "10/03/2024;Compra;Mercado à Vista;-;XP;WEGE3;100;30,00;3.000,00\r\n"
                        "12/03/2024;Venda;Mercado à Vista;-;XP;WEGE3;300;35,00;10.500,00\r\n")
                          .toUtf8());
        QSignalSpy fim(_aba->operacoesDiario(), &OperacoesDiario::terminada);
        // Uses qWaitFor() and a null result because the QTRY macros leave with a plain return,
        // which does not compile in a lambda that returns a pointer.
        const auto abrirPrevia = [&]() -> DialogoImportacaoB3* {
            escolherNoMenu("acaoImportarB3");
            const bool aberto = QTest::qWaitFor([] {
                return qobject_cast<DialogoImportacaoB3*>(QApplication::activeModalWidget());
            });
            if (!aberto) return nullptr;
            return qobject_cast<DialogoImportacaoB3*>(QApplication::activeModalWidget());
        };
        DialogoImportacaoB3* dialogo = abrirPrevia();
        QVERIFY(dialogo);
        auto* importar = dialogo->findChild<QPushButton*>(u("botaoImportarB3"));
        QVERIFY(!importar->isEnabled());
        QCOMPARE(
            dialogo->findChild<QLabel*>(u("impedimentoImportacaoB3"))->text(),
            u("Informe o preço médio do saldo inicial de WEGE3.SA, ou importe antes um extrato "
              "que comece antes das vendas."));
        QTest::keyClick(dialogo, Qt::Key_Escape);
        QTRY_VERIFY(!QApplication::activeModalWidget());
        QCOMPARE(brutos(), antes);

        // A second preview is a new dialog, so the button and the field are looked up again
        // instead of reusing the earlier pointers.
        dialogo = abrirPrevia();
        QVERIFY(dialogo);
        importar = dialogo->findChild<QPushButton*>(u("botaoImportarB3"));
        auto* preco = dialogo->findChild<QLineEdit*>(u("campoPrecoSaldoInicial"));
        QVERIFY(preco);
        capturar(dialogo, u("importacao_b3_saldo.png"));
        // Typed with a decimal comma, as a user would; the button becomes enabled only after this.
        QTest::keyClicks(preco, u("20,00"));
        QTRY_VERIFY(importar->isEnabled());
        // The opening balance counts as an entry next to the purchase and the sale.
        QCOMPARE(dialogo->findChild<QLabel*>(u("resumoImportacaoB3"))->text(),
                 u("3 lançamentos a importar."));
        QTest::mouseClick(importar, Qt::LeftButton);
        // The spy has been listening since before the first preview, so a count of 1 also shows
        // that the one left with Esc emitted nothing.
        QTRY_COMPARE(fim.size(), 1);
        QCOMPARE(mensagem(), u("3 lançamentos importados, 0 já estavam no diário."));
        // 200 + 100 − 300 = 0 shares, so no position remains, just one closed trade of 350000
        // cents.
        QVERIFY(_estado->carteira().isEmpty());
        QCOMPARE(_estado->historico().size(), 1);
        QCOMPARE(_estado->historico().at(0).resultado(),
                 std::optional(Montante::deCentavos(350000)));
    }

    // A position's lines: the migrated buy takes its date (an impossible one is refused), and a
    // bonus without its cost takes the cost (10 shares at 12.34: (4000 + 123.40) ÷ 110 =
    // 37.4854…, shown 37.49); Enter in a field records it and the dialog stays open.
    void lancamentosTomamDataECusto() {
        abrir(diarioExemplo());
        // The cost is left unset, which is what makes the dialog offer a field for it.
        Lancamento bonus;
        bonus.ticker = u("PETR4.SA");
        bonus.tipo = TipoLancamento::Bonificacao;
        bonus.data = QDate(2026, 2, 1);
        bonus.quantidade = Decimal::inteiro(10);
        QVERIFY(
            QCoro::waitFor(mudancas_diario::registrarEvento(bonus, QDate(2026, 12, 18))).feita());
        QCoro::waitFor(_estado->recarregar());
        // Connected rather than waited for: the test has to go on and operate the dialog while it
        // is open. Index 0 is the sample's only position.
        QCoro::connect(abrirDialogLancamentos(_aba, _estado, 0), _aba, [] {});
        QTRY_VERIFY(qobject_cast<DialogoLancamentos*>(QApplication::activeModalWidget()));
        auto* dialogo = qobject_cast<DialogoLancamentos*>(QApplication::activeModalWidget());
        // Finds the label on every call, so it keeps working if the dialog rebuilds its content
        // after a change.
        const auto resumo = [dialogo] {
            return dialogo->findChild<QLabel*>(u("resumoLancamentos"))->text();
        };
        // Without a cost, the bonus adds shares but no money: 4000 ÷ 110 = 36.3636…, shown as
        // 36.36.
        QCOMPARE(resumo(), u("Em carteira: 110 un a R$ 36.36"));

        auto* data = dialogo->findChild<QLineEdit*>(u("campoDataLancamento"));
        QVERIFY(data);
        QTest::keyClicks(data, u("31/02/2026"));
        QTest::keyClick(data, Qt::Key_Return);
        // February has no 31st, so the entry is refused and the field stays for another try.
        QVERIFY(dialogo->findChild<QLineEdit*>(u("campoDataLancamento")));
        // Replaces the refused text; typing more keys would add to it.
        data->setText(u("05/01/2026"));
        QTest::keyClick(data, Qt::Key_Return);
        // The field disappearing is the sign that the date was accepted.
        QTRY_VERIFY(!dialogo->findChild<QLineEdit*>(u("campoDataLancamento")));
        auto* custo = dialogo->findChild<QLineEdit*>(u("campoCustoBonificacao"));
        QVERIFY(custo);
        QTest::keyClicks(custo, u("12,34"));
        QTest::keyClick(custo, Qt::Key_Return);
        QTRY_COMPARE(resumo(), u("Em carteira: 110 un a R$ 37.49"));
        QTRY_VERIFY(!dialogo->findChild<QLineEdit*>(u("campoCustoBonificacao")));

        // The closed trades' lines belong to other tickers and pass by the first condition; for
        // PETR4.SA, both the migrated buy and the bonus must carry a date.
        QVERIFY(
            std::all_of(_estado->lancamentos().cbegin(), _estado->lancamentos().cend(),
                        [](const Lancamento& l) { return l.ticker != u("PETR4.SA") || l.data; }));
        // The dialog is still there to receive Esc after two entries confirmed with Enter.
        QTest::keyClick(dialogo, Qt::Key_Escape);
        QTRY_VERIFY(!QApplication::activeModalWidget());
    }
};

// Supplies main() with the application object that the widgets need. The include after it is
// required because a Q_OBJECT class defined in a .cpp file needs its generated code in the same
// unit.
QTEST_MAIN(TesteDiarioArquivos)
#include "teste_diario_arquivos.moc"
