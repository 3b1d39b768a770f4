// The CARTEIRA tab on the main screen, with the real store in a temporary folder (two stores on
// one file stand for two running copies) and live prices from the local server: the open side
// with its summary and position cards, the pull to refresh, adding, closing with the discipline
// note, the history with its summary and deletion, sharing through the clipboard and the link
// opener.

#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>
#include <cmath>

#include "apoio_telas.h"
#include "platform/formatacao.h"
#include "platform/relogio.h"
#include "portfolio/carteira_storage.h"
#include "portfolio/desempenho_historico.h"
#include "portfolio/encerramento.h"
#include "portfolio/estado_carteira.h"
#include "portfolio/mudancas_diario.h"
#include "shell/carteira/aba_carteira.h"
#include "shell/carteira/card_operacao.h"
#include "shell/carteira/card_posicao.h"
#include "shell/carteira/conteudo_em_aberto.h"
#include "shell/carteira/conteudo_historico.h"
#include "shell/carteira/dialogo_encerrar_posicao.h"
#include "shell/carteira/mensagens_carteira.h"
#include "shell/servicos_sistema.h"
#include "ui/area_atualizavel.h"
#include "ui/barra_abas.h"
#include "ui/barra_mensagem.h"
#include "ui/barra_progresso.h"
#include "ui/chip.h"
#include "ui/cores.h"
#include "ui/etiqueta.h"
#include "ui/seletor_segmentado.h"

using namespace lumetra;
using namespace lumetra::teste;

namespace {

// Builds the path and query under which a test registers a chart with the local server. The ticker
// goes in as it stands, so PETR4.SA gives /v8/finance/chart/PETR4.SA?range=5d&interval=1d. The
// range and interval have to stay the ones the application asks for, or the registered price would
// not be the one it receives.
QString caminhoRecente(const QString& ticker) {
    return QStringLiteral("/v8/finance/chart/") + ticker + QStringLiteral("?range=5d&interval=1d");
}

// A recent daily chart whose last close is `preco`; NaN answers 404 (no price).
Resposta grafico(double preco, int atrasoMs = 0) {
    // NaN marks the case without a price and has to be tested with isnan, because NaN compares
    // unequal even to itself. A real price is written with 17 significant digits, enough for a
    // double to survive the trip through text: 45.678 reaches the application as the same number
    // the data rows hold.
    Resposta r =
        std::isnan(preco)
            ? Resposta::json("{}", 404)
            : Resposta::json(R"({"chart":{"result":[{"indicators":{"quote":[{"close":[)" +
                             QByteArray::number(preco, 'g', 17) + "]}]}}],\"error\":null}}");
    // The delay matters to the refresh test, which uses 400 ms to keep a request in flight while
    // it looks at the progress indicators. With the default of 0 the answer is not held back.
    r.atrasoMs = atrasoMs;
    return r;
}

// Positions as written before the ledger: the figures, without the identity the journal gives.
QList<AtivoCarteira> semIdentidade(QList<AtivoCarteira> carteira) {
    // The list is taken by value, so the loop changes a copy and the caller's positions keep their
    // identities. With every id set to 0, a position that went through the journal can be compared
    // with one built by hand in a test.
    for (AtivoCarteira& a : carteira) a = a.comId(0);
    return carteira;
}

// Blocks until the coroutine has finished, so the positions are in the store before the test goes
// on. Tests call it before abrirNaCarteira, because the application reads the store when it opens.
void guardar(const QList<AtivoCarteira>& carteira) {
    QCoro::waitFor(CarteiraStorage::salvarCarteira(carteira));
}

// The closing reason follows from the two prices: an exit at or above the entry is ALVO, one below
// it is STOP. So 30 to 30 counts as ALVO and 60 to 55 as STOP. The date is a fixed day before the
// one RelogioFixo gives, which tells these trades apart from those closed during a test.
OperacaoHistorico operacao(const QString& ticker, double entrada, double saida, double quantidade,
                           const QString& disciplina) {
    return OperacaoHistorico(ticker, entrada, saida, quantidade,
                             saida >= entrada ? QStringLiteral("ALVO") : QStringLiteral("STOP"),
                             disciplina, QStringLiteral("20/11/2025"));
}

// Today is 1 December 2025.
class RelogioFixo : public Relogio {
  public:
    QDateTime agoraUtc() const override {
        return QDateTime(QDate(2025, 12, 1), QTime(15, 0), Qt::UTC);
    }
    // Returned directly instead of being converted from agoraUtc, so the day does not depend on
    // the time zone of the machine running the tests. The closing tests rely on it: the sale date
    // is expected to be 01/12/2025.
    QDate hojeLocal() const override { return QDate(2025, 12, 1); }
};

// Reads the colour from the label's palette, as a QRgb that compares directly with the constants
// in cores. The label must exist under raiz, because the result of findChild is used without a
// check.
QRgb corDoTexto(QWidget* raiz, const char* nome) {
    return raiz->findChild<QLabel*>(QString::fromLatin1(nome))
        ->palette()
        .color(QPalette::WindowText)
        .rgba();
}

// Widgets of the content now shown (the replaced content waits hidden for its deletion).
template <typename T>
QList<T*> visiveis(QWidget* raiz, const char* nome = nullptr) {
    // isVisibleTo looks at the hidden flags between the widget and raiz, not at whether raiz
    // itself is on screen. The result keeps the order of findChildren, on which the tests of card
    // order depend. Without a name, every widget of type T is considered.
    QList<T*> r;
    const auto todos =
        nome ? raiz->findChildren<T*>(QString::fromLatin1(nome)) : raiz->findChildren<T*>();
    for (T* w : todos) {
        if (w->isVisibleTo(raiz)) r << w;
    }
    return r;
}

}  // namespace

// QtTest runs init before and cleanup after each test function and each data row, so every row
// starts with its own environment and nothing stored by one row reaches the next. A typical test
// fills the store, registers prices, opens the application, deals with the dialogs and then
// compares widgets with the store. The QTRY and QVERIFY macros inside a helper return from that
// helper alone, so the test function carries on after a failed wait there.
class TesteCarteira : public QObject {
    Q_OBJECT

    std::unique_ptr<AmbienteTela> _amb;

    // Looked up through _amb at each call instead of being kept in a field, so no pointer outlives
    // the environment of its row.
    EstadoCarteira* estado() const { return _amb->raiz->estadoCarteira(); }
    AbaCarteira* aba() const { return _amb->tela()->findChild<AbaCarteira*>(); }

    // Opens the application on the CARTEIRA tab and waits for the start-up prices.
    void abrirNaCarteira() {
        // The order counts: the window has to exist before its tab bar can be found, and tab 2,
        // counted from zero, is CARTEIRA. The last wait keeps a test from reading cards while
        // prices are still loading. The legal notice may still be open on return, so tests that
        // press buttons on the tab accept it next.
        _amb->abrir();
        _amb->tela()->findChild<BarraAbas*>()->definirAtual(2);
        QTRY_VERIFY(aba()->isVisible());
        QTRY_VERIFY(!estado()->carregandoCotacoes());
    }

    // For tests in which no known price puts a position at its target or stop. If the alert pop-up
    // followed the notice, the last wait would run out, since it asks for no dialog at all;
    // aceitarAvisoSemPopup covers that case.
    void aceitarAviso() {
        QTRY_VERIFY(dialogoAberto() &&
                    dialogoAberto()->objectName() == QLatin1String("dialogoAvisoLegal"));
        QVERIFY(clicar(dialogoAberto(), "botaoConcordo"));
        QTRY_VERIFY(!dialogoAberto());
    }

    // Accepts the disclaimer and closes the alert pop-up that prices already known may open.
    void aceitarAvisoSemPopup() {
        QTRY_VERIFY(dialogoAberto() &&
                    dialogoAberto()->objectName() == QLatin1String("dialogoAvisoLegal"));
        QVERIFY(clicar(dialogoAberto(), "botaoConcordo"));
        // After the notice closes there may be no dialog or the alert pop-up, depending on the
        // prices, so the wait accepts both. The close button is pressed only if a dialog is there,
        // and the final wait leaves the tab free for the test's own dialogs.
        QTRY_VERIFY(!dialogoAberto() ||
                    dialogoAberto()->objectName() == QLatin1String("popupAlertas"));
        if (dialogoAberto()) QVERIFY(clicar(dialogoAberto(), "botaoFecharAlertas"));
        QTRY_VERIFY(!dialogoAberto());
    }

