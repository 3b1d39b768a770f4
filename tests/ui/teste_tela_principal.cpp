// Main screen: disclaimer gate, scan lists and their views, badges, chips, navigation, search.

#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QStackedLayout>
#include <QStyle>
#include <QTextDocumentFragment>
#include <QUrl>
#include <QVBoxLayout>
#include <QtTest>

#include "apoio_telas.h"
#include "portfolio/carteira_storage.h"
#include "shell/detalhe/tela_detalhe_acao.h"
#include "shell/principal/card_acao.h"
#include "shell/principal/pagina_mercado.h"
#include "ui/area_atualizavel.h"
#include "ui/barra_abas.h"
#include "ui/barra_mensagem.h"
#include "ui/botao_gradiente.h"
#include "ui/botao_icone.h"
#include "ui/chip.h"
#include "ui/icones.h"
#include "ui/pilha_paginas.h"
#include "unit/apoio_analise.h"

using namespace lumetra;
using namespace lumetra::teste;

namespace {

// Builds the scan's JSON answer by hand from the list sizes. Tickers are numbered from 1, so (2,
// 1, 1) gives APT1.SA and APT2.SA as eligible, OBS1.SA as watched and US1 on NASDAQ. The totals
// 312 and 148 are fixed and do not follow the sizes, and NASDAQ's watch list is always empty. With
// comNasdaq false the whole block is left out and aptasNasdaq has no effect.
QByteArray respostaVarredura(int aptasB3, int observacaoB3, int aptasNasdaq,
                             bool comNasdaq = true) {
    QByteArray b3Aptas, b3Obs, nqAptas;
    for (int i = 0; i < aptasB3; ++i) {
        // The comma goes before each item but the first, so zero items give an empty array and the
        // JSON stays valid for every size.
        b3Aptas +=
            (i ? "," : "") + QByteArray(R"({"ticker":"APT%1.SA","atual":10.5,"comprar_em":11})")
                                 .replace("%1", QByteArray::number(i + 1));
    }
    for (int i = 0; i < observacaoB3; ++i) {
        b3Obs += (i ? "," : "") + QByteArray(R"({"ticker":"OBS%1.SA","atual":20})")
                                      .replace("%1", QByteArray::number(i + 1));
    }
    for (int i = 0; i < aptasNasdaq; ++i) {
        nqAptas +=
            (i ? "," : "") + QByteArray(R"({"ticker":"US%1","atual":100,"comprar_em":101.25})")
                                 .replace("%1", QByteArray::number(i + 1));
    }
    QByteArray corpo =
        R"({"atualizado_em":"15/12/2026 18:05","b3":{"total_analisado":312,"aptas_compra":[)" +
        b3Aptas + R"(],"observacao":[)" + b3Obs + "]}";
    if (comNasdaq) {
        corpo += R"(,"nasdaq":{"total_analisado":148,"aptas_compra":[)" + nqAptas +
                 R"(],"observacao":[]})";
    }
    return corpo + "}";
}

// Asks isHidden() and not isVisible(), so a badge that was not hidden itself still counts while
// its window or a parent is off the screen. A hidden badge gives a null string, which compares
// equal to the empty text the data rows expect.
QString textoBadge(TelaPrincipal* tela, int aba) {
    Etiqueta* b = tela->findChild<BarraAbas*>()->badge(aba);
    return b->isHidden() ? QString() : b->texto();
}

// The cards as the page shows them, top to bottom.
QStringList tickersDosCards(PaginaMercado* pagina) {
    QStringList r;
    for (auto* card : pagina->lista()->cards()) r << card->ticker();
    return r;
}

// A page that counts how often it is measured.
class PaginaContada : public QWidget {
  public:
    // Mutable because the two const size methods below count their own calls;
    // pilhaMedeSoAPaginaAtual reads it to tell whether the stack has asked this page for its size.
    mutable int medidas = 0;
    QSize sizeHint() const override {
        ++medidas;
        return {900, 700};
    }
    QSize minimumSizeHint() const override {
        ++medidas;
        return {900, 700};
    }
};

// The text of a label, or null when there is none.
QString textoOuNulo(QWidget* w, const char* nome) {
    // Searches the whole subtree by object name. A null and an empty QString compare equal, so a
    // data row writes QString() for a label that must not be there.
    auto* l = w->findChild<QLabel*>(QString::fromLatin1(nome));
    return l ? l->text() : QString();
}

// The texts a user sees in `w`, top to bottom: labels (rich text as plain text) and buttons.
QStringList textosVisiveis(QWidget* w) {
    QList<QWidget*> visiveis;
    for (QWidget* c : w->findChildren<QWidget*>()) {
        // isVisibleTo(w) asks whether the child would show if `w` did, so the texts can be read
        // whether or not `w` itself is on the screen, while children hidden inside `w` are left
        // out.
        if (c->isVisibleTo(w) && (qobject_cast<QLabel*>(c) || qobject_cast<QAbstractButton*>(c))) {
            visiveis << c;
        }
    }
    // Orders by the top edge measured in the coordinates of `w`, since the widgets have different
    // parents. The sort is stable: widgets at the same height keep the order findChildren gave
    // them.
    std::stable_sort(visiveis.begin(), visiveis.end(), [w](QWidget* a, QWidget* b) {
        return a->mapTo(w, QPoint(0, 0)).y() < b->mapTo(w, QPoint(0, 0)).y();
    });
    QStringList textos;
    for (QWidget* c : visiveis) {
        QString t;
        if (auto* l = qobject_cast<QLabel*>(c)) {
            // Only a label set explicitly to Qt::RichText is stripped of its markup; one left on
            // automatic detection gives its text as it was set.
            t = l->textFormat() == Qt::RichText
                    ? QTextDocumentFragment::fromHtml(l->text()).toPlainText()
                    : l->text();
        } else {
            t = static_cast<QAbstractButton*>(c)->text();
        }
        // Buttons with an icon and no text would add empty entries, so they are dropped and the
        // expected lists hold words alone.
        if (!t.isEmpty()) textos << t;
    }
    return textos;
}

// The cards of `pagina`, laid out, reach the bottom of its visible area: what the window shows
// of the list is whole.
bool cardsEnchemAVista(PaginaMercado* pagina) {
    // Delivers just the pending layout requests. Turning the whole event loop instead would let
    // further slices of cards in, and the check would no longer tell what was there at the moment
    // of the call.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    const QList<CardAcao*> cards = pagina->lista()->cards();
    QWidget* vista = pagina->area()->viewport();
    // The empty check comes first because last() needs an element. The bottom edge is taken in
    // viewport coordinates: a last card at y 580 and 120 high ends at 700, which fills a viewport
    // 700 high but not one of 701.
    return !cards.isEmpty() &&
           cards.last()->mapTo(vista, QPoint(0, cards.last()->height())).y() >= vista->height();
}

// The cards of `pagina` are laid out top to bottom in list order.
bool cardsEmOrdem(PaginaMercado* pagina) {
    const QList<CardAcao*> cards = pagina->lista()->cards();
    // Compares each card with the one before it, so a list of zero or one card counts as ordered.
    // Two cards at the same height do not, which makes cards not yet laid out fail the check.
    for (int i = 1; i < cards.size(); ++i) {
        if (cards[i - 1]->mapTo(pagina->lista(), QPoint()).y() >=
            cards[i]->mapTo(pagina->lista(), QPoint()).y())
            return false;
    }
    return true;
}

// A picture of the window in the test's folder, to look at.
void salvarImagem(QWidget* janela, const char* nome) {
    // The folder sits beside the test program, whatever directory the test was started from.
    // mkpath does nothing when it already exists, and a later run writes over the picture of the
    // same name.
    const QString pasta = QCoreApplication::applicationDirPath() + QStringLiteral("/capturas");
    QDir().mkpath(pasta);
    janela->grab().save(pasta + QLatin1Char('/') + QLatin1String(nome) + QStringLiteral(".png"));
}

// Needs a dialog already open, so callers wait for dialogoAberto() first. A QVERIFY that fails
// here marks the test as failed and returns from this helper alone; the calling test goes on to
// its next line.
void clicarNoDialogo(const char* nome) {
    QDialog* d = dialogoAberto();
    QVERIFY(d);
    QVERIFY(clicar(d, nome));
}

}  // namespace

// Each test first tells the local server what to answer, then opens the application and drives it
// with clicks and keys. The order matters, because accepting the disclaimer starts the scan at
// once. QTRY_ macros turn the event loop until their condition holds; a plain QCOMPARE or QVERIFY
// after a click states that the effect is already there when the click returns. The delays on
// answers hold a passing state open long enough to be checked.
class TesteTelaPrincipal : public QObject {
    Q_OBJECT

  private:
    std::unique_ptr<AmbienteTela> _amb;

    // The pages are looked up by name at each call and not kept, because they can be built late:
    // with montarEmEtapas() the NASDAQ lookup gives null until its page exists.
    PaginaMercado* paginaB3() const { return _amb->achar<PaginaMercado>("paginaB3"); }
    PaginaMercado* paginaNasdaq() const { return _amb->achar<PaginaMercado>("paginaNasdaq"); }

    // Opens the application and accepts the disclaimer; waits for the first scan to end and
    // for its cards (the hidden page's come a turn later).
    void abrirEAceitar() {
        _amb->abrir();
        QTRY_VERIFY(dialogoAberto());
        clicarNoDialogo("botaoConcordo");
        // The loading flag is already set when the click on the dialog returns, as
        // aceiteFechaOAvisoAntesDeValer checks, so this wait cannot pass before the scan has
        // begun.
        QTRY_VERIFY(!_amb->tela()->carregandoVarredura());
        QTRY_VERIFY(_amb->tela()->listasCompletas());
    }

