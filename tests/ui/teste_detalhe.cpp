// Detail screen of one share against the local server standing in for the quote service: the
// whole analysis or the error alone, the banner rules, both markets' grids, the dividend card and
// its simulator, the hourly chart with today's reference, adding to the portfolio, favourites,
// sharing, the keyboard and closing while the analysis runs.

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedLayout>
#include <QtTest>
#include <functional>

#include "apoio_detalhe.h"
#include "apoio_telas.h"
#include "platform/formatacao.h"
#include "platform/ticker.h"
#include "portfolio/ativo_carteira.h"
#include "portfolio/carteira_storage.h"
#include "portfolio/estado_carteira.h"
#include "shell/carteira/dialogo_adicionar_carteira.h"
#include "shell/detalhe/calculadora_dividendos_box.h"
#include "shell/detalhe/grade_indicadores.h"
#include "shell/detalhe/mini_grafico_velas.h"
#include "shell/detalhe/tela_detalhe_acao.h"
#include "support/sonda_laco.h"
#include "ui/barra_mensagem.h"
#include "ui/botao_icone.h"
#include "ui/cores.h"
#include "ui/etiqueta.h"

using namespace lumetra;
using namespace lumetra::teste;

namespace {

// Tells whether the widget would show if `raiz` did, whatever the state of the window itself. A
// widget that does not exist counts as not visible, so a negative check holds both for a hidden
// widget and for one that was not built.
bool visivel(QWidget* raiz, const char* nome) {
    auto* w = raiz->findChild<QWidget*>(QString::fromLatin1(nome));
    return w && w->isVisibleTo(raiz);
}

// Reads the colour from the label's palette, not from painted pixels. The label must exist, as the
// search result is used directly; the tests compare its text first or know that the view is up.
QRgb corDoTexto(QWidget* raiz, const char* nome) {
    return raiz->findChild<QLabel*>(QString::fromLatin1(nome))
        ->palette()
        .color(QPalette::WindowText)
        .rgba();
}

// Label → value of the indicator grid, in order.
QList<QPair<QString, QString>> grade(QWidget* tela) {
    QList<QPair<QString, QString>> r;
    for (MiniCardIndicador* c : tela->findChild<GradeIndicadores*>()->cards())
        r << qMakePair(c->rotulo(), c->valor());
    return r;
}

// Requests whose path with query is exactly `caminho`.
int pedidos(const ServidorHttpTeste& s, const QString& caminho) {
    // Each comparison adds 0 or 1. The count covers the server's whole log, so a test that
    // triggers the same request twice expects 1 and then 2, not 1 both times.
    int n = 0;
    for (const Requisicao& r : s.requisicoes()) n += r.caminho == caminho;
    return n;
}

// The page keeps its loading, error and analysis views in one stacked layout, so the name of the
// current widget tells which of them is shown, and that the others are not.
QString vistaAtual(TelaDetalheAcao* tela) {
    return tela->findChild<QStackedLayout*>()->currentWidget()->objectName();
}

// The page's hourly chart once its candles are shown; null when there is none or it failed.
MiniGraficoVelas* graficoCarregado(TelaDetalheAcao* tela) {
    // Null stands for every failure: no chart, a hidden one, candles that take over 5 s, an error
    // or an empty series. The callers need a single QVERIFY on the pointer.
    MiniGraficoVelas* g = tela->grafico();
    if (!g || !g->isVisibleTo(tela)) return nullptr;
    if (!QTest::qWaitFor([g] { return !g->carregando(); }, 5000)) return nullptr;
    return g->erro() || g->velas().empty() ? nullptr : g;
}

// Null when no dialog is open and also when the open one is of another kind, so it can be polled
// while the dialog is still on its way.
DialogoAdicionarCarteira* dialogoAdicionar() {
    return qobject_cast<DialogoAdicionarCarteira*>(dialogoAberto());
}

// A missing field gives a marker text with its name instead of a crash, and the failed comparison
// then says which field was absent.
QString textoCampo(QWidget* dialogo, const char* nome) {
    auto* c = dialogo->findChild<QLineEdit*>(QString::fromLatin1(nome));
    return c ? c->text() : QStringLiteral("<%1 ausente>").arg(QString::fromLatin1(nome));
}

}  // namespace

// init() and cleanup() run around each test and each data row, so every case has a server, a store
// and windows of its own. The usual order is to register the server's answers, open the page, wait
// for the analysis and then check the widgets.
class TesteDetalhe : public QObject {
    Q_OBJECT

  private:
    std::unique_ptr<AmbienteTela> _amb;

    // The application with the disclaimer put aside, then the detail page of `simbolo`.
    TelaDetalheAcao* abrirDetalhe(const QString& simbolo) {
        // The disclaimer dialog appears some time after the application opens, so it is waited
        // for, dismissed and waited out before the page is asked for. Left open, it would be the
        // dialog that dialogoAberto() finds later. Each step that fails returns null, which the
        // tests check.
        _amb->abrir();
        if (!QTest::qWaitFor([] { return dialogoAberto() != nullptr; }, 5000)) return nullptr;
        if (!clicar(dialogoAberto(), "botaoDepois")) return nullptr;
        if (!QTest::qWaitFor([] { return !dialogoAberto(); }, 5000)) return nullptr;
        // The page is returned at once, without waiting for its analysis. Tests that look at the
        // loading state or interrupt it start from here, the others from abrirAnalisado().
        _amb->raiz->abrirDetalhe(simbolo);
        return _amb->raiz->findChild<TelaDetalheAcao*>();
    }