    // Searched anew at each call, because a reload replaces the content and its cards. Ask again
    // after a change to the portfolio instead of keeping a card pointer from before it.
    QList<CardPosicao*> cards() const { return visiveis<CardPosicao>(aba()); }

    // "Encerrar" on the card at `indice`; the dialog once it is open.
    DialogoEncerrarPosicao* abrirEncerrar(int indice) {
        // Returns null when the index is beyond the cards shown, when the button cannot be clicked
        // or when the dialog does not open in time. Callers check the pointer with QVERIFY before
        // using it.
        const auto lista = cards();
        if (indice >= lista.size() || !clicar(lista[indice], "botaoEncerrar")) return nullptr;
        // qWaitFor is used here because the QTRY macros leave the function with a plain return on
        // failure, which does not compile in a function that returns a pointer.
        if (!QTest::qWaitFor(
                [] { return qobject_cast<DialogoEncerrarPosicao*>(dialogoAberto()); }))
            return nullptr;
        return qobject_cast<DialogoEncerrarPosicao*>(dialogoAberto());
    }

  private slots:
    void init() {
        _amb = std::make_unique<AmbienteTela>();
        // The fixed clock has to be in place before the application opens, since the dates of
        // sales come from it.
        plataforma().relogio = std::make_shared<RelogioFixo>();
        // The scan answer is empty for both markets, so the prices a test sees come from the
        // charts it registers. A ticker with no registered chart stays without a price and is
        // shown at its entry price.
        _amb->servidor.responder(kCaminhoVarredura, Resposta::json(R"({"b3":{},"nasdaq":{}})"));
    }
    // Destroys the window, the server and the rest of the environment before the next row builds
    // its own.
    void cleanup() { _amb.reset(); }

    // One position, priced or not: every value of its card and of the summary.
    void cardDaPosicao_data() {
        QTest::addColumn<AtivoCarteira>("ativo");
        QTest::addColumn<double>("cotacao");  // NaN: no price known
        QTest::addColumn<QString>("entrada");
        QTest::addColumn<QString>("resultado");
        QTest::addColumn<QString>("status");
        QTest::addColumn<double>("progresso");
        QTest::addColumn<QRgb>("corBarra");
        QTest::addColumn<QString>("botaoExtra");  // empty: none
        QTest::addColumn<QStringList>("resumo");  // invested, balance, result

        // The arguments are ticker, entry, quantity, stop and target. The expected bar fraction is
        // (price − stop) / (target − stop), held between 0 and 1. Tickers ending in .SA are shown
        // in R$, the others in U$.
        const AtivoCarteira petr(QStringLiteral("PETR4.SA"), 40, 100, 38, 44);
        const double nada = std::nan("");
        const QString andamento = QStringLiteral("EM ANDAMENTO");
        const QString alvo = QStringLiteral("ZONA DE ALVO • REALIZAR");
        const QString stop = QStringLiteral("ZONA DE STOP LOSS");
        const QString noAlvo = QStringLiteral("ENCERRAR NO ALVO E REGISTRAR");
        const QString noStop = QStringLiteral("ENCERRAR NO STOP E REGISTRAR");
        // Without a price the entry of 40 stands in for the current one: the result is zero, the
        // balance equals the 4000.00 invested, and the bar is at (40 − 38) / (44 − 38) = 1/3.
        QTest::newRow("sem cotação") << petr << nada << "Preço médio: R$ 40.00 (100 un)"
                                     << "+0.00% (R$ 0.00)" << andamento << 1.0 / 3 << cores::kOuro
                                     << QString() << QStringList{"4000.00", "4000.00", "+0.00%"};
        // At 45 the fraction would be (45 − 38) / 6 = 7/6 and is cut to 1. The result is (45 − 40)
        // × 100 = 500, which is 12.5% of 4000.
        QTest::newRow("45: alvo") << petr << 45.0 << "Preço médio: R$ 40.00 (100 un)"
                                  << "+12.50% (R$ 500.00)" << alvo << 1.0 << cores::kGanho << noAlvo
                                  << QStringList{"4000.00", "4500.00", "+12.50%"};
        // A price equal to the stop already counts as being at the stop, with the bar at 0. The
        // loss is (38 − 40) × 100 = −200, and the minus sign is written after the currency.
        QTest::newRow("38: stop") << petr << 38.0 << "Preço médio: R$ 40.00 (100 un)"
                                  << "-5.00% (R$ -200.00)" << stop << 0.0 << cores::kPerda << noStop
                                  << QStringList{"4000.00", "3800.00", "-5.00%"};
        // Stop above target, price between: at both; the target wins, the bar is red.
        QTest::newRow("stop acima do alvo")
            << AtivoCarteira(QStringLiteral("VALE3.SA"), 60, 10, 62, 58) << 60.0
            << "Preço médio: R$ 60.00 (10 un)"
            << "+0.00% (R$ 0.00)" << alvo << 0.0 << cores::kPerda << noAlvo
            << QStringList{"600.00", "600.00", "+0.00%"};
        // With stop and target both at 25 the fraction would divide by zero, so the bar is
        // expected at one half. The price of 30 is above both, which gives the target status and a
        // green bar.
        QTest::newRow("stop igual ao alvo: meia barra")
            << AtivoCarteira(QStringLiteral("ITUB4.SA"), 30, 10, 25, 25) << 30.0
            << "Preço médio: R$ 30.00 (10 un)"
            << "+0.00% (R$ 0.00)" << alvo << 0.5 << cores::kGanho << noAlvo
            << QStringList{"300.00", "300.00", "+0.00%"};
        // A fractional quantity is shown as 2.5, without rounding or padding. The figures are 10 ×
        // 2.5 = 25 invested and 12 × 2.5 = 30 now, so the gain is 5.00 or 20%, with the bar at (12
        // − 8) / (14 − 8) = 4/6.
        QTest::newRow("2,5 ações: a quantidade exata")
            << AtivoCarteira(QStringLiteral("AAPL"), 10, 2.5, 8, 14) << 12.0
            << "Preço médio: U$ 10.00 (2.5 un)"
            << "+20.00% (U$ 5.00)" << andamento << 4.0 / 6 << cores::kOuro << QString()
            << QStringList{"25.00", "30.00", "+20.00%"};
        // A zero entry would make the percentage divide by zero, so it is expected as 0% while the
        // amount is still (5 − 0) × 10 = 50. The stop of −1 keeps the price between the limits: (5
        // + 1) / (100 + 1) = 6/101.
        QTest::newRow("entrada 0: resultado 0%")
            << AtivoCarteira(QStringLiteral("MSFT"), 0, 10, -1, 100) << 5.0
            << "Preço médio: U$ 0.00 (10 un)"
            << "+0.00% (U$ 50.00)" << andamento << 6.0 / 101 << cores::kOuro << QString()
            << QStringList{"0.00", "50.00", "+0.00%"};
    }
    void cardDaPosicao() {
        QFETCH(AtivoCarteira, ativo);
        QFETCH(double, cotacao);
        QFETCH(QString, entrada);
        QFETCH(QString, resultado);
        QFETCH(QString, status);
        QFETCH(double, progresso);
        QFETCH(QRgb, corBarra);
        QFETCH(QString, botaoExtra);
        QFETCH(QStringList, resumo);

        // The position and its chart answer must both be in place before the application opens,
        // because the start-up price request uses them.
        guardar({ativo});
        _amb->servidor.responder(caminhoRecente(ativo.ticker()), grafico(cotacao));
        abrirNaCarteira();
        // The price map must hold the ticker exactly when a price is known. A 404 leaves the
        // ticker out instead of storing a zero or NaN.
        QTRY_COMPARE(estado()->cotacoes().contains(ativo.ticker()), !std::isnan(cotacao));

        QTRY_COMPARE(cards().size(), 1);
        CardPosicao* card = cards().first();
        QCOMPARE(texto(card, "ticker"), ativo.ticker());
        QCOMPARE(texto(card, "entrada"), entrada);
        QCOMPARE(texto(card, "resultado"), resultado);
        // The sign in the text decides the expected colour, so a result of exactly zero, written
        // +0.00%, is green.
        QCOMPARE(corDoTexto(card, "resultado"),
                 resultado.startsWith('+') ? cores::kGanho : cores::kPerda);
        QCOMPARE(card->findChild<Etiqueta*>("status")->texto(), status);
        auto* barra = card->findChild<BarraProgresso*>("barraProgresso");
        // Fractions such as 1/3 and 6/101 have no exact double, and the order of operations may
        // change the last digit, hence the small absolute tolerance.
        QVERIFY(qAbs(barra->fracao() - progresso) < 1e-9);
        QCOMPARE(barra->cor(), corBarra);
        const double atual = std::isnan(cotacao) ? ativo.precoEntrada() : cotacao;
        const QString moeda = entrada.contains("R$") ? "R$" : "U$";
        QCOMPARE(texto(card, "stop"), "Stop: " + formatarMoeda(moeda, ativo.stopLoss()));
        QCOMPARE(texto(card, "atual"), "Atual: " + formatarMoeda(moeda, atual));
        QCOMPARE(texto(card, "alvo"), "Alvo: " + formatarMoeda(moeda, ativo.alvo()));

        // The extra button, and the border that goes with it (target first).
        const auto extras = visiveis<QPushButton>(card, "botaoEncerrarAcao");
        QCOMPARE(extras.isEmpty(), botaoExtra.isEmpty());
        if (botaoExtra.isEmpty()) {
            QCOMPARE(card->borda(), cores::cor(cores::kBordaCard));
            QCOMPARE(card->larguraBorda(), 1.0);
        } else {
            QCOMPARE(extras.first()->text(), botaoExtra);
            // The border follows the status, not the bar. In the VALE3.SA row, with the stop at
            // 62, the target at 58 and the price at 60, the border is green while the bar is red.
            const QRgb tom =
                status == QStringLiteral("ZONA DE ALVO • REALIZAR") ? cores::kGanho : cores::kPerda;
            QCOMPARE(card->borda(), cores::cor(tom));
            QVERIFY(card->larguraBorda() > 1.0);
        }

        // With a single position the summary must agree with the card: the same percentage, and
        // the invested and balance figures of that one position. They are written without a
        // currency sign.
        QWidget* cartao = aba()->findChild<QWidget*>("resumoEmAberto");
        QVERIFY(cartao && cartao->isVisibleTo(aba()));
        QCOMPARE((QStringList{texto(cartao, "investido"), texto(cartao, "saldoAtual"),
                              texto(cartao, "resultadoCarteira")}),
                 resumo);
        QCOMPARE(corDoTexto(cartao, "resultadoCarteira"),
                 resumo[2].startsWith('+') ? cores::kGanho : cores::kPerda);
        auto* seletor = aba()->findChild<SeletorSegmentado*>("seletorCarteira");
        QCOMPARE(seletor->texto(0), QStringLiteral("Em Aberto (1)"));
    }

