// Renders the main and detail screens in their states to PNG files, for looking at the screens by
// eye:
//   captura_telas <pasta>
// Uses the local HTTP server for the scan and the quote service, and a store in a temporary
// folder.

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>

#include "apoio_detalhe.h"
#include "platform/armazenamento.h"
#include "platform/cliente_http.h"
#include "platform/plataforma.h"
#include "portfolio/alertas.h"
#include "portfolio/backup_diario.h"
#include "portfolio/carteira_storage.h"
#include "portfolio/estado_carteira.h"
#include "shell/carteira/aba_carteira.h"
#include "shell/carteira/dialogo_adicionar_carteira.h"
#include "shell/carteira/dialogo_comprar_mais.h"
#include "shell/carteira/dialogo_encerrar_posicao.h"
#include "shell/carteira/dialogo_evento_societario.h"
#include "shell/carteira/dialogo_lancamentos.h"
#include "shell/carteira/menu_diario.h"
#include "shell/carteira/operacoes_diario.h"
#include "shell/carteira/popup_alertas.h"
#include "shell/detalhe/mini_grafico_velas.h"
#include "shell/detalhe/tela_detalhe_acao.h"
#include "shell/my_app.h"
#include "shell/principal/tela_principal.h"
#include "support/servidor_http_teste.h"
#include "ui/animacoes.h"
#include "ui/area_atualizavel.h"
#include "ui/barra_abas.h"
#include "ui/barra_mensagem.h"
#include "ui/tema.h"

using namespace lumetra;
using lumetra::teste::Resposta;
using lumetra::teste::ServidorHttpTeste;

namespace {

// Walks the application through one fixed sequence of states on the offscreen platform and saves a
// numbered picture after each. The order matters: each step builds on the server answers, stored
// journal, selected tab and open page that the steps before it left behind, so moving or dropping
// one changes the pictures that follow. Server answers are registered before the action that
// requests them, and data written straight to the store is followed by a reload so that the
// screens pick it up. Clicks find their widget by object name across the whole application, and a
// missing widget ends the run instead of yielding misleading pictures.
QString g_pasta;

// The window with any open dialog painted over it, as the user sees it.
void salvar(QWidget* janela, const QString& nome) {
    // Runs the event loop so that pending layouts, paints and short requests settle before the
    // grab; it also adds 150 ms to every timed step below.
    QTest::qWait(150);
    QPixmap imagem = janela->grab();
    // grab() renders a widget and its children only, so a dialog, being a window of its own, has
    // to be painted in at its place. Only the active modal dialog is handled; a pop-up menu is not
    // modal and is composed by hand further down.
    if (auto* dialogo = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
        QPainter p(&imagem);
        p.drawPixmap(janela->mapFromGlobal(dialogo->mapToGlobal(QPoint(0, 0))), dialogo->grab());
    }
    const QString caminho = QDir(g_pasta).filePath(nome);
    imagem.save(caminho);
    qInfo("%s", qPrintable(caminho));
}

void clicar(const char* nome) {
    QWidget* alvo = nullptr;
    // Looks through all widgets, not just the main window's, because the buttons wanted are often
    // in dialogs. Hidden ones are skipped, and if several visible widgets share the name the last
    // in the list is clicked.
    for (QWidget* w : QApplication::allWidgets()) {
        if (w->objectName() == QLatin1String(nome) && w->isVisible()) alvo = w;
    }
    if (!alvo) qFatal("widget %s not found", nome);
    QTest::mouseClick(alvo, Qt::LeftButton);
}

}  // namespace