    // Opens the page and waits for the analysis to end.
    TelaDetalheAcao* abrirAnalisado(const QString& simbolo) {
        // The limit of 20 s covers the whole chain of requests. The analysis may have ended in an
        // error: the wait is for its end, not for success.
        TelaDetalheAcao* tela = abrirDetalhe(simbolo);
        if (!tela || !QTest::qWaitFor([tela] { return !tela->carregando(); }, 20000))
            return nullptr;
        return tela;
    }

  private slots:
    void init() { _amb = std::make_unique<AmbienteTela>(); }
    void cleanup() { _amb.reset(); }

    void aptaB3ComFundamentoFavoravel();
    void observadaEua();
    void historicoDoSinal();
    void historicoSemSinalExecutado();
    void semTendenciaDeAltaSemBanner_data();
    void semTendenciaDeAltaSemBanner();
    void graficoDiarioFalhaMostraSoOErro();
    void adicionarNaCarteira_data();
    void adicionarNaCarteira();
    void paginaFechadaComODialogoAberto();
    void estrelaDuasVezes();
    void compartilhar_data();
    void compartilhar();
    void tecladoEAtualizacaoMantemQuantidade();
    void fecharDuranteAAnalise();
    void analiseNaoTravaAJanela();
};

void TesteDetalhe::aptaB3ComFundamentoFavoravel() {
    // The answers must be registered before the page opens, because its requests start with it.
    servirPetr4(_amb->servidor);
    TelaDetalheAcao* tela = abrirDetalhe("PETR4.SA");
    QVERIFY(tela);
    // Loading: spinner text, refresh disabled, no share button.
    QCOMPARE(vistaAtual(tela), QStringLiteral("vistaCarregando"));
    // These checks come before the event loop has had a chance to deliver an answer; any wait
    // placed above them could let the analysis finish first.
    QVERIFY(!tela->findChild<BotaoIcone*>("botaoAtualizar")->isEnabled());
    QVERIFY(!visivel(tela, "botaoCompartilhar"));
    QTRY_VERIFY_WITH_TIMEOUT(!tela->carregando(), 20000);

    QCOMPARE(vistaAtual(tela), QStringLiteral("vistaAnalise"));
    QVERIFY(tela->findChild<BotaoIcone*>("botaoAtualizar")->isEnabled());
    QVERIFY(visivel(tela, "botaoCompartilhar"));
    QCOMPARE(tela->findChild<Etiqueta*>("seloMercado")->texto(),
             QStringLiteral("BOLSA B3 • BRASIL"));
    QCOMPARE(texto(tela, "precoAtual"), QStringLiteral("R$ 68.46"));
    QCOMPARE(texto(tela, "nomeEmpresa"), QStringLiteral("PETROBRAS   PN"));
    QCOMPARE(texto(tela, "setor"), QStringLiteral("Setor: Petróleo e Gás Integrado"));
    QCOMPARE(texto(tela, "tendencia"), QStringLiteral("Tendência de Alta"));
    QCOMPARE(corDoTexto(tela, "tendencia"), cores::kVerde);

    // The same reference everywhere: verdict card and banner (the hourly bar's high + 0.01).
    QCOMPARE(texto(tela, "tituloVeredito"), QStringLiteral("APTA PARA COMPRA HOJE"));
    QCOMPARE(corDoTexto(tela, "tituloVeredito"), cores::kVerde);
    QVERIFY(visivel(tela, "caixaPrecoReferencia"));
    QCOMPARE(texto(tela, "precoReferencia"), QStringLiteral("R$ 68.63"));
    QVERIFY(visivel(tela, "bannerDestaque"));
    QCOMPARE(texto(tela, "tituloDestaque"), QStringLiteral("EQUIDADE MÁXIMA: COMPRA"));
    QCOMPARE(
        texto(tela, "textoDestaque"),
        QStringLiteral("Fundamento descontado alinhado com sinal de compra hoje em R$ 68.63."));
    // ... and the chart's dashed line with its tag, over the last 30 hourly candles.
    MiniGraficoVelas* grafico = graficoCarregado(tela);
    QVERIFY(grafico);
    QCOMPARE(grafico->ticker(), QStringLiteral("PETR4.SA"));
    // Compared as the unrounded number, so the line is drawn from the analysis's own value and not
    // from the two-decimal text.
    QCOMPARE(grafico->precoReferencia(), std::optional(tela->analise().sinal.precoReferencia));
    QCOMPARE(grafico->velas().size(), size_t(30));
    // The tag on the chart carries the number without its currency, so "R$ " is put in front
    // before it is compared with the verdict card. The dashes are checked apart, since a tag alone
    // could stand without its line.
    const GeometriaVelas geometria = grafico->geometria();
    QVERIFY(geometria.referencia);
    QCOMPARE("R$ " + geometria.referencia->texto, texto(tela, "precoReferencia"));
    QVERIFY(!geometria.referencia->tracos.empty());

    using Par = QPair<QString, QString>;
    QCOMPARE(grade(tela), (QList<Par>{{"Valor de Mercado", "478.12 Bi"},
                                      {"P/L (Preço/Lucro)", "4.24"},
                                      {"P/VP (Patrimonial)", "0.95"},
                                      {"Dividend Yield", "14.53%"}}));
    QCOMPARE(texto(tela, "rotuloConclusao"), QStringLiteral("CONCLUSÃO FUNDAMENTALISTA (P/VP)"));
    // The 5 % comes from the P/VP of 0.95 in the grid above: the price is 0.05 below a book value
    // of 1.
    QCOMPARE(
        texto(tela, "conclusaoFundamentalista"),
        QStringLiteral("Oportunidade! Negociada com 5% de desconto sobre o valor patrimonial."));
    QCOMPARE(corDoTexto(tela, "conclusaoFundamentalista"), cores::kVerde);

    // Dividend card with the simulator at 100 shares.
    QCOMPARE(texto(tela, "pagaDividendos"), QStringLiteral("Sim"));
    QCOMPARE(corDoTexto(tela, "pagaDividendos"), cores::kVerde);
    QCOMPARE(texto(tela, "periodicidade"), QStringLiteral("Trimestral"));
    // The served dividends are dated relative to today, so the expected date is worked out at run
    // time. A fixed date would drift out of the twelve months that the card adds up.
    QCOMPARE(texto(tela, "ultimoDividendo"), "R$ 0.1346 (" + dataHaDias(10) + ")");
    // 100 shares × 1.2346 per share = 123.46. The per-share sum is shown with four decimals and
    // the total with two.
    QCOMPARE(texto(tela, "totalDividendos"), QStringLiteral("R$ 123.46"));
    QCOMPARE(texto(tela, "acumuladoPorAcao"),
             QStringLiteral("Acumulado por ação (12m): R$ 1.2346"));
    auto* quantidade = tela->findChild<QLineEdit*>("quantidadeController");
    QCOMPARE(quantidade->text(), QStringLiteral("100"));
    // Selecting the text makes the typing replace the 100 instead of being added to it. With the
    // decimal comma, 1.5 × 1.2346 = 1.8519, shown as 1.85.
    quantidade->selectAll();
    QTest::keyClicks(quantidade, "1,5");
    QCOMPARE(texto(tela, "totalDividendos"), QStringLiteral("R$ 1.85"));
    QTest::keyClicks(quantidade, "x");  // not a digit: refused by the field
    QCOMPARE(quantidade->text(), QStringLiteral("1,5"));
    // An empty field counts as zero shares. The total must follow it and not keep the last valid
    // amount.
    quantidade->clear();
    QCOMPARE(texto(tela, "totalDividendos"), QStringLiteral("R$ 0.00"));

    // The blocks in their order, top to bottom.
    const char* ordem[] = {
        "cardCabecalho",          "cardTendencia",      "cardVeredito",   "graficoVelas",
        "botaoAdicionarCarteira", "cardHistoricoSinal", "bannerDestaque", "gradeIndicadores",
        "cardConclusao",          "cardDividendos",     "rodapeAviso"};
    // Starts below zero so that a first block at the very top of the page, at y = 0, still passes.
    int anterior = -1;
    for (const char* nome : ordem) {
        auto* w = tela->findChild<QWidget*>(QString::fromLatin1(nome));
        QVERIFY2(w && w->isVisibleTo(tela), nome);
        // Blocks may sit in different parents, so their positions are mapped to the page before
        // they are compared. The check is strict: two blocks side by side at the same height would
        // fail.
        const int y = w->mapTo(tela, QPoint(0, 0)).y();
        QVERIFY2(y > anterior, nome);
        anterior = y;
    }
    QCOMPARE(texto(tela, "rodapeAviso"),
             QStringLiteral(
                 "Análise estritamente matemática. Não constitui recomendação de investimento."));
}