    // Several positions: cards in list order; a click on a card asks for its detail screen.
    void cardsNaOrdemEDetalhe() {
        guardar({AtivoCarteira(QStringLiteral("PETR4.SA"), 40, 100, 38, 44),
                 AtivoCarteira(QStringLiteral("AAPL"), 200, 5, 190, 230),
                 AtivoCarteira(QStringLiteral("PETR4.SA"), 30, 10, 28, 35)});
        abrirNaCarteira();
        aceitarAviso();
        QStringList tickers;
        for (CardPosicao* c : cards()) tickers << texto(c, "ticker");
        QCOMPARE(tickers, (QStringList{"PETR4.SA", "AAPL", "PETR4.SA"}));
        // The sum is 40 × 100 + 200 × 5 + 30 × 10 = 5300. The AAPL amount is added as a bare
        // number, with no conversion between U$ and R$.
        QCOMPARE(texto(aba(), "investido"), QStringLiteral("5300.00"));

        QSignalSpy pedidos(_amb->tela(), &TelaPrincipal::detalheSolicitado);
        CardPosicao* segundo = cards()[1];
        // The press lands at half the card's width, 8 pixels below its top edge, to reach the
        // surface of the card itself. The signal must carry the ticker of the second card, which
        // shows that the click is tied to that card and not to the first.
        QTest::mouseClick(segundo, Qt::LeftButton, {}, QPoint(segundo->width() / 2, 8));
        QTRY_COMPARE(pedidos.size(), 1);
        QCOMPARE(pedidos.first().first().toString(), QStringLiteral("AAPL"));
    }

    // A long journal is built a screenful at a time: the first 20 cards at once, the rest over
    // the next turns of the loop, in list order, each card's button giving its own index; a
    // position card built after new prices shows them; a content deleted while it is still
    // being built stops building.
    void listaLongaEmLotes() {
        // With 45 entries, 25 are left after the first 20, so the last card is certain not to
        // exist yet when the test looks right after show.
        constexpr int kTotal = 45;
        QList<AtivoCarteira> carteira;
        QList<OperacaoHistorico> historico;
        QStringList tickers;
        for (int i = 0; i < kTotal; ++i) {
            // The number is padded to two digits, giving T00.SA to T44.SA. Each ticker is
            // different, so a card out of place or built twice would show in the comparison of the
            // order.
            tickers << QStringLiteral("T%1.SA").arg(i, 2, 10, QLatin1Char('0'));
            carteira << AtivoCarteira(tickers.last(), 10, 100, 9, 12);
            historico << operacao(tickers.last(), 10, 11, 100, kDisciplinaNoPlano);
        }
        const QHash<QString, double> semPreco;

        ConteudoEmAberto aberto(carteira, semPreco, false);
        aberto.show();
        QCOMPARE(aberto.findChildren<CardPosicao*>().size(), 20);
        // The event loop has not turned since the constructor, so the card of T44.SA is still to
        // be built when its price arrives. It must take 11.50 from the updated prices, not from
        // the empty map given at construction, which would show the entry of 10.
        aberto.atualizarCotacoes(carteira, {{tickers.last(), 11.5}});
        QTRY_COMPARE(visiveis<CardPosicao>(&aberto).size(), kTotal);
        const auto cardsAbertos = visiveis<CardPosicao>(&aberto);
        QStringList ordem;
        for (CardPosicao* c : cardsAbertos) ordem << texto(c, "ticker");
        QCOMPARE(ordem, tickers);
        QCOMPARE(texto(cardsAbertos.last(), "atual"), QStringLiteral("Atual: R$ 11.50"));
        QSignalSpy encerrar(&aberto, &ConteudoEmAberto::encerramentoSolicitado);
        QVERIFY(clicar(cardsAbertos.last(), "botaoEncerrar"));
        QCOMPARE(encerrar.size(), 1);
        // The last card comes from a later batch, and its signal must carry 44, its place in the
        // whole list. An index counted from the start of its batch would close the wrong position.
        QCOMPARE(encerrar.first().first().toInt(), kTotal - 1);

        ConteudoHistorico encerradas(historico, semPreco);
        encerradas.show();
        QCOMPARE(encerradas.findChildren<CardOperacao*>().size(), 20);
        QTRY_COMPARE(visiveis<CardOperacao>(&encerradas).size(), kTotal);
        QSignalSpy excluir(&encerradas, &ConteudoHistorico::exclusaoSolicitada);
        QVERIFY(clicar(visiveis<CardOperacao>(&encerradas).last(), "botaoExcluirOperacao"));
        QCOMPARE(excluir.size(), 1);
        QCOMPARE(excluir.first().first().toInt(), kTotal - 1);

        // Both contents are destroyed with 25 cards still to build and before the loop turns. The
        // pending work has to end with its owner; otherwise it would run on freed memory during
        // the wait below.
        delete new ConteudoEmAberto(carteira, semPreco, false);
        delete new ConteudoHistorico(historico, semPreco);
        QTest::qWait(50);  // the dropped batches would run here
    }

    // No open position: the add button and the empty card only; the history count is shown
    // from the open side.
    void semPosicoes() {
        // The history is filled while the portfolio stays empty, so the two counts on the selector
        // differ and a swap between them would be noticed. The test reads widgets without pressing
        // any, so it does not have to accept the notice.
        QCoro::waitFor(CarteiraStorage::salvarHistorico(
            {OperacaoHistorico(QStringLiteral("WEGE3.SA"), 40, 44, 10, QStringLiteral("ALVO"),
                               QStringLiteral("Segui o plano"), QStringLiteral("01/12/2025"))}));
        abrirNaCarteira();
        auto* seletor = aba()->findChild<SeletorSegmentado*>("seletorCarteira");
        QCOMPARE(seletor->texto(0), QStringLiteral("Em Aberto (0)"));
        QCOMPARE(seletor->texto(1), QStringLiteral("Histórico (1)"));
        QVERIFY(!visiveis<QPushButton>(aba(), "botaoAdicionarAtivo").isEmpty());
        QCOMPARE(visiveis<QWidget>(aba(), "cartaoVazio").size(), 1);
        QCOMPARE(texto(visiveis<QWidget>(aba(), "cartaoVazio").first(), "tituloVazio"),
                 QStringLiteral("Sua carteira ainda está vazia"));
        QVERIFY(visiveis<QWidget>(aba(), "resumoEmAberto").isEmpty());
        QVERIFY(visiveis<QWidget>(aba(), "botaoCompartilharCarteira").isEmpty());
        QVERIFY(cards().isEmpty());
    }