  private slots:
    // QtTest calls init and cleanup around each test function and, for tests with data, around
    // each row. Every row thus starts with a new environment and cannot see the windows or
    // requests of the row before.
    void init() { _amb = std::make_unique<AmbienteTela>(); }
    void cleanup() { _amb.reset(); }

    void avisoAbreNaPartidaENaoFechaPorFora() {
        // An answer is ready although none may be asked for: the last check wants the server's
        // request list empty after the user declines.
        _amb->servidor.responder(kCaminhoVarredura, Resposta::json(respostaVarredura(1, 1, 1)));
        _amb->abrir();
        QTRY_VERIFY(dialogoAberto());
        QDialog* d = dialogoAberto();
        QCOMPARE(d->objectName(), QStringLiteral("dialogoAvisoLegal"));
        // What is on screen: the title, the two paragraphs and the two buttons.
        QCOMPARE(textosVisiveis(d),
                 (QStringList{
                     "Aviso Legal",
                     "Este aplicativo não emite recomendações de compra ou venda de ativos. Os "
                     "sinais exibidos são baseados estritamente em modelos matemáticos e dados "
                     "públicos de mercado.\n\nO usuário assume total responsabilidade pelas suas "
                     "decisões financeiras e gestão de risco.",
                     "Depois", "Concordo e Assumo"}));

        // Escape closes a plain QDialog, so this one has to refuse it. After the wait the same
        // pointer is expected, which also rules out a dialog that closed and was opened again.
        QTest::keyClick(d, Qt::Key_Escape);
        QTest::mouseClick(d, Qt::LeftButton, {}, QPoint(5, 5));  // on the backdrop
        QTest::qWait(50);
        QCOMPARE(dialogoAberto(), d);

        clicarNoDialogo("botaoDepois");
        QTRY_VERIFY(!dialogoAberto());
        QVERIFY(!_amb->tela()->avisoAceito());
        QCOMPARE(paginaB3()->vista(), PaginaMercado::Vista::Convite);
        QCOMPARE(paginaNasdaq()->vista(), PaginaMercado::Vista::Convite);
        QVERIFY(_amb->servidor.requisicoes().isEmpty());
    }

    // The dialog is gone before the acceptance counts, and the scan starts right after: nothing
    // that the acceptance starts can appear under the disclaimer.
    void aceiteFechaOAvisoAntesDeValer() {
        Resposta lenta = Resposta::json(respostaVarredura(1, 0, 0));
        // Keeps the scan in flight while the checks after the click run; with an immediate answer
        // the loading flag might already be cleared.
        lenta.atrasoMs = 200;
        _amb->servidor.responder(kCaminhoVarredura, lenta);
        _amb->abrir();
        QTRY_VERIFY(dialogoAberto());
        QDialog* d = dialogoAberto();
        // Both start as true, the value that fails below, so the test also fails if `finished` is
        // not emitted during the click.
        bool aceitoAoFechar = true;
        bool visivelAoFechar = true;
        connect(d, &QDialog::finished, this, [&] {
            aceitoAoFechar = _amb->tela()->avisoAceito();
            visivelAoFechar = d->isVisible();
        });
        clicarNoDialogo("botaoConcordo");
        // No waiting from here to the dialog check: hiding the dialog, recording the acceptance
        // and starting the scan must all have happened, in that order, when the click returns.
        QVERIFY(!visivelAoFechar);
        QVERIFY(!aceitoAoFechar);
        QVERIFY(_amb->tela()->avisoAceito());
        QVERIFY(_amb->tela()->carregandoVarredura());
        QVERIFY(!dialogoAberto());
        QTRY_VERIFY(!_amb->tela()->carregandoVarredura());
    }

    void textosDasVistas() {
        Resposta lenta = Resposta::json(respostaVarredura(0, 0, 0));
        // Long enough for the loading view to be seen before the empty lists replace it.
        lenta.atrasoMs = 300;
        _amb->servidor.responder(kCaminhoVarredura, lenta);
        _amb->abrir();
        QTRY_VERIFY(dialogoAberto());
        // Read with the dialog still open: the page below it already carries the invitation.
        QCOMPARE(textosVisiveis(paginaB3()),
                 (QStringList{"Aceite o aviso legal para visualizar as oportunidades do dia.",
                              "Ler Aviso Legal"}));
        clicarNoDialogo("botaoConcordo");
        QTRY_COMPARE(paginaB3()->vista(), PaginaMercado::Vista::Carregando);
        QCOMPARE(textosVisiveis(paginaB3()), QStringList{"Carregando sinais do servidor..."});
        QTRY_COMPARE(paginaB3()->vista(), PaginaMercado::Vista::Lista);
        // The header shows the server's total_analisado, 312, while the section titles count the
        // items received, here 0. Each empty list shows its own sentence.
        QCOMPARE(textosVisiveis(paginaB3()),
                 (QStringList{"312 ações líquidas rastreadas", "15/12/2026 18:05",
                              "APTAS PARA COMPRA HOJE (0)",
                              "Nenhuma ação atingiu o ponto exato de compra hoje neste mercado.",
                              "EM OBSERVAÇÃO • ALTA (0)",
                              "Toque em qualquer ativo para ver os fundamentos completos.",
                              "Nenhum ativo em observação no momento."}));
    }

    void atualizarAntesDoAceiteAbreOAvisoSemBuscar() {
        _amb->servidor.responder(kCaminhoVarredura, Resposta::json(respostaVarredura(1, 1, 1)));
        _amb->abrir();
        QTRY_VERIFY(dialogoAberto());
        clicarNoDialogo("botaoDepois");
        QTRY_VERIFY(!dialogoAberto());

        // Two ways back to the dialog, the refresh button and the page's own button. Declining
        // after either one must leave the invitation in place.
        QVERIFY(clicar(_amb->raiz, "botaoAtualizar"));
        QTRY_VERIFY(dialogoAberto());
        clicarNoDialogo("botaoDepois");
        QTRY_VERIFY(!dialogoAberto());
        QVERIFY(clicar(_amb->raiz, "botaoLerAvisoLegal"));
        QTRY_VERIFY(dialogoAberto());
        clicarNoDialogo("botaoDepois");
        QTRY_VERIFY(!dialogoAberto());
        // Gives a request sent by mistake time to reach the server before the list is checked.
        QTest::qWait(100);
        QVERIFY(_amb->servidor.requisicoes().isEmpty());
        QCOMPARE(paginaB3()->vista(), PaginaMercado::Vista::Convite);
    }

    void aceiteBuscaAVarreduraEMostraAsListas() {
        _amb->servidor.responder(kCaminhoVarredura, Resposta::json(respostaVarredura(2, 1, 1)));
        abrirEAceitar();
        QVERIFY(!dialogoAberto());
        QVERIFY(_amb->tela()->avisoAceito());

        const auto reqs = _amb->servidor.requisicoesPara(kCaminhoVarredura);
        // One answer fills both markets, so accepting costs a single request and not one for each
        // page.
        QCOMPARE(reqs.size(), 1);
        QCOMPARE(reqs[0].cabecalho("X-API-KEY"), QByteArray("chave-secreta-de-teste"));
        QCOMPARE(reqs[0].cabecalho("Accept"), QByteArray("application/json"));

        QCOMPARE(paginaB3()->vista(), PaginaMercado::Vista::Lista);
        // The eligible items come first and the watched ones follow, which is why cardsB3[2] below
        // is the watched OBS1.SA.
        QCOMPARE(tickersDosCards(paginaB3()), (QStringList{"APT1.SA", "APT2.SA", "OBS1.SA"}));
        QCOMPARE(tickersDosCards(paginaNasdaq()), QStringList{"US1"});
        QCOMPARE(paginaB3()->findChild<QLabel*>("totalAnalisado")->text(),
                 QStringLiteral("312 ações líquidas rastreadas"));
        QCOMPARE(paginaB3()->findChild<QLabel*>("atualizadoEm")->text(),
                 QStringLiteral("15/12/2026 18:05"));
        QCOMPARE(paginaB3()->findChild<QLabel*>("tituloAptas")->text(),
                 QStringLiteral("APTAS PARA COMPRA HOJE (2)"));
        QCOMPARE(paginaB3()->findChild<QLabel*>("tituloObservacao")->text(),
                 QStringLiteral("EM OBSERVAÇÃO • ALTA (1)"));

        // Eligible cards show the buy price box, watch cards "Ver fundamentos"; B3 in R$, US in U$.
        auto cardsB3 = paginaB3()->lista()->cards();
        QCOMPARE(cardsB3[0]->findChild<QLabel*>("atual")->text(),
                 QStringLiteral("Atual: R$ 10.50"));
        QCOMPARE(cardsB3[0]->findChild<Etiqueta*>("comprarEm")->texto(),
                 QStringLiteral("R$ 11.00"));
        QCOMPARE(cardsB3[0]->findChild<Etiqueta*>("selo")->texto(),
                 QStringLiteral("APTA PARA COMPRA EM:"));
        // A watched item has no buy price, and its card is made without the price box instead of
        // showing it empty.
        QVERIFY(!cardsB3[2]->findChild<Etiqueta*>("comprarEm"));
        QVERIFY(cardsB3[2]->findChild<QLabel*>("verFundamentos"));
        QCOMPARE(cardsB3[2]->findChild<Etiqueta*>("selo")->texto(),
                 QStringLiteral("EM OBSERVAÇÃO"));
        auto cardUs = paginaNasdaq()->findChild<CardAcao*>();
        QCOMPARE(cardUs->findChild<Etiqueta*>("comprarEm")->texto(), QStringLiteral("U$ 101.25"));

        // The badge counts eligible items and leaves the watched ones out: B3 has 2 + 1 cards and
        // shows 2.
        QCOMPARE(textoBadge(_amb->tela(), 0), QStringLiteral("2"));
        QCOMPARE(textoBadge(_amb->tela(), 1), QStringLiteral("1"));

        // Accepted: the refresh button fetches again and nothing opens the dialog any more.
        QVERIFY(!_amb->achar("botaoLerAvisoLegal")->isVisible());
        QVERIFY(clicar(_amb->raiz, "botaoAtualizar"));
        QTRY_COMPARE(_amb->servidor.requisicoesPara(kCaminhoVarredura).size(), 2);
        // The dialog would appear a little after the click, so its absence means something only
        // after a short wait.
        QTest::qWait(50);
        QVERIFY(!dialogoAberto());
    }