void TesteDetalhe::observadaEua() {
    // 175 rising daily bars give an uptrend with no entry for today, which is the watched state:
    // gold verdict, no reference price, but still a banner.
    servirEua(_amb->servidor, "NVDA", barrasDiarias(175, subindo));
    TelaDetalheAcao* tela = abrirAnalisado("NVDA");
    QVERIFY(tela);
    QCOMPARE(vistaAtual(tela), QStringLiteral("vistaAnalise"));
    QCOMPARE(tela->findChild<Etiqueta*>("seloMercado")->texto(), QStringLiteral("MERCADO EUA"));
    QCOMPARE(texto(tela, "precoAtual"), QStringLiteral("U$ 402.76"));
    QCOMPARE(texto(tela, "nomeEmpresa"), QStringLiteral("Nvidia Corp"));
    QCOMPARE(texto(tela, "setor"), QStringLiteral("Setor: Semiconductors"));

    QCOMPARE(texto(tela, "tituloVeredito"), QStringLiteral("NÃO APTA PARA COMPRA HOJE"));
    // Gold marks a share worth watching. The same title is red when there is no uptrend, as
    // semTendenciaDeAltaSemBanner() checks.
    QCOMPARE(corDoTexto(tela, "tituloVeredito"), cores::kOuro);
    QCOMPARE(texto(tela, "textoVeredito"),
             QStringLiteral("Tendência de alta ativa, mas aguardando um ponto de entrada mais "
                            "favorável para compra."));
    QVERIFY(!visivel(tela, "caixaPrecoReferencia"));
    QVERIFY(visivel(tela, "bannerDestaque"));
    QCOMPARE(texto(tela, "tituloDestaque"), QStringLiteral("ATIVO PROMISSOR (EM OBSERVAÇÃO)"));
    QCOMPARE(
        texto(tela, "textoDestaque"),
        QStringLiteral(
            "Fundamento descontado com tendência de alta. Vale acompanhar o ponto de entrada."));

    // US grid: never the market capitalisation.
    using Par = QPair<QString, QString>;
    // The whole list is compared, labels and order included, so a card of the Brazilian grid that
    // slipped in would fail the test.
    QCOMPARE(grade(tela), (QList<Par>{{"PEG Ratio", "1.50"},
                                      {"ROIC / ROE", "20.00%"},
                                      {"FCF (3 anos)", "SIM (Crescente)"},
                                      {"Bolsa", "EUA / Nasdaq"}}));
    QCOMPARE(texto(tela, "rotuloConclusao"), QStringLiteral("CONCLUSÃO FUNDAMENTALISTA (EUA)"));
    QCOMPARE(corDoTexto(tela, "conclusaoFundamentalista"), cores::kVerde);

    // No dividend answer: "Não" and nothing more.
    QCOMPARE(texto(tela, "pagaDividendos"), QStringLiteral("Não"));
    QVERIFY(!visivel(tela, "periodicidade"));
    QVERIFY(!visivel(tela, "calculadoraDividendos"));
    // The analysis of a watched share sends no hourly request; the chart asks for its own
    // candles and draws them without a reference line.
    QCOMPARE(pedidos(_amb->servidor, kGrafico + "NVDA" + kHorario), 0);
    MiniGraficoVelas* grafico = graficoCarregado(tela);
    QVERIFY(grafico);
    QCOMPARE(grafico->precoReferencia(), std::nullopt);
    QCOMPARE(grafico->velas().size(), size_t(30));
    QVERIFY(!grafico->geometria().referencia);
    // The chart's query differs from the analysis's hourly one, so the two are counted apart: none
    // of the other and exactly one of this.
    QCOMPARE(pedidos(_amb->servidor, kGrafico + "NVDA" + kVelas), 1);
}

