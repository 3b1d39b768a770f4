// The CARTEIRA tab on the main screen, with the real store in a temporary folder and live prices
// from the local server: the open side with its summary and position cards, the pull to refresh,
// adding a position.

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>
#include <cmath>

#include "apoio_telas.h"
#include "platform/formatacao.h"
#include "portfolio/carteira_storage.h"
#include "portfolio/estado_carteira.h"
#include "shell/carteira/aba_carteira.h"
#include "shell/carteira/card_posicao.h"
#include "ui/area_atualizavel.h"
#include "ui/barra_abas.h"
#include "ui/barra_progresso.h"
#include "ui/cores.h"
#include "ui/etiqueta.h"
#include "ui/seletor_segmentado.h"

using namespace lumetra;
using namespace lumetra::teste;

namespace {

QString caminhoRecente(const QString& ticker) {
    return QStringLiteral("/v8/finance/chart/") + ticker + QStringLiteral("?range=5d&interval=1d");
}

// A recent daily chart whose last close is `preco`; NaN answers 404 (no price).
Resposta grafico(double preco, int atrasoMs = 0) {
    Resposta r =
        std::isnan(preco)
            ? Resposta::json("{}", 404)
            : Resposta::json(R"({"chart":{"result":[{"indicators":{"quote":[{"close":[)" +
                             QByteArray::number(preco, 'g', 17) + "]}]}}],\"error\":null}}");
    r.atrasoMs = atrasoMs;
    return r;
}

void guardar(const QList<AtivoCarteira>& carteira) {
    QCoro::waitFor(CarteiraStorage::salvarCarteira(carteira));
}

QString texto(QWidget* raiz, const char* nome) {
    auto* l = raiz->findChild<QLabel*>(QString::fromLatin1(nome));
    return l ? l->text() : QStringLiteral("<%1 ausente>").arg(QString::fromLatin1(nome));
}

QRgb corDoTexto(QWidget* raiz, const char* nome) {
    return raiz->findChild<QLabel*>(QString::fromLatin1(nome))
        ->palette()
        .color(QPalette::WindowText)
        .rgba();
}

// Widgets of the content now shown (the replaced content waits hidden for its deletion).
template <typename T>
QList<T*> visiveis(QWidget* raiz, const char* nome = nullptr) {
    QList<T*> r;
    const auto todos =
        nome ? raiz->findChildren<T*>(QString::fromLatin1(nome)) : raiz->findChildren<T*>();
    for (T* w : todos) {
        if (w->isVisibleTo(raiz)) r << w;
    }
    return r;
}

}  // namespace

class TesteCarteira : public QObject {
    Q_OBJECT

    std::unique_ptr<AmbienteTela> _amb;

    EstadoCarteira* estado() const { return _amb->raiz->estadoCarteira(); }
    AbaCarteira* aba() const { return _amb->tela()->findChild<AbaCarteira*>(); }

    // Opens the application on the CARTEIRA tab and waits for the start-up prices.
    void abrirNaCarteira() {
        _amb->abrir();
        _amb->tela()->findChild<BarraAbas*>()->definirAtual(2);
        QTRY_VERIFY(aba()->isVisible());
        QTRY_VERIFY(!estado()->carregandoCotacoes());
    }

    void aceitarAviso() {
        QTRY_VERIFY(dialogoAberto() &&
                    dialogoAberto()->objectName() == QLatin1String("dialogoAvisoLegal"));
        QVERIFY(clicar(dialogoAberto(), "botaoConcordo"));
        QTRY_VERIFY(!dialogoAberto());
    }

    QList<CardPosicao*> cards() const { return visiveis<CardPosicao>(aba()); }

  private slots:
    void init() {
        _amb = std::make_unique<AmbienteTela>();
        _amb->servidor.responder(kCaminhoVarredura, Resposta::json(R"({"b3":{},"nasdaq":{}})"));
    }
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