    void soB3DeixaNasdaqVazioESemBadge() {
        _amb->servidor.responder(kCaminhoVarredura,
                                 Resposta::json(respostaVarredura(3, 0, 0, /*comNasdaq=*/false)));
        abrirEAceitar();
        // With no NASDAQ block the page still goes to its list view, with total 0 and an empty box
        // for each of its two lists. B3 has 3 eligible and 0 watched items, hence one box. A badge
        // that would count 0 is hidden.
        QCOMPARE(textoBadge(_amb->tela(), 0), QStringLiteral("3"));
        QCOMPARE(textoBadge(_amb->tela(), 1), QString());
        QCOMPARE(paginaNasdaq()->vista(), PaginaMercado::Vista::Lista);
        QCOMPARE(paginaNasdaq()->findChild<QLabel*>("totalAnalisado")->text(),
                 QStringLiteral("0 ações líquidas rastreadas"));
        QCOMPARE(paginaNasdaq()->findChildren<QWidget*>("caixaVazia").size(), 2);
        QCOMPARE(paginaB3()->findChildren<QWidget*>("caixaVazia").size(), 1);
    }

    // The signal's record: "62% em 13" on each card that has closed trades, and on the market
    // page's header the record over the market and, beside it, that of the published signals.
    // An answer without them shows what it always did.
    void historicoDoSinalNasListas_data() {
        // Both fragments start with a comma, because the test pastes them after the last key of an
        // existing JSON object; an empty fragment leaves that object as it was.
        QTest::addColumn<QByteArray>("item");     // keys added to both items
        QTest::addColumn<QByteArray>("mercado");  // keys added to the B3 block
        QTest::addColumn<QString>("card");
        QTest::addColumn<QString>("simulado");
        QTest::addColumn<QString>("publicados");
        QTest::addColumn<QString>("imagem");

        QTest::newRow("sem as chaves") << QByteArray() << QByteArray() << QString() << QString()
                                       << QString() << "listas_sem_historico";
        // Percentages are shown whole and the mean with one decimal and a sign: 61.538 gives 62%,
        // 61.4 gives 61%, 1.75 gives +1.8% and 57.14 gives 57%. The ISO date 2027-01-05 is written
        // 05/01/2027.
        QTest::newRow("completo")
            << QByteArray(
                   R"(,"historico":{"operacoes":13,"acerto_pct":61.538,"resultado_medio_pct":2.1})")
            << QByteArray(
                   R"(,"historico":{"operacoes":412,"acerto_pct":61.4,"resultado_medio_pct":1.75},)"
                   R"("publicados":{"desde":"2027-01-05","operacoes":7,"acerto_pct":57.14})")
            << "62% em 13"
            << "Sinais dos últimos 2 anos nas ações acompanhadas hoje: 61% de acerto em 412 "
               "operações, resultado médio +1.8%"
            << "Publicados desde 05/01/2027: 7 operações, 57% de acerto"
            << "listas_com_historico";
        // With zero operations the percentages are null and there is nothing to state, so no text
        // appears, not even the published record's, although its start date is known.
        QTest::newRow("nenhuma operação encerrada")
            << QByteArray(
                   R"(,"historico":{"operacoes":0,"acerto_pct":null,"resultado_medio_pct":null})")
            << QByteArray(
                   R"(,"historico":{"operacoes":0,"acerto_pct":null,"resultado_medio_pct":null},)"
                   R"("publicados":{"desde":"2027-01-05","operacoes":0,"acerto_pct":null})")
            << QString() << QString() << QString() << QString();
        // One operation takes the singular. A rate of 0 is a result and is shown, unlike a record
        // with no operations. The mean 0.04 rounds to 0.0 and then carries no plus sign.
        QTest::newRow("uma operação, média que arredonda a zero")
            << QByteArray(R"(,"historico":{"operacoes":1,"acerto_pct":0,"resultado_medio_pct":-5})")
            << QByteArray(
                   R"(,"historico":{"operacoes":1,"acerto_pct":100,"resultado_medio_pct":0.04},)"
                   R"("publicados":{"desde":"2027-02-10","operacoes":1,"acerto_pct":100})")
            << "0% em 1"
            << "Sinais dos últimos 2 anos nas ações acompanhadas hoje: 100% de acerto em 1 "
               "operação, resultado médio 0.0%"
            << "Publicados desde 10/02/2027: 1 operação, 100% de acerto" << QString();
        // Halves round away from zero: 42.5 becomes 43%, and -2.35 becomes -2.4% with its own
        // minus. The items carry no record here, so the cards show none while the header does.
        QTest::newRow("média negativa, sem publicados")
            << QByteArray()
            << QByteArray(
                   R"(,"historico":{"operacoes":40,"acerto_pct":42.5,"resultado_medio_pct":-2.35})")
            << QString()
            << "Sinais dos últimos 2 anos nas ações acompanhadas hoje: 43% de acerto em 40 "
               "operações, resultado médio -2.4%"
            << QString() << QString();
        // The two header texts do not depend on each other: the published record appears without
        // the simulated one.
        QTest::newRow("só publicados")
            << QByteArray()
            << QByteArray(R"(,"publicados":{"desde":"2027-01-05","operacoes":3,"acerto_pct":33.3})")
            << QString() << QString() << "Publicados desde 05/01/2027: 3 operações, 33% de acerto"
            << QString();
    }

    void historicoDoSinalNasListas() {
        QFETCH(QByteArray, item);
        QFETCH(QByteArray, mercado);
        QFETCH(QString, card);
        QFETCH(QString, simulado);
        QFETCH(QString, publicados);
        QFETCH(QString, imagem);
        // `item` goes in before the closing brace of each of the two items, and `mercado` after
        // the watch list, still inside the B3 block. The eligible item, for example, ends as
        // "comprar_em":38.9,"historico":{...}} in the complete row.
        const QByteArray corpo =
            R"({"atualizado_em":"15/12/2026 18:05","b3":{"total_analisado":312,"aptas_compra":[)"
            R"({"ticker":"PETR4.SA","atual":38.42,"comprar_em":38.9)" +
            item + R"(}],"observacao":[{"ticker":"ITUB4.SA","atual":34.17)" + item + "}]" +
            mercado + "}}";
        _amb->servidor.responder(kCaminhoVarredura, Resposta::json(corpo));
        abrirEAceitar();
        QCOMPARE(paginaB3()->vista(), PaginaMercado::Vista::Lista);

        const QList<CardAcao*> cards = paginaB3()->lista()->cards();
        QCOMPARE(cards.size(), 2);
        // One eligible and one watched card got the same fragment, so both kinds must show the
        // same text.
        for (CardAcao* c : cards) {
            QCOMPARE(textoOuNulo(c, "historicoCard"), card);
            if (!card.isEmpty()) {
                // The minus in the expected tooltip is the typographic sign and not a hyphen; the
                // two do not compare equal.
                QVERIFY(c->findChild<QLabel*>("historicoCard")->toolTip().contains("stop −5%"));
            }
        }
        QCOMPARE(textoOuNulo(paginaB3(), "historicoMercado"), simulado);
        QCOMPARE(textoOuNulo(paginaB3(), "publicadosMercado"), publicados);
        // The header keeps its first row whatever follows it.
        QCOMPARE(textoOuNulo(paginaB3(), "totalAnalisado"),
                 QStringLiteral("312 ações líquidas rastreadas"));
        // With neither text the row that would hold them must not exist at all, so it cannot take
        // up space in the header.
        if (simulado.isEmpty() && publicados.isEmpty()) {
            QVERIFY(!paginaB3()->findChild<QWidget*>("linhaHistoricoMercado"));
        }
        // The NASDAQ block has none of them.
        QVERIFY(!paginaNasdaq()->findChild<QWidget*>("linhaHistoricoMercado"));
        // Rows with an empty picture name are checked but not photographed.
        if (!imagem.isEmpty()) salvarImagem(_amb->janela.get(), qPrintable(imagem));
    }