// The signal's replayed history: on the two-year fixture one trade (signal on 13/02/2026, out at
// the target) and two signals not executed; on a smooth rise no signal ever fires. With
// LUMETRA_TESTE_CAPTURAS set, the cards are saved there as pictures.
void TesteDetalhe::historicoDoSinal() {
    const QString capturas = qEnvironmentVariable("LUMETRA_TESTE_CAPTURAS");
    servirPetr4(_amb->servidor);
    TelaDetalheAcao* tela = abrirAnalisado("PETR4.SA");
    QVERIFY(tela);
    QVERIFY(visivel(tela, "cardHistoricoSinal"));
    QVERIFY(!visivel(tela, "historicoVazio"));
    // The rate is shown with the number of trades behind it. The two signals that were not
    // executed do not count, so one winning trade gives 100 % of 1.
    QCOMPARE(texto(tela, "historicoAcerto"), QStringLiteral("100.0% em 1"));
    QCOMPARE(texto(tela, "historicoMedio"), QStringLiteral("+10.0%"));
    QCOMPARE(corDoTexto(tela, "historicoMedio"), cores::kVerde);
    QCOMPARE(texto(tela, "historicoComposto"), QStringLiteral("+10.0%"));
    // Holding over the period is measured on the prices themselves and does not depend on the one
    // trade, hence the large gap to the +10.0% above.
    QCOMPARE(texto(tela, "historicoComprarEManter"), QStringLiteral("+111.9%"));
    QCOMPARE(texto(tela, "historicoQueda"), QStringLiteral("0.0%"));
    // The cells are named by row and column: date, entry, exit, result and reason. The exit is the
    // target, 10 % above the entry: 29.18 × 1.1 = 32.098, shown as 32.10.
    const QStringList ultima{texto(tela, "ultima1_0"), texto(tela, "ultima1_1"),
                             texto(tela, "ultima1_2"), texto(tela, "ultima1_3"),
                             texto(tela, "ultima1_4")};
    QCOMPARE(ultima, (QStringList{"13/02/2026", "R$ 29.18", "R$ 32.10", "+10.0%", "alvo"}));
    QVERIFY(!visivel(tela, "ultima2_0"));  // one trade: one row shown
    QCOMPARE(texto(tela, "historicoAviso"),
             QStringLiteral(
                 "Resultados simulados com as regras do sinal; não garantem resultados futuros."));
    // The curve rises from 1 to 1.1: green, nothing red.
    auto* card = tela->findChild<QWidget*>("cardHistoricoSinal");
    auto* curva = tela->findChild<QWidget*>("curvaHistoricoSinal");
    QVERIFY(curva && curva->isVisibleTo(tela));
    const QImage imagem = curva->grab().toImage();
    // Only pixels of exactly the theme's colour count. Smoothed edges blend with the background
    // and are missed, so green is asked for as more than 20 pixels and not as an exact number,
    // while a single red one is already wrong.
    int verdes = 0, vermelhos = 0;
    for (int y = 0; y < imagem.height(); ++y)
        for (int x = 0; x < imagem.width(); ++x) {
            const QRgb c = imagem.pixel(x, y);
            verdes += c == cores::kVerde;
            vermelhos += c == cores::kVermelho;
        }
    QVERIFY(verdes > 20);
    QCOMPARE(vermelhos, 0);
    // The picture is an extra for the eye. Without the variable no file is written, and no check
    // depends on it.
    if (!capturas.isEmpty()) card->grab().save(capturas + "/historico_cheio.png");
}

void TesteDetalhe::historicoSemSinalExecutado() {
    const QString capturas = qEnvironmentVariable("LUMETRA_TESTE_CAPTURAS");
    // The same bars as in observadaEua(): a smooth rise gives a trend but no signal, so the replay
    // has no trade to report.
    servirEua(_amb->servidor, "NVDA", barrasDiarias(175, subindo));
    TelaDetalheAcao* tela = abrirAnalisado("NVDA");
    QVERIFY(tela);
    QVERIFY(visivel(tela, "cardHistoricoSinal"));
    // The note takes the place of the figures. The rate and the warning about simulated results
    // must be gone with them, instead of showing zeros for trades that did not happen.
    QVERIFY(visivel(tela, "historicoVazio"));
    QVERIFY(!visivel(tela, "historicoAcerto"));
    QVERIFY(!visivel(tela, "historicoAviso"));
    QCOMPARE(texto(tela, "historicoVazio"),
             QStringLiteral("Nenhum sinal executado nos últimos 2 anos."));
    if (!capturas.isEmpty())
        tela->findChild<QWidget*>("cardHistoricoSinal")
            ->grab()
            .save(capturas + "/historico_vazio.png");
}