        const AtivoCarteira petr(QStringLiteral("PETR4.SA"), 40, 100, 38, 44);
        const double nada = std::nan("");
        const QString andamento = QStringLiteral("EM ANDAMENTO");
        const QString alvo = QStringLiteral("ZONA DE ALVO • REALIZAR");
        const QString stop = QStringLiteral("ZONA DE STOP LOSS");
        const QString noAlvo = QStringLiteral("ENCERRAR NO ALVO E REGISTRAR");
        const QString noStop = QStringLiteral("ENCERRAR NO STOP E REGISTRAR");
        QTest::newRow("sem cotação") << petr << nada << "Entrada: R$ 40.00 (100 un)"
                                     << "+0.00% (R$ 0.00)" << andamento << 1.0 / 3 << cores::kOuro
                                     << QString() << QStringList{"4000.00", "4000.00", "+0.00%"};
        QTest::newRow("45: alvo") << petr << 45.0 << "Entrada: R$ 40.00 (100 un)"
                                  << "+12.50% (R$ 500.00)" << alvo << 1.0 << cores::kGanho << noAlvo
                                  << QStringList{"4000.00", "4500.00", "+12.50%"};
        QTest::newRow("38: stop") << petr << 38.0 << "Entrada: R$ 40.00 (100 un)"
                                  << "-5.00% (R$ -200.00)" << stop << 0.0 << cores::kPerda << noStop
                                  << QStringList{"4000.00", "3800.00", "-5.00%"};
        // Stop above target, price between: at both; the target wins, the bar is red.
        QTest::newRow("stop acima do alvo")
            << AtivoCarteira(QStringLiteral("VALE3.SA"), 60, 10, 62, 58) << 60.0
            << "Entrada: R$ 60.00 (10 un)"
            << "+0.00% (R$ 0.00)" << alvo << 0.0 << cores::kPerda << noAlvo
            << QStringList{"600.00", "600.00", "+0.00%"};
        QTest::newRow("stop igual ao alvo: meia barra")
            << AtivoCarteira(QStringLiteral("ITUB4.SA"), 30, 10, 25, 25) << 30.0
            << "Entrada: R$ 30.00 (10 un)"
            << "+0.00% (R$ 0.00)" << alvo << 0.5 << cores::kGanho << noAlvo
            << QStringList{"300.00", "300.00", "+0.00%"};
        QTest::newRow("2,5 ações: 3 un, valores com 2,5")
            << AtivoCarteira(QStringLiteral("AAPL"), 10, 2.5, 8, 14) << 12.0
            << "Entrada: U$ 10.00 (3 un)"
            << "+20.00% (U$ 5.00)" << andamento << 4.0 / 6 << cores::kOuro << QString()
            << QStringList{"25.00", "30.00", "+20.00%"};
        QTest::newRow("entrada 0: resultado 0%")
            << AtivoCarteira(QStringLiteral("MSFT"), 0, 10, -1, 100) << 5.0
            << "Entrada: U$ 0.00 (10 un)"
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

        guardar({ativo});
        _amb->servidor.responder(caminhoRecente(ativo.ticker()), grafico(cotacao));
        abrirNaCarteira();
        QTRY_COMPARE(estado()->cotacoes().contains(ativo.ticker()), !std::isnan(cotacao));

        QTRY_COMPARE(cards().size(), 1);
        CardPosicao* card = cards().first();
        QCOMPARE(texto(card, "ticker"), ativo.ticker());
        QCOMPARE(texto(card, "entrada"), entrada);
        QCOMPARE(texto(card, "resultado"), resultado);
        QCOMPARE(corDoTexto(card, "resultado"),
                 resultado.startsWith('+') ? cores::kGanho : cores::kPerda);
        QCOMPARE(card->findChild<Etiqueta*>("status")->texto(), status);
        auto* barra = card->findChild<BarraProgresso*>("barraProgresso");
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
            const QRgb tom =
                status == QStringLiteral("ZONA DE ALVO • REALIZAR") ? cores::kGanho : cores::kPerda;
            QCOMPARE(card->borda(), cores::cor(tom));
            QVERIFY(card->larguraBorda() > 1.0);
        }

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
        QCOMPARE(texto(aba(), "investido"), QStringLiteral("5300.00"));

        QSignalSpy pedidos(_amb->tela(), &TelaPrincipal::detalheSolicitado);
        CardPosicao* segundo = cards()[1];
        QTest::mouseClick(segundo, Qt::LeftButton, {}, QPoint(segundo->width() / 2, 8));
        QTRY_COMPARE(pedidos.size(), 1);
        QCOMPARE(pedidos.first().first().toString(), QStringLiteral("AAPL"));
    }

    // No open position: the add button and the empty card only; the history count is shown
    // from the open side.
    void semPosicoes() {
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
        auto* codigo = dialogoAberto()->findChild<QLineEdit*>("campoCodigo");
        QCOMPARE(codigo->text(), QString());
        codigo->setText(QStringLiteral("PETR4"));
        dialogoAberto()->findChild<QLineEdit*>("campoEntrada")->setText(QStringLiteral("40"));
        QVERIFY(clicar(dialogoAberto(), "botaoSalvar"));
        QTRY_VERIFY(!dialogoAberto());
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

        _amb->servidor.responder(caminhoRecente("PETR4.SA"), grafico(45, 400));
        QWheelEvent roda(QPointF(50, 50), aba()->area()->mapToGlobal(QPointF(50, 50)), QPoint(),
                         QPoint(0, AreaAtualizavel::kGiroRodaPassandoTopo), Qt::NoButton,
                         Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(aba()->area()->viewport(), &roda);
        QVERIFY(aba()->area()->atualizando());
        QTRY_VERIFY(estado()->carregandoCotacoes());
        QTRY_COMPARE(visiveis<QWidget>(aba(), "indicadorCotacoes").size(), 1);
        QTRY_VERIFY(!aba()->area()->atualizando());
        QVERIFY(!estado()->carregandoCotacoes());
        QTRY_COMPARE(texto(cards().first(), "atual"), QStringLiteral("Atual: R$ 45.00"));
        QVERIFY(visiveis<QWidget>(aba(), "indicadorCotacoes").isEmpty());
        QTest::qWait(100);
        QVERIFY(!dialogoAberto());
        QVERIFY(!_amb->tela()->popupAlertasExibido());
    }
};

QTEST_MAIN(TesteCarteira)
#include "teste_carteira.moc"