    // The add button opens the add dialog without a code; a saved position shows at once.
    void adicionarRecarrega() {
        abrirNaCarteira();
        aceitarAviso();
        QVERIFY(clicar(aba(), "botaoAdicionarAtivo"));
        QTRY_VERIFY(dialogoAberto() &&
                    dialogoAberto()->objectName() == QLatin1String("dialogoAdicionarCarteira"));
        // An empty code field shows that this button opens the dialog without a ticker filled in.
        // The code typed as PETR4 is then stored as PETR4.SA, which the card check further down
        // confirms.
        auto* codigo = dialogoAberto()->findChild<QLineEdit*>("campoCodigo");
        QCOMPARE(codigo->text(), QString());
        codigo->setText(QStringLiteral("PETR4"));
        dialogoAberto()->findChild<QLineEdit*>("campoEntrada")->setText(QStringLiteral("40"));
        QVERIFY(clicar(dialogoAberto(), "botaoSalvar"));
        QTRY_VERIFY(!dialogoAberto());
        // The dialog closes before the tab has necessarily reloaded, so the card is waited for.
        // Once it is there the selector's count is compared without a further wait.
        QTRY_COMPARE(cards().size(), 1);
        QCOMPARE(texto(cards().first(), "ticker"), QStringLiteral("PETR4.SA"));
        QCOMPARE(aba()->findChild<SeletorSegmentado*>("seletorCarteira")->texto(0),
                 QStringLiteral("Em Aberto (1)"));
    }