// Two ways of having no uptrend: 300 falling bars, and 200 bars at a constant price of 50. The
// trend's text and colour differ between them; the verdict and the missing banner must not.
void TesteDetalhe::semTendenciaDeAltaSemBanner_data() {
    QTest::addColumn<int>("barras");
    QTest::addColumn<bool>("queda");
    QTest::addColumn<QString>("tendencia");
    QTest::addColumn<QRgb>("cor");
    QTest::newRow("queda") << 300 << true << "Tendência de Baixa" << cores::kVermelho;
    QTest::newRow("sem tendência") << 200 << false << "Sem Tendência" << cores::kOuro;
}

void TesteDetalhe::semTendenciaDeAltaSemBanner() {
    QFETCH(int, barras);
    QFETCH(bool, queda);
    QFETCH(QString, tendencia);
    QFETCH(QRgb, cor);
    // Both branches are wrapped in std::function so that the conditional has one type, whichever
    // shape of prices is chosen.
    servirEua(_amb->servidor, "NVDA",
              barrasDiarias(barras, queda ? std::function<double(int)>(caindo)
                                          : std::function<double(int)>([](int) { return 50.0; })));
    TelaDetalheAcao* tela = abrirAnalisado("NVDA");
    QVERIFY(tela);
    // Makes sure that the fundamentals are favourable, as they are where the banner does show. Its
    // absence below is then due to the trend alone.
    QVERIFY(tela->analise().fundamentos.fundamentoFavoravel);
    QCOMPARE(texto(tela, "tendencia"), tendencia);
    QCOMPARE(corDoTexto(tela, "tendencia"), cor);
    QCOMPARE(texto(tela, "tituloVeredito"), QStringLiteral("NÃO APTA PARA COMPRA HOJE"));
    // Red in both rows, even where the trend label itself is gold: the verdict's colour does not
    // simply copy the trend's.
    QCOMPARE(corDoTexto(tela, "tituloVeredito"), cores::kVermelho);
    QCOMPARE(
        texto(tela, "textoVeredito"),
        QStringLiteral("Sem condição técnica favorável para abertura de compra no dia de hoje."));
    QVERIFY(!visivel(tela, "bannerDestaque"));
    QVERIFY(visivel(tela, "botaoCompartilhar"));
    QVERIFY(visivel(tela, "graficoVelas"));
    // The chart is still offered, but with no reference, since there is no entry price to mark.
    QCOMPARE(tela->grafico()->precoReferencia(), std::nullopt);
}

void TesteDetalhe::graficoDiarioFalhaMostraSoOErro() {
    servirPetr4(_amb->servidor);
    const QString diario = kGrafico + "PETR4.SA" + kDiario;
    // Registered after servirPetr4(), so this answer replaces the good one for the daily chart.
    // All the other requests would still succeed, which shows that one failed series is enough to
    // withhold the whole analysis.
    _amb->servidor.responder(diario, Resposta::texto("erro", "text/plain", 500));
    TelaDetalheAcao* tela = abrirAnalisado("PETR4.SA");
    QVERIFY(tela);
    QCOMPARE(vistaAtual(tela), QStringLiteral("vistaErro"));
    QCOMPARE(texto(tela, "textoErro"),
             QStringLiteral("Não foi possível consultar as cotações (Erro 500)."));
    // The actions that need just the symbol stay usable after an error. Sharing needs a finished
    // analysis and is hidden.
    QVERIFY(visivel(tela, "botaoFavorito"));
    QVERIFY(tela->findChild<BotaoIcone*>("botaoFavorito")->isEnabled());
    QVERIFY(visivel(tela, "botaoAtualizar"));
    QVERIFY(tela->findChild<BotaoIcone*>("botaoAtualizar")->isEnabled());
    QVERIFY(!visivel(tela, "botaoCompartilhar"));
    QVERIFY(!visivel(tela, "cardCabecalho"));
    // No chart is created for a failed analysis, and so its candles are not requested either.
    QVERIFY(!tela->grafico());
    QCOMPARE(pedidos(_amb->servidor, kGrafico + "PETR4.SA" + kVelas), 0);

    // "Tentar novamente" runs the analysis again.
    _amb->servidor.responder(diario, fixtura("grafico_diario_2a.json"));
    // The good answer has to be in place before the click, because the new analysis starts with
    // it: carregando() is already true on the next line, before any wait.
    QVERIFY(clicar(tela, "botaoTentarNovamente"));
    QVERIFY(tela->carregando());
    QTRY_VERIFY_WITH_TIMEOUT(!tela->carregando(), 20000);
    QCOMPARE(vistaAtual(tela), QStringLiteral("vistaAnalise"));
    QCOMPARE(texto(tela, "precoReferencia"), QStringLiteral("R$ 68.63"));
    QVERIFY(graficoCarregado(tela));
}

void TesteDetalhe::adicionarNaCarteira_data() {
    QTest::addColumn<QString>("simbolo");
    QTest::addColumn<QString>("entrada");
    QTest::addColumn<bool>("salvar");
    // Eligible: the reference entry of the verdict card; watched: the current price.
    QTest::newRow("apta, salvar") << "PETR4.SA"
                                  << "68.63" << true;
    QTest::newRow("observada, salvar") << "NVDA"
                                       << "402.76" << true;
    QTest::newRow("observada, cancelar") << "NVDA"
                                         << "402.76" << false;
}