    // A new answer changes the page in place: the card of an unchanged item is the same widget,
    // a new item gets its card where the list puts it, a changed item a new card, and the card
    // of an item gone leaves; the empty box comes and goes with its list.
    void novaRespostaMudaAsListasNoLugar() {
        // From this answer to the next, A.SA stays as it is, N.SA is new, C.SA goes from 3 to 3.5
        // and B.SA moves from the eligible to the watch list, so each kind of change happens once.
        const QByteArray inicio = R"({"b3":{"total_analisado":3,"aptas_compra":[)"
                                  R"({"ticker":"A.SA","atual":1,"comprar_em":1.1},)"
                                  R"({"ticker":"B.SA","atual":2,"comprar_em":2.2},)"
                                  R"({"ticker":"C.SA","atual":3,"comprar_em":3.3}]}})";
        const QByteArray depois = R"({"b3":{"total_analisado":4,"aptas_compra":[)"
                                  R"({"ticker":"A.SA","atual":1,"comprar_em":1.1},)"
                                  R"({"ticker":"N.SA","atual":5,"comprar_em":5.5},)"
                                  R"({"ticker":"C.SA","atual":3.5,"comprar_em":3.3}],)"
                                  R"("observacao":[{"ticker":"B.SA","atual":2}]}})";
        _amb->servidor.responder(kCaminhoVarredura, Resposta::json(inicio));
        abrirEAceitar();
        const QList<CardAcao*> antes = paginaB3()->lista()->cards();
        QCOMPARE(tickersDosCards(paginaB3()), (QStringList{"A.SA", "B.SA", "C.SA"}));
        // The first answer has no watch list at all, which counts as an empty one: one box.
        QCOMPARE(paginaB3()->findChildren<QWidget*>("caixaVazia").size(), 1);
        // A QPointer turns null when its widget is deleted, so the test can ask whether an old
        // card is gone without touching freed memory.
        QPointer<CardAcao> a = antes[0], b = antes[1], c = antes[2];

        _amb->servidor.responder(kCaminhoVarredura, Resposta::json(depois));
        QVERIFY(clicar(_amb->raiz, "botaoAtualizar"));
        // The total goes from 3 to 4 with the second answer, which makes it the sign that the new
        // lists have been applied.
        QTRY_COMPARE(texto(paginaB3(), "totalAnalisado"),
                     QStringLiteral("4 ações líquidas rastreadas"));
        const QList<CardAcao*> agora = paginaB3()->lista()->cards();
        QCOMPARE(tickersDosCards(paginaB3()), (QStringList{"A.SA", "N.SA", "C.SA", "B.SA"}));
        // Compares addresses: the unchanged item must keep its very widget, not get an equal copy.
        QCOMPARE(agora[0], antes[0]);
        QVERIFY(agora[2] != c.data());
        QCOMPARE(agora[2]->findChild<QLabel*>("atual")->text(), QStringLiteral("Atual: R$ 3.50"));
        // The eligible B.SA is a watch card now: another card, without the buy price.
        QVERIFY(agora[3] != b.data());
        QVERIFY(!agora[3]->findChild<Etiqueta*>("comprarEm"));
        // The replaced cards may outlive the change by some turns of the event loop, so their
        // deletion is waited for.
        QTRY_VERIFY(!b && !c);
        QVERIFY(a);
        // The watch list has an item now, so the box counted above must be gone.
        QVERIFY(paginaB3()->findChildren<QWidget*>("caixaVazia").isEmpty());
        QCOMPARE(texto(paginaB3(), "tituloAptas"), QStringLiteral("APTAS PARA COMPRA HOJE (3)"));
        QCOMPARE(texto(paginaB3(), "tituloObservacao"), QStringLiteral("EM OBSERVAÇÃO • ALTA (1)"));
        // Drawn top to bottom in that order.
        auto* l = paginaB3()->lista();
        // The first comparison waits for the layout to place the cards; the ones after it then
        // read the finished positions.
        QTRY_VERIFY(agora[0]->mapTo(l, QPoint()).y() < agora[1]->mapTo(l, QPoint()).y());
        QVERIFY(agora[1]->mapTo(l, QPoint()).y() < agora[2]->mapTo(l, QPoint()).y());
        QVERIFY(agora[2]->mapTo(l, QPoint()).y() < agora[3]->mapTo(l, QPoint()).y());
        QVERIFY(agora[1]->isVisible());
    }

    // Long lists: the page on the screen has what the window shows from the moment its lists
    // show, a hidden page from the moment its tab is chosen, and the rest of both follows a slice
    // at each turn of the event loop, each card where the list puts it.
    void listasLongasChegamEmFatias() {
        _amb->servidor.responder(kCaminhoVarredura, Resposta::json(respostaVarredura(60, 60, 60)));
        _amb->abrir();
        QTRY_VERIFY(dialogoAberto());
        clicarNoDialogo("botaoConcordo");
        QTRY_VERIFY(!_amb->tela()->carregandoVarredura());
        // Checked without another wait after the flag clears: the first slice must already cover
        // the window, or the user would see a gap below the cards.
        QVERIFY(cardsEnchemAVista(paginaB3()));
        // The boxes follow the lists received and not the cards built so far: cards may still be
        // missing, but neither B3 list is empty.
        QVERIFY(paginaB3()->findChildren<QWidget*>("caixaVazia").isEmpty());

        // Choosing the tab has to complete the visible part of the page within this call, since
        // the next line checks it directly.
        _amb->tela()->findChild<BarraAbas*>()->definirAtual(1);
        QVERIFY(cardsEnchemAVista(paginaNasdaq()));
        // The title gives the full 60 even while cards are still being added.
        QCOMPARE(texto(paginaNasdaq(), "tituloAptas"),
                 QStringLiteral("APTAS PARA COMPRA HOJE (60)"));

        QTRY_VERIFY(_amb->tela()->listasCompletas());
        // The expected order is built apart from the page: APT1 to APT60 followed by OBS1 to OBS60
        // on B3, 120 cards, and US1 to US60 on NASDAQ. A slice put in the wrong place would break
        // the comparison.
        QStringList b3, nasdaq;
        for (int i = 1; i <= 60; ++i) {
            b3 << QStringLiteral("APT%1.SA").arg(i);
            nasdaq << QStringLiteral("US%1").arg(i);
        }
        for (int i = 1; i <= 60; ++i) b3 << QStringLiteral("OBS%1.SA").arg(i);
        QCOMPARE(tickersDosCards(paginaB3()), b3);
        QCOMPARE(tickersDosCards(paginaNasdaq()), nasdaq);
        // Placed top to bottom in that order (a page is laid out when shown), the watch list's
        // empty box alone on NASDAQ.
        QTRY_VERIFY(cardsEmOrdem(paginaNasdaq()));
        _amb->tela()->findChild<BarraAbas*>()->definirAtual(0);
        QTRY_VERIFY(cardsEmOrdem(paginaB3()));
        QCOMPARE(paginaNasdaq()->findChildren<QWidget*>("caixaVazia").size(), 1);
    }

    void semHorarioNaoMostraRelogio() {
        // 312.9 has to show as 312: the total is cut to a whole number, while rounding would give
        // 313. The answer also lacks `atualizado_em`, so the time label is not created.
        _amb->servidor.responder(
            kCaminhoVarredura,
            Resposta::json(
                R"({"b3":{"total_analisado":312.9,"aptas_compra":[{"ticker":"X1.SA","atual":1}]}})"));
        abrirEAceitar();
        QVERIFY(!paginaB3()->findChild<QLabel*>("atualizadoEm"));
        QCOMPARE(paginaB3()->findChild<QLabel*>("totalAnalisado")->text(),
                 QStringLiteral("312 ações líquidas rastreadas"));
        // An eligible item without `comprar_em` shows 0.00.
        QCOMPARE(paginaB3()->findChild<Etiqueta*>("comprarEm")->texto(), QStringLiteral("R$ 0.00"));
    }

    void primeiraCargaMostraCarregandoDepoisListasFicamDuranteNovaBusca() {
        Resposta lenta = Resposta::json(respostaVarredura(2, 1, 1));
        // Long enough to look at both pages and the button while the first request runs.
        lenta.atrasoMs = 400;
        _amb->servidor.responder(kCaminhoVarredura, lenta);
        _amb->abrir();
        QTRY_VERIFY(dialogoAberto());
        clicarNoDialogo("botaoConcordo");
        QTRY_COMPARE(paginaB3()->vista(), PaginaMercado::Vista::Carregando);
        QCOMPARE(paginaNasdaq()->vista(), PaginaMercado::Vista::Carregando);
        auto* atualizar = _amb->achar<BotaoIcone>("botaoAtualizar");
        QVERIFY(atualizar->carregando());
        // The button is disabled during a request, so a second click on it cannot start another
        // scan.
        QVERIFY(!atualizar->isEnabled());
        QTRY_VERIFY(!_amb->tela()->carregandoVarredura());
        QVERIFY(atualizar->isEnabled());

        // A later refresh that fails: the previous lists stay visible while it runs, then the
        // error view hides them and the badges keep counting them.
        Resposta falha = Resposta::texto("fora", "text/plain", 503);
        falha.atrasoMs = 400;
        _amb->servidor.responder(kCaminhoVarredura, falha);
        QVERIFY(clicar(_amb->raiz, "botaoAtualizar"));
        QTRY_VERIFY(_amb->tela()->carregandoVarredura());
        // On a first load the loading view takes the page; here there are lists to keep, and the 2
        // + 1 cards stay until the failure arrives.
        QCOMPARE(paginaB3()->vista(), PaginaMercado::Vista::Lista);
        QCOMPARE(tickersDosCards(paginaB3()).size(), 3);
        QTRY_COMPARE(paginaB3()->vista(), PaginaMercado::Vista::Erro);
        QCOMPARE(paginaB3()->findChild<QLabel*>("textoErro")->text(),
                 QStringLiteral("Servidor indisponível (Código 503)."));
        QCOMPARE(paginaNasdaq()->vista(), PaginaMercado::Vista::Erro);
        // The error view hides the lists but does not discard them: the badge still shows the 2
        // eligible items of the last good answer.
        QCOMPARE(textoBadge(_amb->tela(), 0), QStringLiteral("2"));

        // "Tentar novamente" clears the error as soon as the request starts.
        _amb->servidor.responder(kCaminhoVarredura, lenta);
        QVERIFY(clicar(paginaB3(), "botaoTentarNovamente"));
        QTRY_COMPARE(paginaB3()->vista(), PaginaMercado::Vista::Lista);
        // Waits for the retry to end, so that the environment is not taken down with a request in
        // flight.
        QTRY_VERIFY(!_amb->tela()->carregandoVarredura());
    }