    // A pull refreshes the prices: the summary's spinner and the pull ring show until it ends,
    // the cards follow the new price, and no alert pop-up opens.
    void puxarAtualizaSemPopup() {
        guardar({AtivoCarteira(QStringLiteral("PETR4.SA"), 40, 100, 38, 44)});
        _amb->servidor.responder(caminhoRecente("PETR4.SA"), grafico(41));
        abrirNaCarteira();
        aceitarAviso();
        QTRY_COMPARE(texto(cards().first(), "atual"), QStringLiteral("Atual: R$ 41.00"));
        QVERIFY(!visiveis<QWidget>(aba(), "indicadorCotacoes").size());

        // The new answer must be registered before the pull. Its 400 ms delay holds the refresh
        // open long enough for the checks on the spinner and the ring; an immediate answer could
        // end it before they run.
        _amb->servidor.responder(caminhoRecente("PETR4.SA"), grafico(45, 400));
        // The event imitates a mouse wheel: it has no pixel distance, just an angle large enough
        // to pass the top of the list. sendEvent delivers it before returning, which is why
        // atualizando can be checked on the next line without waiting.
        QWheelEvent roda(QPointF(50, 50), aba()->area()->mapToGlobal(QPointF(50, 50)), QPoint(),
                         QPoint(0, AreaAtualizavel::kGiroRodaPassandoTopo), Qt::NoButton,
                         Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(aba()->area()->viewport(), &roda);
        QVERIFY(aba()->area()->atualizando());
        QTRY_VERIFY(estado()->carregandoCotacoes());
        QTRY_COMPARE(visiveis<QWidget>(aba(), "indicadorCotacoes").size(), 1);
        QTRY_VERIFY(!aba()->area()->atualizando());
        // By the time the pull ring stops the price loading must have ended too, so this is a
        // plain check and not a wait.
        QVERIFY(!estado()->carregandoCotacoes());
        // The same card, now at target: status, result, button and border follow.
        QTRY_COMPARE(texto(cards().first(), "atual"), QStringLiteral("Atual: R$ 45.00"));
        CardPosicao* card = cards().first();
        QCOMPARE(card->findChild<Etiqueta*>("status")->texto(),
                 QStringLiteral("ZONA DE ALVO • REALIZAR"));
        QCOMPARE(texto(card, "resultado"), QStringLiteral("+12.50% (R$ 500.00)"));
        const auto extras = visiveis<QPushButton>(card, "botaoEncerrarAcao");
        QCOMPARE(extras.size(), 1);
        QCOMPARE(extras.first()->text(), QStringLiteral("ENCERRAR NO ALVO E REGISTRAR"));
        QCOMPARE(card->borda(), cores::cor(cores::kGanho));
        QCOMPARE(texto(aba(), "resultadoCarteira"), QStringLiteral("+12.50%"));
        QVERIFY(visiveis<QWidget>(aba(), "indicadorCotacoes").isEmpty());
        // Proving that no pop-up opens needs some time in the event loop, since it could be
        // queued. The price of 45 is past the target of 44, so an alert would have a reason to
        // appear here.
        QTest::qWait(100);
        QVERIFY(!dialogoAberto());
        QVERIFY(!_amb->tela()->popupAlertasExibido());
    }

    // --- closing a position -----------------------------------------------------------------

    // The dialog of the only position, priced or not: the proposed exit price and the reason
    // fixed at opening; what is typed and chosen is what the closed trade holds.
    void encerrar_data() {
        // The opcao column is an index into kOpcoesDisciplina, and saida is the price the stored
        // trade must hold. The equals sign in digitado is a marker for leaving the field alone,
        // needed because an empty text already means clearing it.
        QTest::addColumn<double>("cotacao");  // NaN: no price known
        QTest::addColumn<QString>("proposto");
        QTest::addColumn<QString>("motivo");
        QTest::addColumn<QString>("digitado");  // "=": leave the proposed text
        QTest::addColumn<int>("opcao");
        QTest::addColumn<double>("saida");
        const double nada = std::nan("");
        QTest::newRow("45: ALVO") << 45.0 << "45.00"
                                  << "ALVO"
                                  << "=" << 0 << 45.0;
        QTest::newRow("37: STOP") << 37.0 << "37.00"
                                  << "STOP"
                                  << "=" << 0 << 37.0;
        // With no price the dialog proposes the entry of 40.00 and the reason is MANUAL, since
        // neither the target nor the stop can have been reached.
        QTest::newRow("sem cotação: MANUAL") << nada << "40.00"
                                             << "MANUAL"
                                             << "=" << 3 << 40.0;
        // The reason stays the one of the opening, whatever is typed.
        QTest::newRow("41,5 digitado") << 45.0 << "45.00"
                                       << "ALVO"
                                       << "41,5" << 2 << 41.5;
        // An emptied field falls back to the exact current price, so the sale is stored at 45.678.
        // The next row leaves the proposal untouched and the sale is stored as the text reads,
        // 45.68.
        QTest::newRow("campo limpo: atual sem arredondar") << 45.678 << "45.68"
                                                           << "ALVO"
                                                           << "" << 1 << 45.678;
        QTest::newRow("proposto arredondado") << 45.678 << "45.68"
                                              << "ALVO"
                                              << "=" << 0 << 45.68;
    }
    void encerrar() {
        QFETCH(double, cotacao);
        QFETCH(QString, proposto);
        QFETCH(QString, motivo);
        QFETCH(QString, digitado);
        QFETCH(int, opcao);
        QFETCH(double, saida);

        const AtivoCarteira petr(QStringLiteral("PETR4.SA"), 40, 100, 38, 44);
        guardar({petr});
        _amb->servidor.responder(caminhoRecente(petr.ticker()), grafico(cotacao));
        abrirNaCarteira();
        aceitarAvisoSemPopup();
        DialogoEncerrarPosicao* d = abrirEncerrar(0);
        QVERIFY(d);
        QCOMPARE(texto(d, "tituloEncerrar"), QStringLiteral("Encerrar PETR4.SA"));
        auto* campo = d->findChild<QLineEdit*>("campoPrecoSaida");
        QCOMPARE(campo->text(), proposto);
        QCOMPARE(d->motivo(), motivo);
        QStringList opcoes;
        QList<bool> escolhidas;
        // The chips come in the order of kOpcoesDisciplina, which lets the same index serve for
        // the click and for the expected text. The first option is already chosen when the dialog
        // opens.
        for (ChipOpcao* c : d->findChildren<ChipOpcao*>()) {
            opcoes << c->texto();
            escolhidas << c->escolhido();
        }
        QCOMPARE(opcoes, kOpcoesDisciplina);
        QCOMPARE(escolhidas, (QList<bool>{true, false, false, false}));

        if (digitado != QLatin1String("=")) {
            // Selecting the whole text makes the typed keys replace the proposal instead of being
            // added to it. Real key events are used, so the field handles them as it would a
            // user's, and the decimal comma in 41,5 must later be read as 41.5.
            campo->selectAll();
            if (digitado.isEmpty()) {
                QTest::keyClick(campo, Qt::Key_Backspace);
            } else {
                QTest::keyClicks(campo, digitado);
            }
            QCOMPARE(campo->text(), digitado);
        }
        QTest::mouseClick(d->findChildren<ChipOpcao*>()[opcao], Qt::LeftButton);
        QVERIFY(d->findChildren<ChipOpcao*>()[opcao]->escolhido());
        QCOMPARE(d->disciplina(), kOpcoesDisciplina[opcao]);
        QVERIFY(clicar(d, "botaoMoverHistorico"));
        QTRY_VERIFY(!dialogoAberto());

        // The whole position sold: its sale in the ledger, its trade with the exact result.
        const QList<OperacaoHistorico> historico =
            QCoro::waitFor(CarteiraStorage::carregarHistorico());
        QCOMPARE(historico.size(), 1);
        const OperacaoHistorico& o = historico.first();
        QCOMPARE((QList<QVariant>{o.ticker(), o.precoEntrada(), o.precoSaida(), o.quantidade(),
                                  o.motivo(), o.disciplina(), o.dataEncerramento()}),
                 (QList<QVariant>{petr.ticker(), 40.0, saida, 100.0, motivo,
                                  kOpcoesDisciplina[opcao], QStringLiteral("01/12/2025")}));
        QVERIFY(o.resultado());
        // The exact result must be present and match the prices: with an exit of 45 it is (45 −
        // 40) × 100 = 500, and with 41.5 it is 150.
        QCOMPARE(o.resultado()->paraReal(), (saida - 40) * 100);
        QVERIFY(QCoro::waitFor(CarteiraStorage::carregarCarteira()).isEmpty());
        // The tab reloaded: the empty card, the trade counted on the history half.
        QTRY_COMPARE(estado()->historico(), historico);
        QTRY_COMPARE(visiveis<QWidget>(aba(), "cartaoVazio").size(), 1);
        QCOMPARE(aba()->findChild<SeletorSegmentado*>("seletorCarteira")->texto(1),
                 QStringLiteral("Histórico (1)"));
    }

    // Selling part: the dialog offers the whole quantity; 40 of 100 sold at 45 with 2.50 of
    // costs leave the card open with 60 at the same average, and put a trade of 40 in the history
    // with its own result: 40 × 45 − 2.50 − 40 × 40 = 197.50. Selling more than is left says so
    // and changes nothing.
    void venderParte() {
        guardar({AtivoCarteira(QStringLiteral("PETR4.SA"), 40, 100, 38, 44)});
        _amb->servidor.responder(caminhoRecente("PETR4.SA"), grafico(45));
        abrirNaCarteira();
        aceitarAvisoSemPopup();
        DialogoEncerrarPosicao* d = abrirEncerrar(0);
        QVERIFY(d);
        auto* quantidade = d->findChild<QLineEdit*>("campoQuantidadeVenda");
        QCOMPARE(quantidade->text(), QStringLiteral("100"));
        QCOMPARE(d->findChild<QLineEdit*>("campoDataVenda")->text(), QStringLiteral("01/12/2025"));
        QCOMPARE(d->findChild<QLineEdit*>("campoCustosVenda")->text(), QStringLiteral("0"));
        quantidade->setText(QStringLiteral("40"));
        d->findChild<QLineEdit*>("campoCustosVenda")->setText(QStringLiteral("2,50"));
        QVERIFY(clicar(d, "botaoMoverHistorico"));
        QTRY_VERIFY(!dialogoAberto());
        QTRY_COMPARE(estado()->historico().size(), 1);
        const OperacaoHistorico& o = estado()->historico().first();
        QCOMPARE(o.quantidade(), 40.0);
        QCOMPARE(o.precoEntrada(), 40.0);
        // The result is compared as decimal text, without a trailing zero, so that no binary
        // rounding can hide a wrong cent. The costs lower the result of the trade and leave both
        // its entry price and the average of the remaining 60 at 40.00.
        QCOMPARE(o.resultado()->texto(), QStringLiteral("197.5"));
        QCOMPARE(o.motivo(), QStringLiteral("ALVO"));
        QTRY_COMPARE(cards().size(), 1);
        QCOMPARE(texto(cards().first(), "entrada"), QStringLiteral("Preço médio: R$ 40.00 (60 un)"));
        QCOMPARE(aba()->findChild<SeletorSegmentado*>("seletorCarteira")->texto(1),
                 QStringLiteral("Histórico (1)"));

        // A new dialog is needed, because the first one closed with its sale. It must offer the 60
        // that remain, so asking for 61 is one more than can be sold.
        d = abrirEncerrar(0);
        QVERIFY(d);
        QCOMPARE(d->findChild<QLineEdit*>("campoQuantidadeVenda")->text(), QStringLiteral("60"));
        d->findChild<QLineEdit*>("campoQuantidadeVenda")->setText(QStringLiteral("61"));
        // The raw text of the ledger is kept before the refused sale and compared afterwards, so
        // any rewrite would show, even one that leaves the same positions. The text must exist by
        // now, as the first sale has written it.
        const QString lancamentos =
            *plataforma().armazenamento->lerTexto(CarteiraStorage::chaveLancamentos);
        QVERIFY(clicar(d, "botaoMoverHistorico"));
        QTRY_VERIFY(BarraMensagem::atual(d));
        QCOMPARE(BarraMensagem::atual(d)->texto(),
                 QStringLiteral("Venda de 61 PETR4.SA em 01/12/2025: só há 60 em carteira."));
        QCOMPARE(BarraMensagem::atual(d)->cor(), cores::kMensagemAviso);
        QVERIFY(d->isVisible());
        QCOMPARE(*plataforma().armazenamento->lerTexto(CarteiraStorage::chaveLancamentos),
                 lancamentos);
        QCOMPARE(estado()->historico().size(), 1);
    }

    // Cancel and a click outside store nothing.
    void cancelarNaoGrava() {
        guardar({AtivoCarteira(QStringLiteral("PETR4.SA"), 40, 100, 38, 44)});
        abrirNaCarteira();
        aceitarAvisoSemPopup();
        QVERIFY(abrirEncerrar(0));
        QVERIFY(clicar(dialogoAberto(), "botaoCancelar"));
        QTRY_VERIFY(!dialogoAberto());
        QDialog* d = abrirEncerrar(0);
        QVERIFY(d);
        // The dialog widget reaches beyond its visible panel, so a point 5 pixels from its corner
        // counts as a click outside and must close it without a sale.
        QTest::mouseClick(d, Qt::LeftButton, {}, QPoint(5, 5));
        QTRY_VERIFY(!dialogoAberto());
        QCOMPARE(QCoro::waitFor(CarteiraStorage::carregarCarteira()).size(), 1);
        QVERIFY(QCoro::waitFor(CarteiraStorage::carregarHistorico()).isEmpty());
    }

    // Positions of one ticker: the card's own index is the one closed, and the target's call to
    // action opens the same dialog.
    void indiceCertoComTickersRepetidos() {
        // The three positions differ in entry and quantity, so the trade tells which was sold. The
        // middle one is closed: a search by ticker would pick the first and leave a trade at 40
        // for 100 instead of 30 for 10.
        const QList carteira{AtivoCarteira(QStringLiteral("PETR4.SA"), 40, 100, 38, 44),
                             AtivoCarteira(QStringLiteral("PETR4.SA"), 30, 10, 28, 35),
                             AtivoCarteira(QStringLiteral("PETR4.SA"), 35, 50, 33, 39)};
        guardar(carteira);
        abrirNaCarteira();
        aceitarAvisoSemPopup();
        QVERIFY(clicar(cards()[1], "botaoEncerrar"));
        QTRY_VERIFY(qobject_cast<DialogoEncerrarPosicao*>(dialogoAberto()));
        QVERIFY(clicar(dialogoAberto(), "botaoMoverHistorico"));
        QTRY_VERIFY(!dialogoAberto());
        // The identities are removed before comparing, since the positions built above have none.
        // The screen's list and the stored one must both keep the first and third positions, in
        // that order.
        QTRY_COMPARE(semIdentidade(estado()->carteira()), (QList{carteira[0], carteira[2]}));
        QCOMPARE(semIdentidade(QCoro::waitFor(CarteiraStorage::carregarCarteira())),
                 (QList{carteira[0], carteira[2]}));
        QCOMPARE(estado()->historico().first().precoEntrada(), 30.0);
        QCOMPARE(estado()->historico().first().quantidade(), 10.0);
        QTRY_COMPARE(cards().size(), 2);
    }

    // A second press while (or after) the store works closes nothing more.
    void duploCliqueEncerraUmaVez() {
        // Two equal positions are stored so that a repeated sale would have something left to
        // take. One position and one trade at the end show that a single sale went through.
        guardar({AtivoCarteira(QStringLiteral("PETR4.SA"), 40, 100, 38, 44),
                 AtivoCarteira(QStringLiteral("PETR4.SA"), 40, 100, 38, 44)});
        abrirNaCarteira();
        aceitarAvisoSemPopup();
        DialogoEncerrarPosicao* d = abrirEncerrar(0);
        QVERIFY(d);
        auto* mover = d->findChild<QPushButton*>("botaoMoverHistorico");
        mover->click();
        // click does nothing on a disabled button, so the signal is emitted by hand to reach the
        // slot anyway. The direct call on the next line is a third attempt, and waiting for it
        // lets the work already started finish.
        emit mover->clicked();  // past the disabled button too
        QCoro::waitFor(d->moverParaHistorico());
        QTRY_VERIFY(!dialogoAberto());
        QTest::qWait(100);
        QCOMPARE(QCoro::waitFor(CarteiraStorage::carregarCarteira()).size(), 1);
        QCOMPARE(QCoro::waitFor(CarteiraStorage::carregarHistorico()).size(), 1);
    }

    // Another running copy changed the store after this list was shown. A position it added
    // does not move the one being closed (positions are known by their identity); one it closed
    // is not sold twice: nothing is changed, the user is told, and the list is read again.
    void listaDesatualizadaNaoAlteraNada() {
        const QList carteira{AtivoCarteira(QStringLiteral("PETR4.SA"), 40, 100, 38, 44),
                             AtivoCarteira(QStringLiteral("AAPL"), 200, 5, 190, 230)};
        guardar(carteira);
        abrirNaCarteira();
        aceitarAvisoSemPopup();
        DialogoEncerrarPosicao* d = abrirEncerrar(0);
        QVERIFY(d);

        const QDate hoje = plataforma().relogio->hojeLocal();
        const AtivoCarteira nova(QStringLiteral("VALE3.SA"), 60, 10, 55, 70);
        auto nossa = plataforma().armazenamento;
        // A second store object on the same file plays the other running copy. It replaces the
        // platform's store for a moment, because the journal functions write through that one, and
        // ours is put back before the dialog continues.
        plataforma().armazenamento = std::make_shared<ArmazenamentoChaveValor>(nossa->caminho());
        Lancamento compra;
        compra.data = hoje;
        compra.quantidade = Decimal::inteiro(10);
        compra.preco = Decimal::inteiro(60);
        compra.custos = Decimal();
        QVERIFY(QCoro::waitFor(mudancas_diario::adicionarPosicao(nova, compra, hoje)).feita());
        plataforma().armazenamento = nossa;

        QVERIFY(clicar(d, "botaoMoverHistorico"));
        QTRY_VERIFY(!dialogoAberto());
        QTRY_COMPARE(estado()->historico().size(), 1);
        QCOMPARE(estado()->historico().first().ticker(), QStringLiteral("PETR4.SA"));
        // The position added by the other copy stands first in the list, and AAPL is still at
        // index 1. Had the dialog gone by index, it would have sold VALE3.SA in place of PETR4.SA.
        QTRY_COMPARE(semIdentidade(estado()->carteira()), (QList{nova, carteira[1]}));

        // Now the other copy sells AAPL while this dialog is open for it.
        d = abrirEncerrar(1);
        QVERIFY(d);
        plataforma().armazenamento = std::make_shared<ArmazenamentoChaveValor>(nossa->caminho());
        // Copying the purchase keeps its date and zero costs; quantity and price are then replaced
        // to sell all 5 AAPL at 210. The identity comes from our own list, which does not yet know
        // of this sale.
        Lancamento venda = compra;
        venda.quantidade = Decimal::inteiro(5);
        venda.preco = Decimal::inteiro(210);
        QVERIFY(QCoro::waitFor(mudancas_diario::registrarVenda(estado()->carteira()[1].id(), venda,
                                                               QStringLiteral("MANUAL"),
                                                               kDisciplinaNoPlano, hoje))
                    .feita());
        plataforma().armazenamento = nossa;
        QVERIFY(clicar(d, "botaoMoverHistorico"));
        QTRY_VERIFY(!dialogoAberto());
        // The message follows the dialog's close.
        QTRY_VERIFY(BarraMensagem::atual(_amb->tela()));
        BarraMensagem* barra = BarraMensagem::atual(_amb->tela());
        QCOMPARE(barra->texto(), mensagens_carteira::kDiarioAlterado);
        QCOMPARE(barra->cor(), cores::kMensagemAviso);
        // The two trades are the PETR4.SA sale and the one made by the other copy. The latter
        // appears here after the list has been read again, and the single card left is VALE3.SA.
        QTRY_COMPARE(estado()->historico().size(), 2);  // one sale of AAPL, not two
        QTRY_COMPARE(cards().size(), 1);
    }

    // A write that cannot commit keeps the dialog open, says so, and changes nothing; pressing
    // again once the store is free closes the position.
    void gravacaoQueFalhaMantemAPosicao() {
        const AtivoCarteira petr(QStringLiteral("PETR4.SA"), 40, 100, 38, 44);
        guardar({petr});
        abrirNaCarteira();
        aceitarAvisoSemPopup();
        DialogoEncerrarPosicao* d = abrirEncerrar(0);
        QVERIFY(d);
        ArmazenamentoChaveValor outra(plataforma().armazenamento->caminho());
        // The button is pressed inside a transaction held by another store on the same file, so
        // the dialog's own write cannot commit. The transaction itself must succeed, which the
        // outer check confirms; the QVERIFY inside leaves just the lambda if it fails.
        QVERIFY(outra.transacao([&] { QVERIFY(clicar(d, "botaoMoverHistorico")); }));
        QVERIFY(!d->resultado());
        QVERIFY(d->isVisible());
        // The message is expected without a wait, so the failed write must have been reported by
        // the time the transaction returns. It sits on the dialog, which stays open with what the
        // user entered.
        BarraMensagem* barra = BarraMensagem::atual(d);
        QVERIFY(barra);
        QCOMPARE(barra->texto(), mensagens_carteira::kFalhaEncerrar);
        QCOMPARE(barra->cor(), cores::kMensagemFalha);
        QCOMPARE(QCoro::waitFor(CarteiraStorage::carregarCarteira()), QList{petr});
        QVERIFY(QCoro::waitFor(CarteiraStorage::carregarHistorico()).isEmpty());

        // The same dialog is used again, which shows that a failed attempt leaves its button
        // working.
        QVERIFY(clicar(d, "botaoMoverHistorico"));
        QTRY_VERIFY(!dialogoAberto());
        QTRY_VERIFY(estado()->carteira().isEmpty());
        QCOMPARE(estado()->historico().size(), 1);
    }

    // "Encerrar" on the alert pop-up opens the dialog of that position.
    void encerrarPeloPopup() {
        // PETR4.SA is placed second and is the one with an alert, since 37 is below its stop of
        // 38. AAPL has no price. The button on the pop-up must therefore lead to index 1 and not
        // simply to the first position.
        guardar({AtivoCarteira(QStringLiteral("AAPL"), 200, 5, 190, 230),
                 AtivoCarteira(QStringLiteral("PETR4.SA"), 40, 100, 38, 44)});
        _amb->servidor.responder(caminhoRecente("PETR4.SA"), grafico(37));
        abrirNaCarteira();
        // The notice is accepted step by step here, because aceitarAvisoSemPopup would close the
        // pop-up this test needs.
        QTRY_VERIFY(dialogoAberto() &&
                    dialogoAberto()->objectName() == QLatin1String("dialogoAvisoLegal"));
        QVERIFY(clicar(dialogoAberto(), "botaoConcordo"));
        QTRY_VERIFY(dialogoAberto() &&
                    dialogoAberto()->objectName() == QLatin1String("popupAlertas"));
        QVERIFY(clicar(dialogoAberto(), "botaoEncerrarAlerta"));
        QTRY_VERIFY(qobject_cast<DialogoEncerrarPosicao*>(dialogoAberto()));
        auto* d = qobject_cast<DialogoEncerrarPosicao*>(dialogoAberto());
        QCOMPARE(texto(d, "tituloEncerrar"), QStringLiteral("Encerrar PETR4.SA"));
        QCOMPARE(d->motivo(), QStringLiteral("STOP"));
        QCOMPARE(d->findChild<QLineEdit*>("campoPrecoSaida")->text(), QStringLiteral("37.00"));
    }

    // --- history -----------------------------------------------------------------------------

    void resumoHistorico_data() {
        QTest::addColumn<QList<OperacaoHistorico>>("historico");
        QTest::addColumn<QStringList>("figuras");  // hit rate, in plan, off plan
        QTest::addColumn<QList<QRgb>>("tons");     // in plan, off plan

        // The three trades give (44 − 40) × 100 = +400 in plan, (55 − 60) × 10 = −50 off plan, and
        // 0 off plan. A trade counts as in plan when its note is kDisciplinaNoPlano.
        const auto ganho = operacao(QStringLiteral("PETR4.SA"), 40, 44, 100, kDisciplinaNoPlano);
        const auto perda = operacao(QStringLiteral("VALE3.SA"), 60, 55, 10,
                                    QStringLiteral("Saí cedo (ansiedade)"));
        const auto naEntrada =
            operacao(QStringLiteral("ITUB4.SA"), 30, 30, 10, QStringLiteral("Entrei atrasado"));
        QTest::newRow("uma perda e um ganho: 50% (1/2)")
            << QList{ganho, perda} << QStringList{"50% (1/2)", "+400", "-50"}
            << QList<QRgb>{cores::kGanho, cores::kPerda};
        // The exit at the entry price counts as a hit, so there are two in three: 66.7%, shown as
        // 67%. It adds 0 to the off-plan sum, which stays at −50.
        QTest::newRow("dois acertos em três: 67% (2/3)")
            << QList{perda, naEntrada, ganho} << QStringList{"67% (2/3)", "+400", "-50"}
            << QList<QRgb>{cores::kGanho, cores::kPerda};
        // A sum of zero is written +0 in green, both for the empty in-plan group and for the
        // off-plan group whose one trade made nothing.
        QTest::newRow("nada no plano: +0 verde")
            << QList{naEntrada} << QStringList{"100% (1/1)", "+0", "+0"}
            << QList<QRgb>{cores::kGanho, cores::kGanho};
    }
    void resumoHistorico() {
        QFETCH(QList<OperacaoHistorico>, historico);
        QFETCH(QStringList, figuras);
        QFETCH(QList<QRgb>, tons);
        QCoro::waitFor(CarteiraStorage::salvarHistorico(historico));
        abrirNaCarteira();
        QVERIFY(clicar(aba(), "segmento1"));
        QTRY_VERIFY(aba()->mostrarHistorico());
        // value(0) gives a null pointer when the list is empty, so the next line reports a failed
        // check where first would be invalid.
        QWidget* resumo = visiveis<QWidget>(aba(), "resumoHistorico").value(0);
        QVERIFY(resumo);
        QCOMPARE(texto(resumo, "tituloResumo"), QStringLiteral("PERFORMANCE & DISCIPLINA"));
        QCOMPARE((QStringList{texto(resumo, "taxaAcerto"), texto(resumo, "noPlano"),
                              texto(resumo, "foraPlano")}),
                 figuras);
        QCOMPARE((QList<QRgb>{corDoTexto(resumo, "noPlano"), corDoTexto(resumo, "foraPlano")}),
                 tons);
        QStringList tickers;
        for (auto* c : visiveis<CardOperacao>(aba())) tickers << texto(c, "ticker");
        // The cards are expected in the order in which the trades were stored.
        QStringList esperados;
        for (const auto& o : historico) esperados << o.ticker();
        QCOMPARE(tickers, esperados);
        // Both counts, on the history side too.
        auto* seletor = aba()->findChild<SeletorSegmentado*>("seletorCarteira");
        QCOMPARE(seletor->texto(0), QStringLiteral("Em Aberto (0)"));
        QCOMPARE(seletor->texto(1), QStringLiteral("Histórico (%1)").arg(historico.size()));
    }

    // The trade card of 100 PETR4.SA bought at 40 and sold at the 44 target, against today's
    // price; a trade closed at its entry is a green hit.
    void cardDaOperacao_data() {
        QTest::addColumn<OperacaoHistorico>("operacao");
        QTest::addColumn<double>("hoje");  // NaN: no price known
        QTest::addColumn<QStringList>("realizado");
        QTest::addColumn<QStringList>("mantido");
        QTest::addColumn<QRgb>("bordaMantido");
        const auto alvo = operacao(QStringLiteral("PETR4.SA"), 40, 44, 100, kDisciplinaNoPlano);
        // Holding on would have given (46 − 40) / 40 = 15% against the 10% realised, so the second
        // box says the price rose further and has a gold border.
        QTest::newRow("hoje 46: subiu mais")
            << alvo << 46.0 << QStringList{"+10.00%", "R$ 400.00"}
            << QStringList{"+15.00%", "Hoje R$ 46.00 (Subiu mais)"} << cores::kOuro;
        // With no price the exit of 44 stands in for today's, so both boxes show 10%. An equal
        // result counts as a good exit and keeps the green border.
        QTest::newRow("sem cotação: boa saída")
            << alvo << std::nan("") << QStringList{"+10.00%", "R$ 400.00"}
            << QStringList{"+10.00%", "Hoje R$ 44.00 (Boa saída)"} << cores::kGanho;
        // A sale at the entry of 200 realises zero, still green. Today's 190 would have meant (190
        // − 200) / 200 = −5%, so the percentage is red while the border stays green for a good
        // exit.
        QTest::newRow("saída na entrada: acerto verde")
            << operacao(QStringLiteral("AAPL"), 200, 200, 5, QStringLiteral("Alterei o stop"))
            << 190.0 << QStringList{"+0.00%", "U$ 0.00"}
            << QStringList{"-5.00%", "Hoje U$ 190.00 (Boa saída)"} << cores::kGanho;
    }
    void cardDaOperacao() {
        QFETCH(OperacaoHistorico, operacao);
        QFETCH(double, hoje);
        QFETCH(QStringList, realizado);
        QFETCH(QStringList, mantido);
        QFETCH(QRgb, bordaMantido);
        QCoro::waitFor(CarteiraStorage::salvarHistorico({operacao}));
        // The ticker is no longer in the portfolio, yet its price is needed for the comparison
        // with today, so the start-up request has to cover closed trades too.
        _amb->servidor.responder(caminhoRecente(operacao.ticker()), grafico(hoje));
        abrirNaCarteira();
        aba()->definirMostrarHistorico(true);
        QTRY_COMPARE(visiveis<CardOperacao>(aba()).size(), 1);
        CardOperacao* card = visiveis<CardOperacao>(aba()).first();
        QCOMPARE(texto(card, "ticker"), operacao.ticker());
        QCOMPARE(card->findChild<Etiqueta*>("motivo")->texto(), operacao.motivo());
        QCOMPARE(texto(card, "data"), operacao.dataEncerramento());
        const QString moeda = operacao.ticker().endsWith(".SA") ? "R$" : "U$";
        QCOMPARE(texto(card, "precos"),
                 QStringLiteral("Entrada %1 → Saída %2 • %3")
                     .arg(formatarMoeda(moeda, operacao.precoEntrada()),
                          formatarMoeda(moeda, operacao.precoSaida()), operacao.disciplina()));
        // The two boxes use the same names for their inner labels, so each label is looked up
        // inside its own box.
        auto* caixaRealizado = card->findChild<CaixaArredondada*>("realizado");
        auto* caixaMantido = card->findChild<CaixaArredondada*>("mantido");
        QCOMPARE((QStringList{texto(caixaRealizado, "percentual"), texto(caixaRealizado, "linha")}),
                 realizado);
        QCOMPARE(corDoTexto(caixaRealizado, "percentual"), cores::kGanho);
        QCOMPARE((QStringList{texto(caixaMantido, "percentual"), texto(caixaMantido, "linha")}),
                 mantido);
        QCOMPARE(corDoTexto(caixaMantido, "percentual"),
                 mantido[0].startsWith('+') ? cores::kGanho : cores::kPerda);
        // rgb drops the transparency, so the comparison covers just the colour of the border,
        // whatever its opacity.
        QCOMPARE(caixaMantido->borda().rgb(), QColor::fromRgba(bordaMantido).rgb());
    }

    // Deletion needs no confirmation; deleting the last trade brings back the empty card.
    void excluirAteOVazio() {
        const auto primeira = operacao(QStringLiteral("PETR4.SA"), 40, 44, 100, kDisciplinaNoPlano);
        const auto segunda = operacao(QStringLiteral("AAPL"), 200, 190, 5, kDisciplinaNoPlano);
        QCoro::waitFor(CarteiraStorage::salvarHistorico({primeira, segunda}));
        abrirNaCarteira();
        aceitarAvisoSemPopup();
        aba()->definirMostrarHistorico(true);
        QTRY_COMPARE(visiveis<CardOperacao>(aba()).size(), 2);
        QVERIFY(clicar(visiveis<CardOperacao>(aba()).first(), "botaoExcluirOperacao"));
        QVERIFY(!dialogoAberto());
        // The deletion reaches the store before the list is rebuilt, so the change is waited for.
        // Once a single card is left, the store is read directly to confirm that the right trade
        // was removed.
        QTRY_COMPARE(visiveis<CardOperacao>(aba()).size(), 1);
        QCOMPARE(texto(visiveis<CardOperacao>(aba()).first(), "ticker"), QStringLiteral("AAPL"));
        QCOMPARE(QCoro::waitFor(CarteiraStorage::carregarHistorico()).size(), 1);
        QCOMPARE(QCoro::waitFor(CarteiraStorage::carregarHistorico()).first().ticker(),
                 segunda.ticker());

        // The card is looked up again, since the list was rebuilt after the first deletion.
        QVERIFY(clicar(visiveis<CardOperacao>(aba()).first(), "botaoExcluirOperacao"));
        QTRY_COMPARE(visiveis<QWidget>(aba(), "cartaoVazio").size(), 1);
        QCOMPARE(texto(visiveis<QWidget>(aba(), "cartaoVazio").first(), "tituloVazio"),
                 QStringLiteral("Nenhuma operação encerrada"));
        QVERIFY(visiveis<QWidget>(aba(), "resumoHistorico").isEmpty());
        QCOMPARE(aba()->findChild<SeletorSegmentado*>("seletorCarteira")->texto(1),
                 QStringLiteral("Histórico (0)"));
        QVERIFY(QCoro::waitFor(CarteiraStorage::carregarHistorico()).isEmpty());
    }

    // --- sharing -----------------------------------------------------------------------------

    // Through the share link of either side: the exact text on the system clipboard, the share
    // link to the opener, or the green bar when the link cannot be opened.
    void compartilhar_data() {
        QTest::addColumn<bool>("historico");
        QTest::addColumn<bool>("podeAbrir");
        QTest::addColumn<QString>("mensagem");
        // The open result covers both positions: 4000 + 1000 invested and 4500 + 1000 now give
        // 5500 / 5000, or +10%. AAPL has no price, so it is reported at its entry of 200 with
        // +0.00%.
        const QString carteira = QStringLiteral(
            "💼 *Minha Carteira — Lumetra Invest*\n"
            "📊 Resultado Aberto: *+10.00%*\n\n"
            "🎯 *PETR4.SA*: +12.50% (Ent: R$ 40.00 | Atual: R$ 45.00)\n"
            "🟢 *AAPL*: +0.00% (Ent: U$ 200.00 | Atual: U$ 200.00)\n\n"
            "🔍 Acompanhe suas operações no App Lumetra Invest:\n"
            "https://lumetrainvest.com.br/#app\n");
        // One of the two trades is a hit, hence 50%. The VALE3.SA loss is (55 − 60) / 60 = −8.33%.
        // Each line carries the closing reason and the discipline note.
        const QString historico = QStringLiteral(
            "📈 *Meu Histórico — Lumetra Invest*\n"
            "🎯 Taxa de Acerto: *50%* (1/2 operações)\n\n"
            "🟢 *PETR4.SA* (ALVO): +10.00% — Segui o plano\n"
            "🔴 *VALE3.SA* (STOP): -8.33% — Saí cedo (ansiedade)\n\n"
            "🔍 Acompanhe suas operações no App Lumetra Invest:\n"
            "https://lumetrainvest.com.br/#app\n");
        QTest::newRow("carteira, link aberto") << false << true << carteira;
        QTest::newRow("carteira, link não abre") << false << false << carteira;
        QTest::newRow("histórico, link aberto") << true << true << historico;
    }
    void compartilhar() {
        QFETCH(bool, historico);
        QFETCH(bool, podeAbrir);
        QFETCH(QString, mensagem);
        auto abridor = std::make_shared<AbridorGravador>();
        abridor->podeAbrirLinks = podeAbrir;
        plataforma().links = abridor;
        // The check below reads the clipboard of QGuiApplication, so the system implementation has
        // to be installed for this test.
        plataforma().areaTransferencia = std::make_shared<AreaTransferenciaSistema>();
        guardar({AtivoCarteira(QStringLiteral("PETR4.SA"), 40, 100, 38, 44),
                 AtivoCarteira(QStringLiteral("AAPL"), 200, 5, 190, 230)});
        QCoro::waitFor(CarteiraStorage::salvarHistorico(
            {OperacaoHistorico(QStringLiteral("PETR4.SA"), 40, 44, 100, QStringLiteral("ALVO"),
                               kDisciplinaNoPlano, QStringLiteral("20/11/2025")),
             OperacaoHistorico(QStringLiteral("VALE3.SA"), 60, 55, 10, QStringLiteral("STOP"),
                               QStringLiteral("Saí cedo (ansiedade)"),
                               QStringLiteral("10/11/2025"))}));
        _amb->servidor.responder(caminhoRecente("PETR4.SA"), grafico(45));
        abrirNaCarteira();
        aceitarAvisoSemPopup();
        aba()->definirMostrarHistorico(historico);
        QVERIFY(
            clicar(aba(), historico ? "botaoCompartilharHistorico" : "botaoCompartilharCarteira"));

        // The text is compared without a wait, so the copy must be made during the click itself.
        // It happens whether or not the link can be opened.
        QCOMPARE(QGuiApplication::clipboard()->text().toUtf8(), mensagem.toUtf8());
        BarraMensagem* barra = BarraMensagem::atual(_amb->tela());
        if (podeAbrir) {
            QCOMPARE(abridor->abertos.size(), 1);
            // The extra characters left unescaped are those that encodeURIComponent also keeps, so
            // the asterisks for bold stay as they are while spaces become %20 and line breaks %0A.
            // The encoded form of the link is compared, because a decoded one would hide a
            // difference in escaping.
            QCOMPARE(abridor->abertos.first().toEncoded(),
                     "https://wa.me/?text=" + mensagem.toUtf8().toPercentEncoding("!~*'()"));
            QVERIFY(!barra);
        } else {
            QVERIFY(abridor->abertos.isEmpty());
            QVERIFY(barra);
            QCOMPARE(barra->texto(), mensagens_carteira::kResumoCopiado);
            QCOMPARE(barra->cor(), cores::kMensagemSucesso);
            QCOMPARE(barra->duracaoMs(), 4000);
        }
    }

    // Nothing open to share: an orange bar, and the clipboard and the opener untouched.
    void compartilharSemPosicoes() {
        auto abridor = std::make_shared<AbridorGravador>();
        plataforma().links = abridor;
        // A known text is placed on the clipboard first, so the check at the end can tell an
        // untouched clipboard from one that was emptied.
        plataforma().areaTransferencia->definirTexto(QStringLiteral("antes"));
        abrirNaCarteira();
        aceitarAvisoSemPopup();
        // The share button is not shown without positions, as semPosicoes checks, so the action is
        // called directly to reach its own guard for an empty portfolio.
        aba()->_compartilharCarteira();
        BarraMensagem* barra = BarraMensagem::atual(_amb->tela());
        QVERIFY(barra);
        QCOMPARE(barra->texto(),
                 QStringLiteral("Adicione pelo menos um ativo na carteira para compartilhar."));
        QCOMPARE(barra->cor(), cores::kMensagemAviso);
        QCOMPARE(plataforma().areaTransferencia->texto(), QStringLiteral("antes"));
        QVERIFY(abridor->abertos.isEmpty());
    }
};

// Creates the QApplication that the widgets and the clipboard need and runs the private slots as
// tests. The moc file is included after the class because the Q_OBJECT class is defined in this
// source file and not in a header.
QTEST_MAIN(TesteCarteira)
#include "teste_carteira.moc"