void TesteDetalhe::adicionarNaCarteira() {
    QFETCH(QString, simbolo);
    QFETCH(QString, entrada);
    QFETCH(bool, salvar);
    // The two symbols need different sets of answers, from the Brazilian and the US market.
    if (simbolo == "PETR4.SA") {
        servirPetr4(_amb->servidor);
    } else {
        servirEua(_amb->servidor, simbolo, barrasDiarias(175, subindo));
    }
    TelaDetalheAcao* tela = abrirAnalisado(simbolo);
    QVERIFY(tela);
    auto* botao = tela->findChild<QPushButton*>("botaoAdicionarCarteira");
    QCOMPARE(botao->text(), QStringLiteral("ADICIONAR À MINHA CARTEIRA"));
    QCOMPARE(botao->height(), 46);

    QVERIFY(clicar(tela, "botaoAdicionarCarteira"));
    QTRY_VERIFY(dialogoAdicionar());
    DialogoAdicionarCarteira* dialogo = dialogoAdicionar();
    QCOMPARE(textoCampo(dialogo, "campoCodigo"), simbolo);
    QCOMPARE(textoCampo(dialogo, "campoEntrada"), entrada);
    // The dialog proposes a stop 5 % below and a target 10 % above the entry. For 68.63 these are
    // 65.1985, shown as 65.20, and 75.493, shown as 75.49.
    QCOMPARE(textoCampo(dialogo, "campoStop"), formatarNumero(0.95 * entrada.toDouble(), 2));
    QCOMPARE(textoCampo(dialogo, "campoAlvo"), formatarNumero(1.1 * entrada.toDouble(), 2));

    QVERIFY(clicar(dialogo, salvar ? "botaoSalvar" : "botaoCancelar"));
    QTRY_VERIFY(!dialogoAberto());
    if (!salvar) {
        // A message or a save could arrive a little later, so some time is given before checking
        // that there was none.
        QTest::qWait(50);
        QVERIFY(!BarraMensagem::atual(tela));
        QCOMPARE(aguardar(CarteiraStorage::carregarCarteira())->size(), 0);
        return;
    }
    QTRY_VERIFY(BarraMensagem::atual(tela));
    BarraMensagem* barra = BarraMensagem::atual(tela);
    QCOMPARE(barra->texto(), simbolo + QStringLiteral(" adicionado à sua carteira!"));
    QCOMPARE(barra->cor(), cores::kMensagemSucesso);
    QCOMPARE(barra->duracaoMs(), 4000);

    // In the store's file, read through a connection of its own, and in the shared journal.
    ArmazenamentoChaveValor arquivo(_amb->dados.filePath(QStringLiteral("dados.sqlite")));
    // Read from the file itself, so a position kept in memory without being written would be
    // noticed.
    const std::optional<QString> gravada = arquivo.lerTexto(CarteiraStorage::chaveCarteira);
    QVERIFY(gravada);
    const auto posicoes = nlohmann::json::parse(gravada->toStdString());
    QCOMPARE(posicoes.size(), size_t(1));
    const AtivoCarteira ativo = AtivoCarteira::fromJson(posicoes[0]);
    QCOMPARE(ativo.ticker(), simbolo);
    QCOMPARE(ativo.precoEntrada(), entrada.toDouble());
    // The test types no quantity, so these 100 shares are the dialog's own proposal.
    QCOMPARE(ativo.quantidade(), 100.0);
    // The shared journal may follow the store with a delay, so it is polled before the positions
    // are compared in full.
    QTRY_COMPARE(_amb->raiz->estadoCarteira()->carteira().size(), 1);
    QCOMPARE(_amb->raiz->estadoCarteira()->carteira().first(), ativo);
}

void TesteDetalhe::paginaFechadaComODialogoAberto() {
    servirPetr4(_amb->servidor);
    TelaDetalheAcao* tela = abrirAnalisado("PETR4.SA");
    QVERIFY(tela);
    // QPointer turns null when the page is destroyed, which lets the test wait for that and not
    // merely for the page to be hidden.
    QPointer<TelaDetalheAcao> guarda(tela);
    QVERIFY(clicar(tela, "botaoAdicionarCarteira"));
    QTRY_VERIFY(dialogoAdicionar());
    // The page goes while the dialog is up (the root closes it); the save still lands in the
    // store, and nothing is written into the page that is gone.
    tela->fechar();
    QTRY_VERIFY(!guarda);
    // The dialog is looked up again after the page is gone and must still be there, so it cannot
    // belong to the page. Saving before the page was destroyed would not exercise this case.
    QVERIFY(clicar(dialogoAdicionar(), "botaoSalvar"));
    QTRY_VERIFY(!dialogoAberto());
    // The save runs on after the dialog has closed, so the store is read again until the position
    // appears.
    QTRY_COMPARE(aguardar(CarteiraStorage::carregarCarteira())->size(), 1);
    QTest::qWait(50);
    QVERIFY(!BarraMensagem::atual(_amb->raiz));
    QVERIFY(_amb->tela()->isVisible());
}