    void falhaDeConexaoMostraMensagem() {
        // A body that does not parse is reported with the connection message; a status such as 503
        // has its own text with the code in it.
        _amb->servidor.responder(kCaminhoVarredura, Resposta::json("isto não é json"));
        abrirEAceitar();
        QCOMPARE(paginaB3()->vista(), PaginaMercado::Vista::Erro);
        QCOMPARE(paginaB3()->findChild<QLabel*>("textoErro")->text(),
                 QStringLiteral("Não foi possível conectar ao servidor. Verifique sua internet."));
    }

    // A configured service that does not answer: the page names the service and offers this
    // computer's scan, which then fills the lists as symbols are done.
    void servicoInacessivelOfereceCalculoLocal() {
        Resposta fechada;
        // The server closes the connection without a word, which the application must tell apart
        // from an answer with an error status.
        fechada.fecharSemResposta = true;
        _amb->servidor.responder(kCaminhoVarredura, fechada);
        QFile universo(_amb->dados.filePath("nasdaq.txt"));
        QVERIFY(universo.open(QIODevice::WriteOnly));
        universo.write("AAPL\nMSFT\n");
        universo.close();
        plataforma().config.universoNasdaq = universo.fileName();
        // This file is not created, so B3 has no symbols and the progress below counts to 2, the
        // two NASDAQ symbols.
        plataforma().config.universoB3 = _amb->dados.filePath("nenhum.txt");
        for (const auto& [simbolo, fator] : {std::pair("AAPL", 1.004), std::pair("MSFT", 1.002)}) {
            // Prices grow by a fixed factor from bar to bar: at index 100 they are about 149 with
            // 1.004 and about 122 with 1.002.
            Resposta grafico = Resposta::json(corpoGrafico(
                barrasDiarias(300, [fator](int i) { return 100.0 * std::pow(fator, i); })));
            // The unequal delays leave more than a second in which one symbol is done and the
            // other is not, which the "1 de 2" check needs. Wrapping the literal in QLatin1String
            // makes the comparison one of text and not of pointers.
            grafico.atrasoMs = simbolo == QLatin1String("AAPL") ? 1500 : 200;
            _amb->servidor.responder(
                QStringLiteral("/v8/finance/chart/%1?range=2y&interval=1d").arg(simbolo), grafico);
        }

        abrirEAceitar();
        QCOMPARE(paginaNasdaq()->vista(), PaginaMercado::Vista::Erro);
        QCOMPARE(texto(paginaNasdaq(), "textoErro"),
                 QStringLiteral("Não foi possível conectar ao serviço de varredura."));
        salvarImagem(_amb->janela.get(), "servico_inacessivel");
        // Taken as it stands after the failure instead of assuming 1; what matters is that it does
        // not grow during the local scan.
        const qsizetype pedidosAoServico = _amb->servidor.requisicoesPara(kCaminhoVarredura).size();

        // The button is pressed on the B3 page, but the scan is common to both markets: its
        // progress is read on the hidden NASDAQ page.
        QVERIFY(clicar(paginaB3(), "botaoCalcularLocal"));
        QTRY_COMPARE(paginaNasdaq()->vista(), PaginaMercado::Vista::Lista);
        QVERIFY(_amb->tela()->carregandoVarredura());
        // A first scan: the time stamp tells how far it has gone, over a bar.
        QCOMPARE(texto(paginaNasdaq(), "atualizadoEm"),
                 QStringLiteral("Varredura em andamento: 0 de 2"));
        QVERIFY(paginaNasdaq()->findChild<QWidget*>("barraAndamento"));
        QTRY_COMPARE(texto(paginaNasdaq(), "atualizadoEm"),
                     QStringLiteral("Varredura em andamento: 1 de 2"));
        // The hidden page builds its cards a turn later.
        QTRY_COMPARE(tickersDosCards(paginaNasdaq()), QStringList{"MSFT"});
        salvarImagem(_amb->janela.get(), "varredura_local_andamento");

        // Waits up to 10 seconds instead of the usual 5, since the slower symbol alone takes 1.5.
        QTRY_VERIFY_WITH_TIMEOUT(!_amb->tela()->carregandoVarredura(), 10000);
        QTRY_VERIFY(_amb->tela()->listasCompletas());
        // AAPL was the last to finish and is still listed first, so the final order is not the
        // order in which the symbols ended.
        QCOMPARE(tickersDosCards(paginaNasdaq()), (QStringList{"AAPL", "MSFT"}));
        QVERIFY(!paginaNasdaq()->findChild<QWidget*>("barraAndamento"));
        // The progress text has no slash and the finished time stamp has a date with slashes, so
        // this tells one from the other.
        QVERIFY(texto(paginaNasdaq(), "atualizadoEm").contains('/'));
        QCOMPARE(texto(paginaNasdaq(), "totalAnalisado"),
                 QStringLiteral("2 ações líquidas rastreadas"));
        QVERIFY(!_amb->tela()->erroVarredura());
        // Nothing more is asked of the service in this run.
        QCOMPARE(_amb->servidor.requisicoesPara(kCaminhoVarredura).size(), pedidosAoServico);
        salvarImagem(_amb->janela.get(), "varredura_local_pronta");
    }

    void duasBuscasSobrepostasAUltimaATerminarVence() {
        _amb->servidor.responder(kCaminhoVarredura, Resposta::json(respostaVarredura(1, 0, 0)));
        abrirEAceitar();

        Resposta lenta = Resposta::json(respostaVarredura(3, 0, 0));
        lenta.atrasoMs = 600;
        _amb->servidor.responder(kCaminhoVarredura, lenta);
        QVERIFY(clicar(_amb->raiz, "botaoAtualizar"));
        // The server must have received the slow request before its answer is replaced; otherwise
        // both requests would get the quick one.
        QTRY_COMPARE(_amb->servidor.requisicoesPara(kCaminhoVarredura).size(), 2);

        Resposta rapida = Resposta::json(respostaVarredura(2, 0, 0));
        rapida.atrasoMs = 100;
        _amb->servidor.responder(kCaminhoVarredura, rapida);
        // The refresh button is disabled while a request runs, so the overlapping one is started
        // from the list's own pull-to-refresh.
        AreaAtualizavel* area = paginaB3()->area();
        area->solicitarAtualizacao();  // pull-to-refresh while the first is in flight
        QVERIFY(area->atualizando());

        // The quicker one ends first: its lists show and it clears the flag.
        QTRY_COMPARE(textoBadge(_amb->tela(), 0), QStringLiteral("2"));
        // The flag is cleared by the first request to end, although the slower one is still
        // running.
        QVERIFY(!_amb->tela()->carregandoVarredura());
        QVERIFY(!area->atualizando());
        // The slower one ends last and wins.
        QTRY_COMPARE(textoBadge(_amb->tela(), 0), QStringLiteral("3"));
        QCOMPARE(tickersDosCards(paginaB3()).size(), 3);
    }