int main(int argc, char** argv) {
    // Has to precede QApplication, whose constructor loads the platform plugin; a value set later
    // would have no effect. It replaces whatever the environment had.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc < 2) {
        qCritical("usage: captura_telas <folder>");
        return 2;
    }
    g_pasta = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(g_pasta);
    // Without animations a grab shows the final look of a state, not a frame halfway through a
    // transition.
    animacoes::definirAtivas(false);
    tema::aplicar(app);

    QTemporaryDir dados;
    ServidorHttpTeste servidor;
    Resposta lenta = Resposta::json(ServidorHttpTeste::lerFixture("varredura/completa.json"));
    // The delay keeps the scan pending for picture 03. The steps from showing the window to that
    // grab wait about 150 + 150 + 100 + 150 = 550 ms, well under 1500, and the 1800 ms wait after
    // it outlasts the delay.
    lenta.atrasoMs = 1500;
    servidor.responder("/api_app/api_sinais.php", lenta);

    Plataforma p;
    p.config.varreduraUrl = servidor.url();
    p.config.varreduraChave = QStringLiteral("chave-de-teste");
    p.config.cotacaoPrimarioUrl = p.config.cotacaoSecundarioUrl = p.config.cookieUrl =
        servidor.url();
    p.http = std::make_shared<ClienteHttp>();
    p.armazenamento =
        std::make_shared<ArmazenamentoChaveValor>(QDir(dados.path()).filePath("dados.sqlite"));
    // Installed before MyApp is built, so that what it requests and reads at start-up goes to the
    // local server and the temporary store.
    trocarPlataforma(p);

    // Declared after the folder and the server, so it is destroyed before them and the
    // application's widgets are gone first.
    QWidget janela;
    janela.setWindowTitle(QStringLiteral("Lumetra Invest"));
    auto* l = new QVBoxLayout(&janela);
    l->setContentsMargins(0, 0, 0, 0);
    auto* raiz = new MyApp(&janela);
    l->addWidget(raiz);
    janela.resize(1280, 720);
    janela.show();

    salvar(&janela, "01_aviso_legal.png");
    // Putting the disclaimer off leads to the invitation, from which it is opened again and
    // accepted; both pictures need this detour before the acceptance.
    clicar("botaoDepois");
    salvar(&janela, "02_convite.png");
    clicar("botaoLerAvisoLegal");
    QTest::qWait(100);
    clicar("botaoConcordo");
    salvar(&janela, "03_carregando.png");
    QTest::qWait(1800);
    salvar(&janela, "04_lista_b3.png");
    // Tabs are chosen by index: 0 is B3, 1 is Nasdaq and 2 is the portfolio.
    raiz->telaPrincipal()->findChild<BarraAbas*>()->definirAtual(1);
    salvar(&janela, "05_lista_nasdaq.png");

    // Registering the same path again replaces the slow answer. This one has no delay, so 300 ms
    // after the refresh is enough for the failure to show.
    servidor.responder("/api_app/api_sinais.php",
                       Resposta::texto("indisponível", "text/plain", 503));
    clicar("botaoAtualizar");
    QTest::qWait(300);
    salvar(&janela, "06_erro.png");

    // Favourites and positions stored: the chips turn into favourites and CARTEIRA gets a badge.
    auto esperar = [](auto t) { QCoro::waitFor(std::move(t)); };
    // These writes bypass the screens, which go on showing the old data until
    // _carregarDadosLocais() below.
    esperar(CarteiraStorage::alternarFavorito(QStringLiteral("PETR4.SA")));
    esperar(CarteiraStorage::alternarFavorito(QStringLiteral("AAPL")));
    // The numbers are entry price, quantity, stop and target: 100 shares bought at 40, stop at 38,
    // target at 44.
    esperar(CarteiraStorage::adicionarCarteira(
        AtivoCarteira(QStringLiteral("PETR4.SA"), 40, 100, 38, 44)));
    esperar(CarteiraStorage::adicionarCarteira(
        AtivoCarteira(QStringLiteral("AAPL"), 200, 5, 190, 230)));
    // The scan has to succeed again before the refresh, or the list would stay in the error state
    // of picture 06.
    servidor.responder("/api_app/api_sinais.php",
                       Resposta::json(ServidorHttpTeste::lerFixture("varredura/completa.json")));
    esperar(raiz->telaPrincipal()->_carregarDadosLocais());
    raiz->telaPrincipal()->findChild<BarraAbas*>()->definirAtual(0);
    clicar("botaoAtualizar");
    QTest::qWait(300);
    salvar(&janela, "07_favoritos.png");

    janela.resize(520, 720);
    salvar(&janela, "08_estreita.png");
    // Back to full width, since the later pictures are meant to be 1280 wide.
    janela.resize(1280, 720);

    // Three matches for one name make the application ask which company is meant instead of
    // opening a page directly.
    servidor.responder("/v1/finance/search", Resposta::json(R"({"quotes":[
        {"symbol":"PBR","quoteType":"EQUITY","longname":"Petróleo Brasileiro S.A. - Petrobras","exchDisp":"NYSE"},
        {"symbol":"PETR4.SA","quoteType":"EQUITY","longname":"Petróleo Brasileiro S.A. - Petrobras","exchDisp":"São Paulo"},
        {"symbol":"PETR3.SA","quoteType":"EQUITY","longname":"Petróleo Brasileiro S.A. - Petrobras","exchDisp":"São Paulo"}]})"));
    auto* campo = raiz->findChild<QLineEdit*>("buscaController");
    campo->setText(QStringLiteral("petrobras"));
    clicar("botaoAnalisar");
    QTest::qWait(400);
    salvar(&janela, "09_seletor.png");
    clicar("resultadoEmpresa");
    QTest::qWait(200);
    salvar(&janela, "10_detalhe.png");

    // The add-position dialog as the detail screen opens it: price 38.5, the calculator open and
    // run; then the same dialog refusing a quantity of 0.
    QCoro::connect(abrirDialogAdicionarCarteira(raiz, QStringLiteral("PETR3.SA"), 38.5), raiz,
                   [](bool) {});
    // The opening coroutine is connected, not waited for: its result comes when the dialog ends,
    // and waiting here would block before the clicks that end it.
    QTest::qWait(200);
    clicar("barraCalculadora");
    clicar("botaoCalcular");
    salvar(&janela, "12_adicionar_carteira.png");
    auto* quantidade = QApplication::activeModalWidget()->findChild<QLineEdit*>("campoQuantidade");
    // The refused save leaves the dialog open, which is why it still has to be cancelled after the
    // picture.
    quantidade->setText(QStringLiteral("0"));
    clicar("botaoSalvar");
    salvar(&janela, "13_adicionar_invalido.png");
    clicar("botaoCancelar");
    QTest::qWait(100);

    clicar("botaoVoltar");
    QTest::qWait(100);
    // A search of blanks only, which brings up the message instead of a page.
    campo->setText(QStringLiteral("  "));
    clicar("botaoAnalisar");
    salvar(&janela, "11_mensagem.png");

    // Detail screen: the analysis of one share, shown when it has ended and its hourly chart has
    // its candles (after the message bar above has gone).
    QTest::qWait(BarraMensagem::kDuracaoPadraoMs + 200);
    auto abrirDetalhe = [raiz](const QString& simbolo) {
        raiz->abrirDetalhe(simbolo);
        // The newest page (a closed one may still wait for its deletion).
        TelaDetalheAcao* tela = raiz->findChildren<TelaDetalheAcao*>().constLast();
        // Loading has to end for a failed analysis too, as in picture 18; otherwise this wait
        // times out and aborts the run.
        if (!QTest::qWaitFor([tela] { return !tela->carregando(); }, 30000))
            qFatal("analysis of %s did not end", qPrintable(simbolo));
        // The chart loads its candles apart from the analysis, so it needs its own wait. A page
        // without a chart returns null and skips it.
        if (MiniGraficoVelas* grafico = tela->grafico()) {
            if (!QTest::qWaitFor([grafico] { return !grafico->carregando(); }, 15000))
                qFatal("candles of %s did not come", qPrintable(simbolo));
        }
        return tela;
    };
    // The answers must be in place before the page opens, because opening it starts the requests.
    teste::servirPetr4(servidor);
    TelaDetalheAcao* detalhe = abrirDetalhe(QStringLiteral("PETR4.SA"));
    salvar(&janela, "14_detalhe_apta_b3.png");
    QScrollBar* rolagem = detalhe->findChild<QScrollArea*>("vistaAnalise")->verticalScrollBar();
    rolagem->setValue(rolagem->maximum());  // down to the dividend card and the footer
    salvar(&janela, "15_detalhe_dividendos.png");

    // The add dialog as the page's button opens it (the reference price), calculator open.
    rolagem->setValue(0);
    clicar("botaoAdicionarCarteira");
    QTest::qWait(200);
    clicar("barraCalculadora");
    clicar("botaoCalcular");
    salvar(&janela, "16_detalhe_adicionar_carteira.png");
    clicar("botaoCancelar");
    QTest::qWait(100);
    raiz->fecharPagina();

    teste::servirEua(servidor, QStringLiteral("NVDA"), teste::barrasDiarias(175, teste::subindo));
    abrirDetalhe(QStringLiteral("NVDA"));
    salvar(&janela, "17_detalhe_observacao_eua.png");
    raiz->fecharPagina();

    // Replaces only the daily chart of PETR4.SA; the other answers registered for it earlier stay
    // as they were.
    servidor.responder(teste::kGrafico + "PETR4.SA" + teste::kDiario,
                       Resposta::texto("erro", "text/plain", 500));
    abrirDetalhe(QStringLiteral("PETR4.SA"));
    salvar(&janela, "18_detalhe_erro.png");
    raiz->fecharPagina();
    QTest::qWait(100);

    // The portfolio tab with the demo's journal: one position at target, one at stop, one in
    // progress, two closed trades.
    esperar(CarteiraStorage::salvarCarteira(
        {AtivoCarteira(QStringLiteral("AAPL"), 232.09, 10, 220, 261.1),
         AtivoCarteira(QStringLiteral("PETR4.SA"), 32.95, 100, 31.3, 36.06),
         AtivoCarteira(QStringLiteral("CMIN3.SA"), 5.79, 500, 5.27, 6.72)}));
    // One gain and one loss, so that both signs appear in the history: (44.1 - 39.8) × 200 = 860
    // and (431.5 - 455) × 5 = -117.5.
    esperar(CarteiraStorage::salvarHistorico(
        {OperacaoHistorico(QStringLiteral("WEGE3.SA"), 39.8, 44.1, 200, QStringLiteral("ALVO"),
                           QStringLiteral("Segui o plano"), QStringLiteral("28/11/2026")),
         OperacaoHistorico(QStringLiteral("MSFT"), 455, 431.5, 5, QStringLiteral("STOP"),
                           QStringLiteral("Alterei o stop"), QStringLiteral("12/11/2026"))}));
    auto recente = [&servidor](const char* ticker, const QByteArray& fechamentos) {
        servidor.responder(
            QStringLiteral("/v8/finance/chart/%1?range=5d&interval=1d")
                .arg(QString::fromLatin1(ticker)),
            Resposta::json(R"({"chart":{"result":[{"indicators":{"quote":[{"close":)" +
                           fechamentos + "}]}}],\"error\":null}}"));
    };
    // The last close that is not null is the price. AAPL at 263.4 is past its target of 261.1,
    // PETR4.SA at 31.05 is below its stop of 31.3 with the null skipped, and CMIN3.SA at 6.11 lies
    // between 5.27 and 6.72.
    recente("AAPL", "[258.2,263.4]");
    recente("PETR4.SA", "[31.8,31.05,null]");
    recente("CMIN3.SA", "[6.02,6.11]");
    recente("WEGE3.SA", "[45.9]");
    recente("MSFT", "[470.2]");
    TelaPrincipal* principal = raiz->telaPrincipal();
    EstadoCarteira* estado = raiz->estadoCarteira();
    esperar(principal->_carregarDadosLocais());
    // Five distinct tickers: three positions and two closed trades. A missing price only warns,
    // and the remaining pictures are still taken.
    if (!QTest::qWaitFor([estado] { return estado->cotacoes().size() == 5; }, 10000))
        qWarning("captura_telas: the demo journal's prices did not all arrive");
    // The reload's refresh opens the alert pop-up (once per run; built here if it was spent).
    auto popupAberto = [] {
        auto* d = QApplication::activeModalWidget();
        return d && d->objectName() == QLatin1String("popupAlertas");
    };
    if (!QTest::qWaitFor(popupAberto, 3000)) {
        QCoro::connect(abrirEEsperar(new PopupAlertas(
                           &janela, estado->carteira(), estado->cotacoes(),
                           indicesEmAlerta(estado->carteira(), estado->cotacoes()))),
                       raiz, [](int) {});
    }
    salvar(&janela, "19_popup_alertas.png");
    clicar("botaoIrParaCarteira");
    QTest::qWait(100);
    // Selected explicitly because the pop-up built above ignores its result, so its button would
    // not change the tab.
    principal->findChild<BarraAbas*>()->definirAtual(2);
    salvar(&janela, "20_carteira.png");
    QScrollBar* rolagemCarteira = principal->findChild<AbaCarteira*>()->area()->verticalScrollBar();
    rolagemCarteira->setValue(rolagemCarteira->maximum());
    salvar(&janela, "20_carteira_rolada.png");
    rolagemCarteira->setValue(0);

    QCoro::connect(abrirDialogEncerrarPosicao(principal, estado, 0), raiz, [](bool) {});
    QTest::qWait(100);
    salvar(&janela, "21_encerrar.png");
    // A partial sale refused: more than is held.
    QApplication::activeModalWidget()
        ->findChild<QLineEdit*>("campoQuantidadeVenda")
        ->setText(QStringLiteral("15"));
    // Position 0 is AAPL with 10 shares, so a sale of 15 is refused and the dialog stays open.
    clicar("botaoMoverHistorico");
    QTest::qWait(100);
    salvar(&janela, "21a_venda_recusada.png");
    clicar("botaoCancelar");
    QTest::qWait(100);

    // The position's ledger: a second buy, a corporate event and its lines.
    QCoro::connect(abrirDialogComprarMais(principal, estado, 0), raiz, [](bool) {});
    QTest::qWait(100);
    QApplication::activeModalWidget()
        ->findChild<QLineEdit*>("campoQuantidadeCompra")
        ->setText(QStringLiteral("5"));
    salvar(&janela, "21b_comprar_mais.png");
    clicar("botaoRegistrarCompra");
    // Gives the purchase time to be stored before the next dialogs read the position, now 10 + 5 =
    // 15 shares.
    QTest::qWait(300);
    QCoro::connect(abrirDialogEventoSocietario(principal, estado, 0), raiz, [](bool) {});
    QTest::qWait(100);
    salvar(&janela, "21c_evento_societario.png");
    // The event is only pictured. Cancelling it means the ledger shown next has the second
    // purchase but no corporate event.
    clicar("botaoCancelar");
    QTest::qWait(100);
    QCoro::connect(abrirDialogLancamentos(principal, estado, 0), raiz, [] {});
    QTest::qWait(100);
    salvar(&janela, "21d_lancamentos.png");
    clicar("botaoFecharLancamentos");
    QTest::qWait(100);

    principal->findChild<AbaCarteira*>()->definirMostrarHistorico(true);
    salvar(&janela, "22_historico.png");

    // The journal menu open over the history summary (a pop-up of its own, painted on top).
    {
        BotaoMenuDiario* botao = nullptr;
        // The tab can hold more than one of these buttons; the visible one belongs to the side
        // being shown.
        for (auto* b : principal->findChildren<BotaoMenuDiario*>())
            if (b->isVisible()) botao = b;
        QMenu* menu = botao->menuDiario();
        // popup() returns at once, whereas exec() would block until the menu closed and no picture
        // could be taken.
        menu->popup(botao->mapToGlobal(QPoint(0, botao->height())));
        QTest::qWait(150);
        QPixmap imagem = janela.grab();
        QPainter p(&imagem);
        // Where the menu opens under the button (the offscreen screen may move it).
        p.drawPixmap(botao->mapTo(&janela, QPoint(0, botao->height())), menu->grab());
        p.end();
        imagem.save(QDir(g_pasta).filePath(QStringLiteral("25_menu_diario.png")));
        menu->hide();
    }
    // Restore: the confirmation, then the message; then a file from a newer version.
    {
        OperacoesDiario* operacoes = principal->findChild<AbaCarteira*>()->operacoesDiario();
        const QString arquivo = QDir(g_pasta).filePath(QStringLiteral("backup_demo.json"));
        QFile f(arquivo);
        f.open(QIODevice::WriteOnly);
        // The backup holds the journal as it stands, so restoring it leaves the same positions and
        // trades for the steps after it.
        f.write(backup::codificar(*QCoro::waitFor(CarteiraStorage::carregarDiario()),
                                  QDateTime::currentDateTimeUtc()));
        // Closing flushes the buffered text, so the restore reads a complete file.
        f.close();
        QString escolha = arquivo;
        // Answers in place of the file dialog, which nobody could operate here. escolha is
        // captured by reference, so assigning it a new path below redirects the next restore
        // without installing another function.
        operacoes->definirEscolha(
            [&escolha](EscolhaArquivo, const QString&) -> std::optional<QString> {
                return escolha;
            });
        QCoro::connect(operacoes->restaurarBackup(), raiz, [] {});
        QTest::qWait(200);
        salvar(&janela, "26_confirmar_restauracao.png");
        clicar("botaoConfirmarRestauracao");
        QTest::qWait(200);
        salvar(&janela, "27_restaurado.png");
        QByteArray nova = backup::codificar(Diario{}, QDateTime::currentDateTimeUtc());
        // Matches the encoded text literally, so it relies on codificar() writing compact JSON
        // with version 2. If either changes, the text stays as it is and picture 28 no longer
        // shows a refusal.
        nova.replace("\"versao\":2", "\"versao\":3");
        escolha = QDir(g_pasta).filePath(QStringLiteral("backup_futuro.json"));
        QFile futuro(escolha);
        futuro.open(QIODevice::WriteOnly);
        futuro.write(nova);
        futuro.close();
        QCoro::connect(operacoes->restaurarBackup(), raiz, [] {});
        QTest::qWait(200);
        salvar(&janela, "28_restauracao_recusada.png");
        // Removes the function before escolha goes out of scope, since it would otherwise keep a
        // dangling reference.
        operacoes->definirEscolha({});
        QFile::remove(arquivo);
        QFile::remove(escolha);
    }

    // Both sides empty.
    esperar(CarteiraStorage::salvarCarteira({}));
    esperar(CarteiraStorage::salvarHistorico({}));
    // The history side is still selected from before, so its empty state is pictured first and the
    // positions side after the switch.
    esperar(principal->_carregarDadosLocais());
    salvar(&janela, "23_historico_vazio.png");
    principal->findChild<AbaCarteira*>()->definirMostrarHistorico(false);
    salvar(&janela, "24_carteira_vazia.png");
    return 0;
}