void TesteDetalhe::estrelaDuasVezes() {
    servirPetr4(_amb->servidor);
    TelaDetalheAcao* tela = abrirAnalisado("PETR4.SA");
    QVERIFY(tela);
    // The starting state matters, as the click toggles: on an already stored favourite the first
    // click would remove it.
    QVERIFY(!tela->favorito());
    auto* estrela = tela->findChild<BotaoIcone*>("botaoFavorito");
    QCOMPARE(estrela->toolTip(), QStringLiteral("Favoritar Ativo"));

    QVERIFY(clicar(tela, "botaoFavorito"));
    QTRY_VERIFY(tela->favorito());
    BarraMensagem* barra = BarraMensagem::atual(tela);
    QVERIFY(barra);
    QCOMPARE(barra->texto(), QStringLiteral("PETR4.SA adicionado aos Favoritos!"));
    QCOMPARE(barra->cor(), cores::kMensagemSucesso);
    QCOMPARE(barra->duracaoMs(), 2000);
    // The star, the message and the shared list of favourites must agree, since other screens take
    // the favourites from the shared state.
    QTRY_COMPARE(_amb->raiz->estadoCarteira()->favoritos(), QStringList{"PETR4.SA"});

    QVERIFY(clicar(tela, "botaoFavorito"));
    QTRY_VERIFY(!tela->favorito());
    // Fetched again, because the second message may be another object and the earlier pointer may
    // no longer be valid.
    barra = BarraMensagem::atual(tela);
    QVERIFY(barra);
    QCOMPARE(barra->texto(), QStringLiteral("PETR4.SA removido dos Favoritos."));
    QCOMPARE(barra->cor(), cores::kMensagemNeutra);
    QCOMPARE(barra->duracaoMs(), 2000);
    QTRY_VERIFY(_amb->raiz->estadoCarteira()->favoritos().isEmpty());

    // A page opened on a stored favourite starts with the filled star.
    QCOMPARE(aguardar(CarteiraStorage::alternarFavorito("PETR4.SA")), std::optional<bool>(true));
    // The toggle above put the symbol back after the second click had removed it. The old page
    // must be gone before the new one opens, or findChild() could return the old one, whose star
    // is not what is tested.
    tela->fechar();
    QTRY_VERIFY(!_amb->raiz->findChild<TelaDetalheAcao*>());
    _amb->raiz->abrirDetalhe("PETR4.SA");
    tela = _amb->raiz->findChild<TelaDetalheAcao*>();
    QVERIFY(tela);
    // Polled, since the stored state may reach the new page a little after it opens.
    QTRY_VERIFY(tela->favorito());
}

void TesteDetalhe::compartilhar_data() {
    QTest::addColumn<bool>("podeAbrir");
    QTest::newRow("link não pode ser aberto") << false;
    QTest::newRow("link aberto") << true;
}

void TesteDetalhe::compartilhar() {
    QFETCH(bool, podeAbrir);
    auto abridor = std::make_shared<AbridorGravador>();
    abridor->podeAbrirLinks = podeAbrir;
    // Starts from the current platform and replaces just the link opener and the clipboard, so the
    // page keeps the services set up by the environment. It is installed before the application
    // opens.
    Plataforma p = plataforma();
    p.links = abridor;
    p.areaTransferencia = std::make_shared<AreaTransferencia>();
    trocarPlataforma(p);

    servirPetr4(_amb->servidor);
    TelaDetalheAcao* tela = abrirAnalisado("PETR4.SA");
    QVERIFY(tela);
    QCOMPARE(tela->findChild<BotaoIcone*>("botaoCompartilhar")->toolTip(),
             QStringLiteral("Compartilhar Análise"));
    QVERIFY(clicar(tela, "botaoCompartilhar"));

    const QString mensagem = QStringLiteral(
        "💎 *Lumetra Invest — Análise*\n\n"
        "📌 Ativo: *PETR4.SA* (PETROBRAS   PN)\n"
        "💵 Cotação Atual: R$ 68.46\n"
        "📊 Tendência: *Tendência de Alta*\n"
        "⚡ Status: *APTA PARA COMPRA HOJE (Ref: R$ 68.63)*\n\n"
        "🔍 Análise matemática pelo App Lumetra Invest:\n"
        "https://lumetrainvest.com.br/#app");
    // The text goes to the clipboard in both rows. When the link cannot be opened, that copy is
    // what the user is left with, and the message says so.
    QCOMPARE(plataforma().areaTransferencia->texto(), mensagem);
    BarraMensagem* barra = BarraMensagem::atual(tela);
    if (podeAbrir) {
        QCOMPARE(abridor->abertos.size(), 1);
        // The encoded forms are compared, so each character's escaping counts. The characters in
        // the argument are left as they are, which keeps the asterisks around the bold parts,
        // while spaces and line breaks are escaped.
        QCOMPARE(abridor->abertos.first().toEncoded(),
                 "https://wa.me?text=" + mensagem.toUtf8().toPercentEncoding("!~*'()"));
        // When the link opens, no message is shown: it would talk about pasting a text that is
        // already on its way.
        QVERIFY(!barra);
    } else {
        QVERIFY(abridor->abertos.isEmpty());
        QVERIFY(barra);
        QCOMPARE(barra->texto(),
                 QStringLiteral("Resumo copiado! Cole no WhatsApp ou grupo para compartilhar."));
        QCOMPARE(barra->cor(), cores::kMensagemSucesso);
        QCOMPARE(barra->duracaoMs(), 4000);
    }
}