    void puxarParaAtualizarComARoda() {
        _amb->servidor.responder(kCaminhoVarredura, Resposta::json(respostaVarredura(1, 0, 0)));
        abrirEAceitar();
        AreaAtualizavel* area = paginaB3()->area();
        const QPoint centro = area->viewport()->rect().center();
        // An angle of +120 is one wheel step away from the user. The list is at its top and cannot
        // scroll further, so the two steps count as a pull and the requests go from 1 to 2.
        for (int i = 0; i < 2; ++i) {
            QWheelEvent giro(centro, area->viewport()->mapToGlobal(centro), QPoint(),
                             QPoint(0, 120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase,
                             false);
            QApplication::sendEvent(area->viewport(), &giro);
        }
        QTRY_COMPARE(_amb->servidor.requisicoesPara(kCaminhoVarredura).size(), 2);
        QTRY_VERIFY(!area->atualizando());
        // F5 does the same on the page shown.
        QTest::keyClick(_amb->tela(), Qt::Key_F5);
        QTRY_COMPARE(_amb->servidor.requisicoesPara(kCaminhoVarredura).size(), 3);
    }

    void chipsEBadgeDaCarteira_data() {
        QTest::addColumn<QStringList>("favoritos");  // in the order they are toggled on
        QTest::addColumn<int>("posicoes");
        QTest::addColumn<int>("encerradas");
        QTest::addColumn<QStringList>("chips");
        QTest::addColumn<bool>("comEstrela");
        QTest::addColumn<QString>("badgeCarteira");

        // With no favourites the row offers four fixed suggestions without stars.
        QTest::newRow("nada guardado")
            << QStringList{} << 0 << 0 << QStringList{"CMIN3", "PETR4", "AAPL", "NVDA"} << false
            << QString();
        // The chips come out as AAPL, PETR4 although PETR4.SA was toggled first, so they do not
        // follow the toggling order; the .SA suffix is left out of the text.
        QTest::newRow("favoritos sem .SA") << QStringList{"PETR4.SA", "AAPL"} << 0 << 0
                                           << QStringList{"AAPL", "PETR4"} << true << QString();
        QTest::newRow("duas posições")
            << QStringList{} << 2 << 0 << QStringList{"CMIN3", "PETR4", "AAPL", "NVDA"} << false
            << QStringLiteral("2");
        // The portfolio badge counts open positions, so a closed operation alone leaves it hidden.
        QTest::newRow("só histórico")
            << QStringList{} << 0 << 1 << QStringList{"CMIN3", "PETR4", "AAPL", "NVDA"} << false
            << QString();
    }

    void chipsEBadgeDaCarteira() {
        QFETCH(QStringList, favoritos);
        QFETCH(int, posicoes);
        QFETCH(int, encerradas);
        QFETCH(QStringList, chips);
        QFETCH(bool, comEstrela);
        QFETCH(QString, badgeCarteira);

        // Everything is stored before the window opens, and each write is waited for, so that the
        // screen finds it complete when it loads.
        for (const QString& f : favoritos) QCoro::waitFor(CarteiraStorage::alternarFavorito(f));
        for (int i = 0; i < posicoes; ++i) {
            // The same symbol is added each time: two entries count as two positions and are not
            // merged.
            QCoro::waitFor(
                CarteiraStorage::adicionarCarteira(AtivoCarteira("PETR4.SA", 40, 100, 38, 44)));
        }
        for (int i = 0; i < encerradas; ++i) {
            QCoro::waitFor(CarteiraStorage::registrarEncerramento(
                0,
                OperacaoHistorico("VALE3.SA", 60, 66, 10, "ALVO", "Segui o plano", "01/12/2026")));
        }
        // The disclaimer is not accepted here: the portfolio, the history and the chips load
        // without it.
        _amb->abrir();
        QTRY_COMPARE(_amb->tela()->carteira().size(), posicoes);
        QTRY_COMPARE(_amb->tela()->historico().size(), encerradas);

        QStringList vistos;
        for (auto* chip : _amb->tela()->findChildren<Chip*>()) {
            vistos << chip->texto();
            // Checks both the chip's state and what is drawn: the star label exists exactly when
            // the chip is a favourite.
            QCOMPARE(chip->favorito(), comEstrela);
            QCOMPARE(chip->findChild<QLabel*>("estrela") != nullptr, comEstrela);
        }
        QCOMPARE(vistos, chips);
        QCOMPARE(textoBadge(_amb->tela(), 2), badgeCarteira);
        if (!badgeCarteira.isEmpty()) {
            QCOMPARE(_amb->tela()->findChild<BarraAbas*>()->badge(2)->fundo(),
                     cores::cor(cores::kOuro));
        }
    }

    void chipDeFavoritoAbreOSimboloCompleto() {
        QCoro::waitFor(CarteiraStorage::alternarFavorito("PETR4.SA"));
        abrirEAceitar();
        Chip* chip = nullptr;
        // The chip is looked up again at each try, so a row rebuilt when the favourites load
        // leaves no stale pointer behind.
        QTRY_VERIFY((chip = _amb->tela()->findChild<Chip*>()) && chip->texto() == "PETR4");
        QTest::mouseClick(chip, Qt::LeftButton, {}, chip->rect().center());
        QTRY_COMPARE(_amb->raiz->paginasAbertas(), 1);
        // The chip reads PETR4, yet the page must open with the suffix: the chip keeps the full
        // symbol apart from its text.
        QCOMPARE(_amb->raiz->findChild<TelaDetalheAcao*>()->simbolo(), QStringLiteral("PETR4.SA"));
    }

    void cardAbreDetalheEFecharRecarregaOsDados() {
        _amb->servidor.responder(kCaminhoVarredura, Resposta::json(respostaVarredura(1, 0, 0)));
        abrirEAceitar();
        auto* card = paginaB3()->findChild<CardAcao*>();
        QTest::mouseClick(card, Qt::LeftButton, {}, card->rect().center());
        QTRY_COMPARE(_amb->raiz->paginasAbertas(), 1);
        auto* detalhe = _amb->raiz->findChild<TelaDetalheAcao*>();
        QCOMPARE(detalhe->simbolo(), QStringLiteral("APT1.SA"));
        QCOMPARE(detalhe->findChild<QLabel*>("tituloDetalhe")->text(), QStringLiteral("APT1.SA"));

        // Changed while the page is open; the main screen learns it when the page closes.
        QCoro::waitFor(CarteiraStorage::alternarFavorito("APT1.SA"));
        // The change went straight to the storage, so the main screen's copy is still the old one
        // at this point.
        QVERIFY(_amb->tela()->favoritos().isEmpty());
        QVERIFY(clicar(detalhe, "botaoVoltar"));
        QTRY_COMPARE(_amb->raiz->paginasAbertas(), 0);
        QTRY_COMPARE(_amb->tela()->favoritos(), QStringList{"APT1.SA"});
    }

    void buscaPorCodigo_data() {
        QTest::addColumn<QString>("digitado");
        QTest::addColumn<QString>("simbolo");
        // Spaces are trimmed and letters raised, and a code of letters followed by digits gets
        // .SA, so " vale3 " opens VALE3.SA. The next row already has a dot and gets no suffix; the
        // last shows that two digits work like one.
        QTest::newRow("código B3") << " vale3 "
                                   << "VALE3.SA";
        QTest::newRow("símbolo com ponto") << "brk.b"
                                           << "BRK.B";
        QTest::newRow("unit") << "taee11"
                              << "TAEE11.SA";
    }

    void buscaPorCodigo() {
        QFETCH(QString, digitado);
        QFETCH(QString, simbolo);
        abrirEAceitar();
        // Taken after the opening scan, so that its request is not counted against the search.
        const int antes = _amb->servidor.requisicoes().size();
        auto* campo = _amb->achar<QLineEdit>("buscaController");
        campo->setText(digitado);
        QTest::keyClick(campo, Qt::Key_Return);
        QTRY_COMPARE(_amb->raiz->paginasAbertas(), 1);
        QCOMPARE(_amb->raiz->findChild<TelaDetalheAcao*>()->simbolo(), simbolo);
        QCOMPARE(_amb->servidor.requisicoes().size(), antes);  // no search request
        QCOMPARE(campo->text(), digitado);                     // the field keeps what was typed
    }

    void buscaVaziaAvisaEmLaranja() {
        abrirEAceitar();
        // Spaces alone count as nothing typed.
        _amb->achar<QLineEdit>("buscaController")->setText("   ");
        QVERIFY(clicar(_amb->raiz, "botaoAnalisar"));
        BarraMensagem* barra = nullptr;
        QTRY_VERIFY((barra = BarraMensagem::atual(_amb->raiz)));
        QCOMPARE(
            barra->texto(),
            QStringLiteral("Digite o código ou nome da empresa (ex: CMIN3, Petrobras ou Apple)."));
        QCOMPARE(barra->cor(), cores::kMensagemAviso);
        QCOMPARE(barra->duracaoMs(), 4000);
    }

    void buscaAntesDoAceiteMostraOAvisoPrimeiro() {
        _amb->servidor.responder(kCaminhoVarredura, Resposta::json(respostaVarredura(1, 0, 0)));
        _amb->abrir();
        QTRY_VERIFY(dialogoAberto());
        clicarNoDialogo("botaoDepois");
        QTRY_VERIFY(!dialogoAberto());

        _amb->achar<QLineEdit>("buscaController")->setText("PETR4");
        QVERIFY(clicar(_amb->raiz, "botaoAnalisar"));
        QTRY_VERIFY(dialogoAberto());
        clicarNoDialogo("botaoDepois");
        QTRY_VERIFY(!dialogoAberto());
        // Declining must drop the search as well: after a pause there is neither a message nor an
        // open page.
        QTest::qWait(50);
        QVERIFY(!BarraMensagem::atual(_amb->raiz));
        QCOMPARE(_amb->raiz->paginasAbertas(), 0);

        QVERIFY(clicar(_amb->raiz, "botaoAnalisar"));
        QTRY_VERIFY(dialogoAberto());
        clicarNoDialogo("botaoConcordo");
        QTRY_VERIFY(!dialogoAberto());
        // Accepting carries on with the search that opened the dialog, without a second click on
        // the button.
        QTRY_COMPARE(_amb->raiz->paginasAbertas(), 1);
        QCOMPARE(_amb->raiz->findChild<TelaDetalheAcao*>()->simbolo(), QStringLiteral("PETR4.SA"));
        // The acceptance also starts the scan, once.
        QTRY_COMPARE(_amb->servidor.requisicoesPara(kCaminhoVarredura).size(), 1);
    }

    void buscaPorNome_data() {
        QTest::addColumn<QString>("digitado");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("corpo");
        QTest::addColumn<QString>("abre");         // symbol of the detail page opened, if any
        QTest::addColumn<QStringList>("seletor");  // rows of the picker, if it opens
        QTest::addColumn<QStringList>("nomes");    // their second lines
        QTest::addColumn<QString>("mensagem");     // red message, if any

        // Five entries of which three remain: the index and the empty symbol are dropped, and
        // "equity" passes because case is ignored. The .SA symbols then move to the front in their
        // received order, giving PETR4.SA, PETR3.SA, PBR. The second line falls back to the symbol
        // when there is no name, and to `exchange` when there is no `exchDisp`.
        const QByteArray petro = R"({"quotes":[
            {"symbol":"PBR","quoteType":"EQUITY","longname":"Petróleo Brasileiro S.A.","exchDisp":"NYSE"},
            {"symbol":"PETR4.SA","quoteType":"EQUITY","shortname":"PETROBRAS PN","exchange":"SAO"},
            {"symbol":"^BVSP","quoteType":"INDEX","shortname":"IBOVESPA"},
            {"symbol":"PETR3.SA","quoteType":"equity","exchDisp":"São Paulo"},
            {"symbol":"","quoteType":"EQUITY"}]})";
        QTest::newRow("vários: seletor com .SA primeiro")
            << "petrobras" << 200 << petro << QString()
            << QStringList{"PETR4.SA", "PETR3.SA", "PBR"}
            << QStringList{"PETROBRAS PN • SAO", "PETR3.SA • São Paulo",
                           "Petróleo Brasileiro S.A. • NYSE"}
            << QString();
        // The typed text is compared with the symbols regardless of case, and an equal one opens
        // directly though another result comes before it.
        QTest::newRow("código exato vence")
            << "aapl" << 200
            << QByteArray(
                   R"({"quotes":[{"symbol":"AAPL.BA","quoteType":"EQUITY"},{"symbol":"AAPL","quoteType":"EQUITY"}]})")
            << "AAPL" << QStringList{} << QStringList{} << QString();
        QTest::newRow("ITUB exato apesar de .SA primeiro")
            << "ITUB" << 200
            << QByteArray(
                   R"({"quotes":[{"symbol":"ITUB4.SA","quoteType":"EQUITY"},{"symbol":"ITUB","quoteType":"EQUITY"}]})")
            << "ITUB" << QStringList{} << QStringList{} << QString();
        // The exact symbol is among the results, but a text of six letters may well be a name, so
        // the picker opens. With no exchange given, the second line ends after the bullet.
        QTest::newRow("seis letras não usam o atalho")
            << "GOOGLE" << 200
            << QByteArray(
                   R"({"quotes":[{"symbol":"GOOGLE","quoteType":"EQUITY"},{"symbol":"GOOG","quoteType":"EQUITY"}]})")
            << QString() << QStringList{"GOOGLE", "GOOG"} << QStringList{"GOOGLE • ", "GOOG • "}
            << QString();
        // The fund is dropped, which leaves a single company and no need to ask.
        QTest::newRow("um só resultado abre")
            << "apple inc" << 200
            << QByteArray(
                   R"({"quotes":[{"symbol":"AAPL","quoteType":"EQUITY"},{"symbol":"APLE","quoteType":"MUTUALFUND"}]})")
            << "AAPL" << QStringList{} << QStringList{} << QString();
        QTest::newRow("só outros tipos")
            << "ibovespa" << 200
            << QByteArray(R"({"quotes":[{"symbol":"^BVSP","quoteType":"INDEX"}]})") << QString()
            << QStringList{} << QStringList{}
            << QStringLiteral("Nenhuma empresa encontrada para \"ibovespa\".");
        // An error status has its own message; the two rows after it, a body that is not JSON and
        // a `quotes` of the wrong type, both count as connection failures.
        QTest::newRow("status 500")
            << "petrobras" << 500 << QByteArray("{}") << QString() << QStringList{} << QStringList{}
            << QStringLiteral("Erro ao pesquisar empresa. Tente novamente.");
        QTest::newRow("resposta que não é json")
            << "petrobras" << 200 << QByteArray("<html>") << QString() << QStringList{}
            << QStringList{} << QStringLiteral("Falha de conexão ao buscar empresa.");
        QTest::newRow("quotes que não é lista")
            << "petrobras" << 200 << QByteArray(R"({"quotes":{"a":1}})") << QString()
            << QStringList{} << QStringList{}
            << QStringLiteral("Falha de conexão ao buscar empresa.");
    }

    void buscaPorNome() {
        QFETCH(QString, digitado);
        QFETCH(int, status);
        QFETCH(QByteArray, corpo);
        QFETCH(QString, abre);
        QFETCH(QStringList, seletor);
        QFETCH(QStringList, nomes);
        QFETCH(QString, mensagem);

        Resposta lenta = Resposta::json(corpo, status);
        // Holds the search open so that the busy state of the button can be checked.
        lenta.atrasoMs = 150;
        _amb->servidor.responder("/v1/finance/search", lenta);
        abrirEAceitar();
        auto* campo = _amb->achar<QLineEdit>("buscaController");
        campo->setText(digitado);
        QVERIFY(clicar(_amb->raiz, "botaoAnalisar"));
        auto* analisar = _amb->achar<BotaoGradiente>("botaoAnalisar");
        QTRY_VERIFY(_amb->tela()->analisando());
        QVERIFY(analisar->carregando() && !analisar->isEnabled());
        QTRY_VERIFY(!_amb->tela()->analisando());
        QVERIFY(analisar->isEnabled());

        // The company searches (an opened detail page sends its own identity search).
        QList<Requisicao> reqs = _amb->servidor.requisicoesPara("/v1/finance/search");
        reqs.removeIf([](const Requisicao& r) { return !r.caminho.contains("&quotesCount="); });
        QCOMPARE(reqs.size(), 1);
        QCOMPARE(reqs[0].caminho,
                 "/v1/finance/search?q=" + QString::fromLatin1(QUrl::toPercentEncoding(digitado)) +
                     "&quotesCount=10&newsCount=0");

        // Checked as soon as the analysis flag clears, so the page, the picker or the message must
        // be there by then.
        QCOMPARE(_amb->raiz->paginasAbertas(), abre.isEmpty() ? 0 : 1);
        if (!abre.isEmpty()) {
            QCOMPARE(_amb->raiz->findChild<TelaDetalheAcao*>()->simbolo(), abre);
        }
        // The picker is searched from the window, which also finds it outside the application's
        // root widget.
        auto* folha = _amb->raiz->window()->findChild<QWidget*>("seletorEmpresas");
        QCOMPARE(folha != nullptr, !seletor.isEmpty());
        if (folha) {
            QCOMPARE(folha->findChild<QLabel*>("tituloSeletor")->text(),
                     QStringLiteral("Resultados para \"%1\"").arg(digitado));
            QStringList linhas;
            for (auto* l : folha->findChildren<QLabel*>("simbolo")) linhas << l->text();
            QCOMPARE(linhas, seletor);
            QStringList segundas;
            for (auto* l : folha->findChildren<QLabel*>("nome")) segundas << l->text();
            QCOMPARE(segundas, nomes);
            // Choosing a row writes its symbol into the field and opens it.
            auto linhasResultado = folha->findChildren<CaixaArredondada*>("resultadoEmpresa");
            // The second row is chosen on purpose: opening the first result regardless of the
            // click would not pass.
            QTest::mouseClick(linhasResultado[1], Qt::LeftButton, {},
                              linhasResultado[1]->rect().center());
            QTRY_COMPARE(_amb->raiz->paginasAbertas(), 1);
            QCOMPARE(_amb->raiz->findChild<TelaDetalheAcao*>()->simbolo(), seletor[1]);
            QCOMPARE(campo->text(), seletor[1]);
        } else {
            QCOMPARE(campo->text(), digitado);
        }
        // Without a bar the text is null and matches the empty message of the rows that expect
        // none.
        BarraMensagem* barra = BarraMensagem::atual(_amb->raiz);
        QCOMPARE(barra ? barra->texto() : QString(), mensagem);
        if (barra) QCOMPARE(barra->cor(), cores::kMensagemFalha);
    }

    // While a name search runs, no other entry point starts an analysis; while the picker is
    // open, no key reaches the screen below it.
    void umaAnaliseDeCadaVezEFolhaModal() {
        const QByteArray dois = R"({"quotes":[
            {"symbol":"PBR","quoteType":"EQUITY","longname":"Petróleo Brasileiro S.A."},
            {"symbol":"PETR4.SA","quoteType":"EQUITY","shortname":"PETROBRAS PN"}]})";
        Resposta lenta = Resposta::json(dois);
        // Leaves time for the click on the chip and the second Return while the search is still
        // running.
        lenta.atrasoMs = 300;
        _amb->servidor.responder("/v1/finance/search", lenta);
        abrirEAceitar();
        auto* campo = _amb->achar<QLineEdit>("buscaController");
        campo->setText("petrobras");
        QTest::keyClick(campo, Qt::Key_Return);
        QTRY_VERIFY(_amb->tela()->analisando());

        Chip* chip = _amb->tela()->findChild<Chip*>();
        QTest::mouseClick(chip, Qt::LeftButton, {}, chip->rect().center());
        QTest::keyClick(campo, Qt::Key_Return);
        QTest::qWait(50);
        // Neither the chip nor the key may have opened a page, and the server must still have seen
        // a single search.
        QCOMPARE(_amb->raiz->paginasAbertas(), 0);
        QCOMPARE(_amb->servidor.requisicoesPara("/v1/finance/search").size(), 1);

        QWidget* folha = nullptr;
        QTRY_VERIFY((folha = _amb->raiz->window()->findChild<QWidget*>("folhaInferior")));
        QTRY_VERIFY(folha->isVisible());
        const int varreduras = _amb->servidor.requisicoesPara(kCaminhoVarredura).size();
        // F5 goes first to the widget with the focus, or to the sheet when there is none, and then
        // to the window itself, so both paths a key could take to the screen below are tried.
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : folha,
                        Qt::Key_F5);
        QTest::keyClick(_amb->raiz->window(), Qt::Key_F5);
        QTest::qWait(50);
        QCOMPARE(_amb->servidor.requisicoesPara(kCaminhoVarredura).size(), varreduras);
        QVERIFY(!paginaB3()->area()->atualizando());

        // Escape closes the sheet without choosing: although there were results, no page opens.
        QTest::keyClick(folha, Qt::Key_Escape);
        QTRY_VERIFY(!_amb->raiz->window()->findChild<QWidget*>("folhaInferior"));
        QCOMPARE(_amb->raiz->paginasAbertas(), 0);
    }

    // The program's start: what the first frame shows first; the NASDAQ page and the portfolio
    // tab once the disclaimer is on the screen, in their places among the tabs, and in line with
    // the state when the lists come.
    void paginasOcultasDepoisDoAviso() {
        _amb->servidor.responder(kCaminhoVarredura, Resposta::json(respostaVarredura(1, 0, 1)));
        _amb->montarEmEtapas();
        QTRY_VERIFY(_amb->tela()->estaConstruida());
        QVERIFY(paginaB3());
        // A null lookup here means the page has not been built, not that it is hidden.
        QVERIFY(!paginaNasdaq());
        QVERIFY(!_amb->achar("paginaCarteira"));

        // The B3 page shows the invitation: its lists' view is not made yet.
        QVERIFY(!paginaB3()->findChild<QWidget*>("vistaLista"));

        _amb->janela->show();
        QTRY_VERIFY(dialogoAberto());
        QTRY_VERIFY(_amb->achar("paginaCarteira"));
        auto* pilha = qobject_cast<QStackedLayout*>(_amb->achar("paginas")->layout());
        // The position in the stack is the tab's number, so pages built late must still land at 0,
        // 1 and 2 or a tab would show the wrong one.
        QCOMPARE(pilha->indexOf(paginaB3()), 0);
        QCOMPARE(pilha->indexOf(paginaNasdaq()), 1);
        QCOMPARE(pilha->indexOf(_amb->achar("paginaCarteira")), 2);
        // Built after the B3 page, it must still start from the same view.
        QCOMPARE(paginaNasdaq()->vista(), PaginaMercado::Vista::Convite);

        clicarNoDialogo("botaoConcordo");
        QTRY_VERIFY(!_amb->tela()->carregandoVarredura());
        QTRY_VERIFY(_amb->tela()->listasCompletas());
        QCOMPARE(tickersDosCards(paginaNasdaq()), QStringList{"US1"});
    }

    // A tab chosen before its page was built (the window not shown yet, no disclaimer) builds
    // the pages then, and shows the one chosen.
    void abaEscolhidaAntesDaPaginaAConstroi() {
        _amb->montarEmEtapas();
        QTRY_VERIFY(_amb->tela()->estaConstruida());
        QVERIFY(!paginaNasdaq());
        _amb->tela()->findChild<BarraAbas*>()->definirAtual(2);
        auto* pilha = qobject_cast<QStackedLayout*>(_amb->achar("paginas")->layout());
        // No wait after choosing the tab: the page must exist when the call returns.
        QVERIFY(_amb->achar("paginaCarteira"));
        QCOMPARE(pilha->currentWidget(), _amb->achar("paginaCarteira"));
        // Choosing tab 2 also builds the page before it, which keeps NASDAQ at index 1.
        QCOMPARE(pilha->indexOf(paginaNasdaq()), 1);
    }

    // The page stack's size is its current page's: a hidden page is not even asked, until it
    // comes up or is readied while the window waits.
    void pilhaMedeSoAPaginaAtual() {
        QWidget dono;
        // The stack is made as the layout of `dono`, so the pages added below become its children
        // and are deleted with it.
        auto* pilha = new PilhaPaginas(&dono);
        auto* pequena = new QWidget;
        pequena->setMinimumSize(100, 50);
        auto* oculta = new PaginaContada;
        pilha->addWidget(pequena);
        pilha->addWidget(oculta);
        QCOMPARE(pilha->minimumSize(), QSize(100, 50));
        QCOMPARE(pilha->sizeHint(), QSize(0, 0));  // a page without a layout has no hint
        QVERIFY(!pilha->hasHeightForWidth());
        QCOMPARE(oculta->medidas, 0);

        pilha->prepararOcultas();
        // The preparation is put off to later turns of the event loop, so its effect is waited
        // for.
        QTRY_VERIFY(oculta->medidas > 0);
        // Preparing also has the style applied to the page, work that would otherwise fall on the
        // moment it is first shown.
        QVERIFY(oculta->testAttribute(Qt::WA_WState_Polished));

        // From 100 by 50 the stack must move to the other page's 900 by 700, so no earlier measure
        // may be kept.
        pilha->setCurrentIndex(1);
        QCOMPARE(pilha->minimumSize(), QSize(900, 700));
        QCOMPARE(pilha->sizeHint(), QSize(900, 700));
    }

    // Off the screen, the page that becomes the current one (added first, or chosen) is not laid
    // out then, at a size it would not keep, but when it comes up.
    void pilhaForaDaTelaDispoeAPaginaAoAparecer() {
        QWidget dono;
        auto* pilha = new PilhaPaginas(&dono);
        // Makes a page whose one label is placed by a layout, so the label's geometry tells
        // whether that layout has run; the label is handed back through `filho`.
        const auto pagina = [](QWidget** filho) {
            auto* p = new QWidget;
            auto* l = new QVBoxLayout(p);
            *filho = new QLabel(QStringLiteral("Texto da página"), p);
            l->addWidget(*filho);
            return p;
        };
        QWidget* primeiroFilho = nullptr;
        QWidget* segundoFilho = nullptr;
        QWidget* primeira = pagina(&primeiroFilho);
        QWidget* segunda = pagina(&segundoFilho);
        // Child widgets start with the same default geometry, so the first label's serves as the
        // untouched value for both.
        const QRect comoFeito = primeiroFilho->geometry();
        pilha->addWidget(primeira);
        pilha->addWidget(segunda);
        QCOMPARE(pilha->currentWidget(), primeira);
        QCOMPARE(primeiroFilho->geometry(), comoFeito);
        pilha->setCurrentWidget(segunda);
        QCOMPARE(pilha->currentWidget(), segunda);
        QCOMPARE(segundoFilho->geometry(), comoFeito);
        // Putting off the layout must not leave it switched off, or the page would not follow
        // later size changes.
        QVERIFY(primeira->layout()->isEnabled() && segunda->layout()->isEnabled());

        dono.resize(400, 300);
        dono.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dono));
        // In a window 400 wide the label takes the width less the margins. More than 300 is well
        // above the 100 a new child widget starts with, so the layout must have run.
        QVERIFY(segundoFilho->width() > 300);
        pilha->setCurrentIndex(0);  // on the screen: laid out with the stack
        QTRY_VERIFY(primeiroFilho->width() > 300);
    }

    // The icon font holds only the icons the program names: each of them is in it.
    void iconesNaFonteEmbutida() {
        // Reads the header's source text itself, so an icon added there is checked without a
        // change to this test.
        QFile fonte(QStringLiteral(LUMETRA_FIXTURES_DIR "/../../app/ui/icones.h"));
        QVERIFY(fonte.open(QIODevice::ReadOnly));
        // Captures the four hexadecimal digits after "= 0x", which are then read in base 16 as the
        // code point to look up in the font.
        static const QRegularExpression ponto(QStringLiteral("= 0x([0-9a-fA-F]{4})"));
        const QFontMetrics metricas(icones::fonte(24));
        int vistos = 0;
        for (const auto& m : ponto.globalMatch(QString::fromUtf8(fonte.readAll()))) {
            const uint codigo = m.captured(1).toUInt(nullptr, 16);
            QVERIFY2(metricas.inFontUcs4(codigo), qPrintable(m.captured(0)));
            ++vistos;
        }
        // If the pattern stopped matching the header, the loop would check nothing and pass; the
        // count prevents that.
        QVERIFY(vistos > 30);
        QVERIFY(!metricas.inFontUcs4(0xe88a));  // "home": not drawn by the program, not kept
    }

    // Only the widgets the program's look is about carry style sheet rules: a card is drawn by
    // the program's style itself; a scroll bar keeps its dark, narrow look.
    void cardsForaDaFolhaDeEstilo() {
        // Thirty cards are more than the window can show, so the vertical scroll bar must appear.
        _amb->servidor.responder(kCaminhoVarredura, Resposta::json(respostaVarredura(30, 0, 0)));
        abrirEAceitar();
        // A style sheet on the application would put a QStyleSheetStyle in charge of its widgets,
        // the cards included; the check on the card's own style rests on there being none.
        QVERIFY(qApp->styleSheet().isEmpty());
        CardAcao* card = paginaB3()->findChild<CardAcao*>();
        QVERIFY(card);
        QVERIFY(!card->style()->inherits("QStyleSheetStyle"));
        QScrollBar* barra = paginaB3()->area()->verticalScrollBar();
        QTRY_VERIFY(barra->isVisible());
        QCOMPARE(barra->width(), 8);
        // The cards need not overflow sideways, so this bar is measured by its hint and not by the
        // size it has on the screen.
        QCOMPARE(paginaB3()->area()->horizontalScrollBar()->sizeHint().height(), 6);
    }

    void sairFechaAJanela() {
        abrirEAceitar();
        QVERIFY(_amb->janela->isVisible());
        QVERIFY(clicar(_amb->raiz, "botaoSair"));
        QTRY_VERIFY(!_amb->janela->isVisible());
    }
};

QTEST_MAIN(TesteTelaPrincipal)
#include "teste_tela_principal.moc"