void TesteDetalhe::tecladoEAtualizacaoMantemQuantidade() {
    servirPetr4(_amb->servidor);
    const QString diario = kGrafico + "PETR4.SA" + kDiario;
    // Opened without waiting, so that the first F5 meets an analysis still under way. The single
    // daily request counted afterwards shows that it was ignored.
    TelaDetalheAcao* tela = abrirDetalhe("PETR4.SA");
    QVERIFY(tela);
    for (const char* nome : {"botaoVoltar", "botaoFavorito", "botaoAtualizar"})
        QVERIFY2(!tela->findChild<BotaoIcone*>(nome)->toolTip().isEmpty(), nome);

    // F5 while loading starts nothing.
    QTest::keyClick(tela->window(), Qt::Key_F5);
    QTRY_VERIFY_WITH_TIMEOUT(!tela->carregando(), 20000);
    QCOMPARE(pedidos(_amb->servidor, diario), 1);
    QPointer<MiniGraficoVelas> primeiroGrafico = graficoCarregado(tela);
    QVERIFY(primeiroGrafico);
    QCOMPARE(pedidos(_amb->servidor, kGrafico + "PETR4.SA" + kVelas), 1);

    auto* quantidade = tela->findChild<QLineEdit*>("quantidadeController");
    // 10 × 1.2346 = 12.346, shown as 12.35. A quantity other than the initial 100 is needed to
    // tell a kept value from a reset one.
    quantidade->setText(QStringLiteral("10"));
    QCOMPARE(texto(tela, "totalDividendos"), QStringLiteral("R$ 12.35"));

    // F5 runs the analysis again; the simulator keeps its quantity with the new sum.
    _amb->servidor.responder(kGrafico + "PETR4.SA" + kDividendos, dividendos({30}, {2.5}));
    QTest::keyClick(tela->window(), Qt::Key_F5);
    // True right after the key, before any wait. Without this check, the wait below could pass at
    // once on the finished first analysis.
    QVERIFY(tela->carregando());
    QTRY_VERIFY_WITH_TIMEOUT(!tela->carregando(), 20000);
    QCOMPARE(pedidos(_amb->servidor, diario), 2);
    // The new analysis has a chart of its own, which fetches its candles again.
    QVERIFY(graficoCarregado(tela));
    // The old chart may already be destroyed, in which case its QPointer is null and differs as
    // well. The next line waits until it is really gone, so charts do not pile up with each
    // refresh.
    QVERIFY(tela->grafico() != primeiroGrafico);
    QTRY_VERIFY(!primeiroGrafico);
    QCOMPARE(pedidos(_amb->servidor, kGrafico + "PETR4.SA" + kVelas), 2);
    // The new answer holds one payment in the year, which is read as yearly.
    QCOMPARE(texto(tela, "periodicidade"), QStringLiteral("Anual"));
    // The same field object is read again, so the page must keep it across analyses and not just
    // copy its text. The total uses the new sum: 10 × 2.5 = 25.00.
    QCOMPARE(quantidade->text(), QStringLiteral("10"));
    QCOMPARE(texto(tela, "totalDividendos"), QStringLiteral("R$ 25.00"));

    // Esc goes back to the main screen.
    QTest::keyClick(tela->window(), Qt::Key_Escape);
    QTRY_VERIFY(!_amb->raiz->findChild<TelaDetalheAcao*>());
    QCOMPARE(_amb->raiz->paginasAbertas(), 0);
}

void TesteDetalhe::fecharDuranteAAnalise() {
    servirPetr4(_amb->servidor);
    const QString diario = kGrafico + "PETR4.SA" + kDiario;
    Resposta lenta = fixtura("grafico_diario_2a.json");
    // The delay leaves time to close the page while the daily chart is still awaited.
    lenta.atrasoMs = 400;
    _amb->servidor.responder(diario, lenta);
    TelaDetalheAcao* tela = abrirDetalhe("PETR4.SA");
    QVERIFY(tela);
    QPointer<TelaDetalheAcao> guarda(tela);
    // Waits until the request has reached the server, so the analysis is truly under way when the
    // page is closed.
    QTRY_COMPARE(pedidos(_amb->servidor, diario), 1);
    QVERIFY(clicar(tela, "botaoVoltar"));
    QTRY_VERIFY(!guarda);
    // The analysis goes on to its end after the page is gone (the eligible share's hourly chart
    // is its last request): nothing is written, nothing shown.
    QTRY_COMPARE(pedidos(_amb->servidor, kGrafico + "PETR4.SA" + kHorario), 1);
    // The last request has been seen but its answer may still be on the way. This gives the code
    // after it time to run before the checks that nothing was shown.
    QTest::qWait(100);
    QVERIFY(!BarraMensagem::atual(_amb->raiz));
    QCOMPARE(_amb->raiz->paginasAbertas(), 0);
    QVERIFY(_amb->tela()->isVisible());
}

void TesteDetalhe::analiseNaoTravaAJanela() {
    // The daily chart takes a second to come: a screen that waited for it in place would stop the
    // event loop for that long.
    constexpr int kAtrasoMs = 1000;
    servirPetr4(_amb->servidor);
    Resposta lenta = fixtura("grafico_diario_2a.json");
    lenta.atrasoMs = kAtrasoMs;
    _amb->servidor.responder(kGrafico + "PETR4.SA" + kDiario, lenta);

    SondaLaco sonda;
    TelaDetalheAcao* tela = abrirDetalhe("PETR4.SA");
    QVERIFY(tela);
    // Started once the page is open, so the time of opening the application and dismissing the
    // disclaimer stays out of the measurement.
    sonda.iniciar();
    QTRY_VERIFY_WITH_TIMEOUT(!tela->carregando(), 20000);
    tela->repaint();  // the whole analysis painted once
    // Lets the event loop turn again after the painting, so that the time spent painting can count
    // as a gap before the probe is stopped.
    QTest::qWait(20);
    sonda.parar();
    qInfo("analysis shown and painted after %.0f ms; longest event-loop gap %.1f ms",
          sonda.duracaoMs(), sonda.maiorLacunaMs());
    // Shows that the server's delay fell within the measured time. Otherwise a short longest gap
    // would prove nothing.
    QVERIFY(sonda.duracaoMs() >= kAtrasoMs);
    // A wait in place would show up as one gap of at least the full delay, so any gap below it
    // rules that out without depending much on the speed of the machine.
    QVERIFY2(sonda.maiorLacunaMs() < kAtrasoMs, qPrintable(QString::number(sonda.maiorLacunaMs())));
}

// Widgets need a QApplication, which this macro creates, unlike the guiless one.
QTEST_MAIN(TesteDetalhe)
#include "teste_detalhe.moc"
