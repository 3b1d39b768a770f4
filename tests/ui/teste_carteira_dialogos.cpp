// Screen tests of the portfolio family's dialogs on the offscreen platform, with the real store
// in a temporary folder. The add-position dialog is opened over a plain 1280 × 720 window and
// driven through QApplication::activeModalWidget().

#include <qcoro/qcorotask.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <optional>

#include "apoio_telas.h"
#include "platform/relogio.h"
#include "portfolio/campos_lancamento.h"
#include "portfolio/carteira_storage.h"
#include "shell/carteira/dialogo_adicionar_carteira.h"
#include "ui/barra_mensagem.h"

using namespace lumetra;
using namespace lumetra::teste;

namespace {

// A position stored before the dialog opens: a new one must land in front of it.
const QString kPosicaoAnterior =
    QStringLiteral(R"({"ticker":"VALE3.SA","precoEntrada":60.0,"quantidade":10.0,)"
                   R"("stopLoss":57.0,"alvo":66.0})");

// A stored position as the journal writes it once it is filed under the ledger: its identity last.
QString comId(const QString& posicao, int id) {
    // The identity goes in by dropping the closing brace and appending a new tail:
    // {"ticker":…,"alvo":66.0} with id 1 ends in "alvo":66.0,"id":1}. The input must therefore end
    // exactly in its brace, with no whitespace after it. Only the appended literal goes through
    // arg(), so a percent sign in the position itself would stay untouched.
    return posicao.chopped(1) + QStringLiteral(R"(,"id":%1})").arg(id);
}

// Reads the raw stored text instead of going through the store's parser, so comparisons also pin
// key order, number format and the order of positions. Tests turn an empty optional into an empty
// string, which then fails the comparison instead of throwing.
std::optional<QString> carteiraGravada() {
    return plataforma().armazenamento->lerTexto(CarteiraStorage::chaveCarteira);
}

// Looks the dialog up afresh on each call and gives null when no dialog is open or the open one is
// of another type. That makes it usable as a condition to poll while opening.
DialogoAdicionarCarteira* dialogoAdicionar() {
    return qobject_cast<DialogoAdicionarCarteira*>(dialogoAberto());
}

// Finds a field by its object name, so these names are part of what the dialog must keep. Null
// means either no add dialog or no line edit of that name.
QLineEdit* campo(const char* nome) {
    auto* d = dialogoAdicionar();
    return d ? d->findChild<QLineEdit*>(QString::fromLatin1(nome)) : nullptr;
}

// A snapshot of seven fields in a fixed order: code, entry, quantity, stop, target, capital, risk.
// The expected lists in the data tables rely on this order. Date and costs are left out, and the
// dialog must be open when this is called.
QStringList textosDosCampos() {
    QStringList textos;
    for (const char* nome : {"campoCodigo", "campoEntrada", "campoQuantidade", "campoStop",
                             "campoAlvo", "campoCapital", "campoRisco"}) {
        textos << campo(nome)->text();
    }
    return textos;
}

// Replaces the field's text the way a user does: select all, then type.
void digitar(const char* nome, const QString& texto) {
    // A failed check in this helper returns from the helper only; the calling test is marked as
    // failed but keeps running.
    QLineEdit* c = campo(nome);
    QVERIFY2(c, nome);
    c->selectAll();
    if (texto.isEmpty()) {
        // keyClicks with an empty string sends no key at all, so clearing needs a real key press
        // on the selected text.
        QTest::keyClick(c, Qt::Key_Backspace);
    } else {
        QTest::keyClicks(c, texto);
    }
    // The field must show exactly what was typed, commas and trailing spaces included; any tidying
    // up such as "petr4 " to "PETR4.SA" may happen only on saving.
    QCOMPARE(c->text(), texto);
}

// Presses a button by name in whichever dialog is open, and fails when the click is refused. Tests
// that expect a refusal call clicar() directly and check its result.
void clicarNoDialogo(const char* nome) {
    QDialog* d = dialogoAberto();
    QVERIFY(d);
    QVERIFY2(clicar(d, nome), nome);
}

}  // namespace

// Each test opens the dialog with abrirAdicionar(), edits it through the helpers above, then
// either waits for the outcome with esperarFechamento() or checks that the dialog stayed open. The
// outcome arrives through _resultado, and what was saved is read back from the store. Qt Test runs
// init() and cleanup() around every data row, so rows share no stored data.
class TesteCarteiraDialogos : public QObject {
    Q_OBJECT

  private:
    std::unique_ptr<AmbienteTela> _amb;
    std::unique_ptr<QWidget> _janela;
    // Empty while the dialog's task is pending, then true for saved or false for left without
    // saving. The empty state is what lets a test assert that a refused save did not end the
    // dialog.
    std::optional<bool> _resultado;

    // Opens the add dialog over the window and waits until it is the active modal widget.
    void abrirAdicionar(const QString& ticker = {}, double preco = 0) {
        // Cleared before opening because one test may open the dialog twice; a leftover value
        // would make the second wait for closing succeed at once.
        _resultado.reset();
        // The task is connected, not awaited, so control returns here while the dialog is open and
        // the test can drive it. The lambda runs once the task completes.
        QCoro::connect(abrirDialogAdicionarCarteira(_janela.get(), ticker, preco), this,
                       [this](bool r) { _resultado = r; });
        QTRY_VERIFY(dialogoAdicionar());
        QTRY_VERIFY(dialogoAdicionar()->isVisible());
    }

    // Waits for the result first and for the dialog to disappear second, since the two need not
    // happen in the same turn of the event loop. Afterwards a new dialog can be opened without the
    // lookup finding the old one.
    void esperarFechamento(bool esperado) {
        QTRY_VERIFY(_resultado.has_value());
        QCOMPARE(*_resultado, esperado);
        QTRY_VERIFY(!dialogoAberto());
    }

  private slots:
    // The environment comes first because the window and the store access that follow work inside
    // it. The store then holds exactly one position, in the form without an id.
    void init() {
        _amb = std::make_unique<AmbienteTela>();
        _janela = std::make_unique<QWidget>();
        _janela->resize(1280, 720);
        _janela->show();
        QVERIFY(QTest::qWaitForWindowExposed(_janela.get()));
        QVERIFY(plataforma().armazenamento->gravarTexto(CarteiraStorage::chaveCarteira,
                                                        '[' + kPosicaoAnterior + ']'));
    }

    void cleanup() {
        // A test that failed midway leaves its dialog open. Rejecting it and waiting lets the
        // pending task finish while the window it was opened over and the environment still exist;
        // only then are those released, in the reverse of their creation order.
        if (QDialog* d = dialogoAberto()) d->reject();
        QTRY_VERIFY(!dialogoAberto());
        _janela.reset();
        _amb.reset();
    }

    void valoresIniciais_data() {
        QTest::addColumn<QString>("ticker");
        QTest::addColumn<double>("preco");
        QTest::addColumn<QStringList>("textos");
        QTest::addColumn<QString>("focado");
        // A price of 0 means none was given: entry, stop and target stay empty, and focus goes to
        // the code. With a code and a price the focus starts on the entry instead.
        QTest::newRow("pela carteira: sem código e sem preço")
            << "" << 0.0 << QStringList{"", "", "100", "", "", "10000", "2"} << "campoCodigo";
        // Stop and target derive from the price: 40 × 0.95 = 38.00 and 40 × 1.10 = 44.00.
        QTest::newRow("pelo detalhe: preço 40")
            << "PETR4.SA" << 40.0
            << QStringList{"PETR4.SA", "40.00", "100", "38.00", "44.00", "10000", "2"}
            << "campoEntrada";
        // 38.5 × 0.95 is 36.575 on paper but 36.574999999999996 as a double, so two decimals give
        // 36.57 and not 36.58.
        QTest::newRow("preço 38.5: stop arredonda para baixo")
            << "AAPL" << 38.5 << QStringList{"AAPL", "38.50", "100", "36.57", "42.35", "10000", "2"}
            << "campoEntrada";
    }

    void valoresIniciais() {
        QFETCH(QString, ticker);
        QFETCH(double, preco);
        QFETCH(QStringList, textos);
        QFETCH(QString, focado);
        abrirAdicionar(ticker, preco);
        QCOMPARE(textosDosCampos(), textos);
        auto* d = dialogoAdicionar();
        QVERIFY(!d->calculadoraAberta());
        QVERIFY(!d->findChild<QWidget*>("secaoCalculadora")->isVisible());
        QVERIFY(d->mensagemCalculadora().isEmpty());
        // Focus can settle after the dialog becomes visible, so this polls instead of comparing
        // once.
        QTRY_COMPARE(QApplication::focusWidget(), campo(focado.toLatin1().constData()));
        // Nothing is remembered between openings.
        digitar("campoCapital", "500");
        // Both values differ from the defaults 10000 and 2, so a dialog that remembered them would
        // fail the second comparison. The old dialog pointer is not used again after the
        // reopening.
        digitar("campoRisco", "1");
        d->reject();
        esperarFechamento(false);
        abrirAdicionar(ticker, preco);
        QCOMPARE(textosDosCampos(), textos);
    }

    // Every edit of the entry rewrites stop and target, over earlier edits of them; an entry that
    // is missing or not above zero leaves them alone.
    void entradaRecalculaStopEAlvo() {
        abrirAdicionar(QStringLiteral("PETR4.SA"), 40);
        digitar("campoStop", "30");
        digitar("campoAlvo", "50");
        // The typed 30 and 50 are overwritten by values from the new entry, read with a decimal
        // comma: 38.5 gives 36.57 and 42.35. Keys arrive one by one, so partial entries such as
        // "3" recalculate too, and the last key decides.
        digitar("campoEntrada", "38,5");
        QCOMPARE(campo("campoStop")->text(), "36.57");
        QCOMPARE(campo("campoAlvo")->text(), "42.35");
        digitar("campoEntrada", "41.2");
        QCOMPARE(campo("campoStop")->text(), "39.14");
        QCOMPARE(campo("campoAlvo")->text(), "45.32");
        // Clearing the entry, and then typing "-" and "-1", never yields a price above zero, so
        // the results for 41.2 must survive each of these steps.
        digitar("campoEntrada", "");
        QCOMPARE(campo("campoStop")->text(), "39.14");
        QCOMPARE(campo("campoAlvo")->text(), "45.32");
        digitar("campoEntrada", "-1");
        QCOMPARE(campo("campoStop")->text(), "39.14");
        QCOMPARE(campo("campoAlvo")->text(), "45.32");
    }

    void salvarGuardaNaFrente_data() {
        // The typed values differ from the stored ones on purpose: codes are trimmed, upper-cased
        // and, for PETR4, given the .SA suffix, while AAPL stays without one.
        QTest::addColumn<QStringList>("campos");  // code, entry, quantity, stop, target
        QTest::addColumn<QString>("gravado");
        QTest::newRow("petr4 com espaço")
            << QStringList{"petr4 ", "38,5", "100", "36.57", "42.35"}
            << R"({"ticker":"PETR4.SA","precoEntrada":38.5,"quantidade":100.0,"stopLoss":36.57,"alvo":42.35})";
        QTest::newRow("aapl")
            << QStringList{"aapl", "200", "2.5", "190", "230"}
            << R"({"ticker":"AAPL","precoEntrada":200.0,"quantidade":2.5,"stopLoss":190.0,"alvo":230.0})";
        // With both fields cleared, saving derives the values from the entry itself and keeps full
        // precision: 38.5 × 0.95 is stored as 36.574999999999996, where the field would have shown
        // 36.57.
        QTest::newRow("stop e alvo apagados: sem arredondar")
            << QStringList{"PETR4", "38.5", "100", "", ""}
            << R"({"ticker":"PETR4.SA","precoEntrada":38.5,"quantidade":100.0,"stopLoss":36.574999999999996,"alvo":42.35})";
    }

    void salvarGuardaNaFrente() {
        QFETCH(QStringList, campos);
        QFETCH(QString, gravado);
        abrirAdicionar();
        digitar("campoCodigo", campos[0]);
        // The entry must be typed before stop and target, because each edit of it rewrites both.
        // In the AAPL row, 200 proposes a target of 220, which the typed 230 then replaces.
        digitar("campoEntrada", campos[1]);
        digitar("campoQuantidade", campos[2]);
        digitar("campoStop", campos[3]);
        digitar("campoAlvo", campos[4]);
        clicarNoDialogo("botaoSalvar");
        esperarFechamento(true);
        // Saving also gives the older position its identity: it was there first and gets 1, while
        // the new one gets 2 yet stands in front.
        QCOMPARE(carteiraGravada().value_or(QString()),
                 '[' + comId(gravado, 2) + ',' + comId(kPosicaoAnterior, 1) + ']');
    }

    void entradaInvalidaMantemODialogo_data() {
        QTest::addColumn<QString>("nome");
        QTest::addColumn<QString>("invalido");
        QTest::addColumn<QString>("valido");
        QTest::newRow("quantidade 0") << "campoQuantidade"
                                      << "0"
                                      << "100";
        // A dot and a comma together are not read as a number, so "1.000,5" is refused rather than
        // taken as 1000.5 or 1.0005.
        QTest::newRow("quantidade ilegível") << "campoQuantidade"
                                             << "1.000,5"
                                             << "1000";
        QTest::newRow("entrada -1") << "campoEntrada"
                                    << "-1"
                                    << "40";
        QTest::newRow("código vazio") << "campoCodigo"
                                      << " "
                                      << "PETR4";
    }

    void entradaInvalidaMantemODialogo() {
        QFETCH(QString, nome);
        QFETCH(QString, invalido);
        QFETCH(QString, valido);
        const QByteArray n = nome.toLatin1();
        abrirAdicionar(QStringLiteral("PETR4"), 40);
        digitar(n.constData(), invalido);
        // Taken after the invalid value is typed, so the later comparison proves that the refused
        // save changed none of these fields.
        const QStringList digitados = textosDosCampos();
        clicarNoDialogo("botaoSalvar");

        auto* d = dialogoAdicionar();
        QVERIFY(d && d->isVisible());
        // Nothing signals that a save did not happen, so the test gives the event loop 50 ms in
        // which a wrongly started save could deliver its result.
        QTest::qWait(50);
        QVERIFY(!_resultado.has_value());
        BarraMensagem* barra = BarraMensagem::atual(d);
        QVERIFY(barra);
        QVERIFY(barra->isVisible());
        QCOMPARE(barra->texto(), "Preencha o código, preço de entrada e quantidade corretamente.");
        QCOMPARE(barra->cor(), cores::kMensagemAviso);
        QCOMPARE(barra->duracaoMs(), 4000);
        QCOMPARE(textosDosCampos(), digitados);
        QCOMPARE(carteiraGravada().value_or(QString()), '[' + kPosicaoAnterior + ']');

        // Corrected, the same dialog saves.
        digitar(n.constData(), valido);
        clicarNoDialogo("botaoSalvar");
        esperarFechamento(true);
        // Only the start is compared, since entry and quantity differ between rows. It still shows
        // the new position in front, with its code normalised.
        QVERIFY(carteiraGravada().value_or(QString()).startsWith(R"([{"ticker":"PETR4.SA")"));
    }

    // The buy's date and costs: today and zero unless typed. What is typed is what the ledger
    // holds and the average carries the costs; a future date, negative costs or a date that
    // does not exist save nothing and say why.
    void dataECustosDaCompra_data() {
        // Markers are used instead of dates because Qt Test calls the data function before init(),
        // when the row's environment and its clock do not exist yet.
        QTest::addColumn<QString>("data");  // "=": today's, as proposed; "+1": tomorrow
        QTest::addColumn<QString>("custos");
        QTest::addColumn<QString>("mensagem");  // empty: saved
        QTest::addColumn<double>("medio");
        QTest::newRow("hoje e zero") << "=" << "0" << QString() << 40.0;
        // (100 × 40 + 4.90) ÷ 100 = 40.049
        QTest::newRow("data e custos digitados") << "05/03/2025" << "4,90" << QString() << 40.049;
        QTest::newRow("data futura") << "+1" << "0" << "A data não pode ser futura." << 0.0;
        QTest::newRow("custos negativos")
            << "=" << "-1" << campos_lancamento::kCustosInvalidos << 0.0;
        QTest::newRow("data que não existe")
            << "31/02/2025" << "0" << campos_lancamento::kDataInvalida << 0.0;
    }
    void dataECustosDaCompra() {
        QFETCH(QString, data);
        QFETCH(QString, custos);
        QFETCH(QString, mensagem);
        QFETCH(double, medio);
        // Today comes from the platform's clock, not from QDate::currentDate(), so the expected
        // date follows the clock the environment provides.
        const QDate hoje = plataforma().relogio->hojeLocal();
        abrirAdicionar(QStringLiteral("PETR4"), 40);
        QCOMPARE(campo("campoData")->text(), hoje.toString(QStringLiteral("dd/MM/yyyy")));
        QCOMPARE(campo("campoCustos")->text(), QStringLiteral("0"));
        if (data == QLatin1String("+1"))
            digitar("campoData", hoje.addDays(1).toString(QStringLiteral("dd/MM/yyyy")));
        else if (data != QLatin1String("="))
            digitar("campoData", data);
        digitar("campoCustos", custos);
        clicarNoDialogo("botaoSalvar");
        if (!mensagem.isEmpty()) {
            QTest::qWait(50);
            QVERIFY(!_resultado.has_value());
            BarraMensagem* barra = BarraMensagem::atual(dialogoAdicionar());
            QVERIFY(barra);
            QCOMPARE(barra->texto(), mensagem);
            QCOMPARE(barra->cor(), cores::kMensagemAviso);
            QCOMPARE(carteiraGravada().value_or(QString()), '[' + kPosicaoAnterior + ']');
            // init() writes only the portfolio key, so a ledger key appearing here would mean that
            // the refused purchase had been partly recorded.
            QVERIFY(!plataforma().armazenamento->contem(CarteiraStorage::chaveLancamentos));
            return;
        }
        esperarFechamento(true);
        const Diario diario = QCoro::waitFor(CarteiraStorage::carregarDiarioCompleto());
        // The two lists run in opposite directions: the newest purchase is last in the ledger,
        // while its position is first in the portfolio.
        const Lancamento& compra = diario.lancamentos.last();
        QCOMPARE(compra.ticker, QStringLiteral("PETR4.SA"));
        QCOMPARE(compra.data, data == QLatin1String("=")
                                  ? hoje
                                  : QDate::fromString(data, QStringLiteral("dd/MM/yyyy")));
        QCOMPARE(compra.custos, Decimal::ler(custos));
        // QCOMPARE compares doubles with a small relative tolerance, so 40.049 need not match to
        // the last bit.
        QCOMPARE(diario.carteira.first().precoEntrada(), medio);
    }

    void calculadora_data() {
        QTest::addColumn<QStringList>("campos");  // capital, risk %, entry, stop
        QTest::addColumn<QString>("quantidade");
        QTest::addColumn<QString>("mensagem");
        // The risk is 10000 × 2% = 200, and each share risks 40 − 38 = 2, which gives 200 ÷ 2 =
        // 100 shares.
        QTest::newRow("100 ações") << QStringList{"10000", "2", "40", "38"} << "100"
                                   << "Risco máx: 200.00 • Sugerido: 100 ações.";
        QTest::newRow("400 ações") << QStringList{"10000", "2", "40", "39.5"} << "400"
                                   << "Risco máx: 200.00 • Sugerido: 400 ações.";
        // A risk of 1.00 over 5 per share allows only 0.2 of a share; the suggestion is raised to
        // 1, although one share then risks more than the stated maximum.
        QTest::newRow("menos de 1 vira 1") << QStringList{"100", "1", "10", "5"} << "1"
                                           << "Risco máx: 1.00 • Sugerido: 1 ações.";
        // 250 ÷ (40 − 38.5) is 166.67, cut to 166, so rounding never pushes the risk above the
        // limit here.
        QTest::newRow("vírgulas") << QStringList{"10000", "2,5", "40", "38,5"} << "166"
                                  << "Risco máx: 250.00 • Sugerido: 166 ações.";
        // Refused: the quantity keeps what was typed (7).
        QTest::newRow("entrada = stop") << QStringList{"10000", "2", "40", "40"} << "7"
                                        << "Preencha Capital, Risco %, Entrada e Stop (< Entrada).";
        QTest::newRow("capital vazio") << QStringList{"", "2", "40", "38"} << "7"
                                       << "Preencha Capital, Risco %, Entrada e Stop (< Entrada).";
    }

    void calculadora() {
        QFETCH(QStringList, campos);
        QFETCH(QString, quantidade);
        QFETCH(QString, mensagem);
        abrirAdicionar(QStringLiteral("PETR4.SA"), 40);
        auto* d = dialogoAdicionar();
        QVERIFY(!clicar(d, "botaoCalcular"));  // closed: nothing to press
        clicarNoDialogo("barraCalculadora");
        QVERIFY(d->calculadoraAberta());
        // 7 is no row's calculated quantity, so finding it afterwards proves that a refused
        // calculation left the field alone.
        digitar("campoQuantidade", "7");
        digitar("campoCapital", campos[0]);
        digitar("campoRisco", campos[1]);
        // Entry goes before stop: 40 rewrites the stop to 38.00, which would undo a stop typed
        // earlier.
        digitar("campoEntrada", campos[2]);
        digitar("campoStop", campos[3]);
        clicarNoDialogo("botaoCalcular");
        QCOMPARE(campo("campoQuantidade")->text(), quantidade);
        QCOMPARE(d->mensagemCalculadora(), mensagem);
        auto* rotulo = d->findChild<QLabel*>("mensagemCalculadora");
        QVERIFY(rotulo->isVisible());
        QCOMPARE(rotulo->text(), mensagem);
        QVERIFY(!_resultado.has_value());
    }

    // The bar opens and closes the section; values and the message stay.
    void calculadoraAbreEFechaMantendoValores() {
        abrirAdicionar(QStringLiteral("PETR4.SA"), 40);
        auto* d = dialogoAdicionar();
        auto* secao = d->findChild<QWidget*>("secaoCalculadora");
        clicarNoDialogo("barraCalculadora");
        QVERIFY(secao->isVisible());
        digitar("campoCapital", "20000");
        clicarNoDialogo("botaoCalcular");
        const QString mensagem = QStringLiteral("Risco máx: 400.00 • Sugerido: 200 ações.");
        QCOMPARE(d->mensagemCalculadora(), mensagem);
        // Captured after calculating, so it holds the capital of 20000 and the suggested quantity
        // of 200 (400 ÷ 2), both of which must survive closing and reopening.
        const QStringList antes = textosDosCampos();

        clicarNoDialogo("barraCalculadora");
        QVERIFY(!d->calculadoraAberta());
        QVERIFY(!secao->isVisible());
        // Keyboard: the focused bar opens with Space as well.
        auto* barra = d->findChild<QWidget*>("barraCalculadora");
        barra->setFocus();
        QTest::keyClick(barra, Qt::Key_Space);
        QVERIFY(d->calculadoraAberta());
        QVERIFY(secao->isVisible());
        QCOMPARE(textosDosCampos(), antes);
        QCOMPARE(d->findChild<QLabel*>("mensagemCalculadora")->text(), mensagem);
    }

    // Every way out but saving gives false and stores nothing; Enter in a field saves.
    void fechamento_data() {
        QTest::addColumn<QString>("como");
        QTest::addColumn<bool>("esperado");
        QTest::newRow("clique fora") << "fora" << false;
        QTest::newRow("Esc") << "esc" << false;
        QTest::newRow("Cancelar") << "cancelar" << false;
        QTest::newRow("Enter num campo") << "enter" << true;
        QTest::newRow("Enter no teclado numérico") << "enterNumerico" << true;
    }

    void fechamento() {
        QFETCH(QString, como);
        QFETCH(bool, esperado);
        abrirAdicionar(QStringLiteral("aapl"), 200);
        auto* d = dialogoAdicionar();
        digitar("campoQuantidade", "3");
        if (como == "fora") {
            const QRect painel = d->findChild<QWidget*>("painelDialogo")->geometry();
            // Makes sure the point really lies outside the panel; otherwise the click would hit
            // the panel and the row would not test what it names.
            QVERIFY(!painel.contains(QPoint(10, 10)));
            QTest::mouseClick(d, Qt::LeftButton, {}, QPoint(10, 10));
        } else if (como == "esc") {
            QTest::keyClick(campo("campoQuantidade"), Qt::Key_Escape);
        } else if (como == "cancelar") {
            clicarNoDialogo("botaoCancelar");
        } else if (como == "enter") {
            QTest::keyClick(campo("campoQuantidade"), Qt::Key_Return);
        } else {
            // Qt reports the keypad's key as Key_Enter and the main one as Key_Return, so handling
            // one does not cover the other.
            QTest::keyClick(campo("campoQuantidade"), Qt::Key_Enter, Qt::KeypadModifier);
        }
        esperarFechamento(esperado);
        const QString antes = '[' + kPosicaoAnterior + ']';
        const QString novo = QStringLiteral(
            R"({"ticker":"AAPL","precoEntrada":200.0,"quantidade":3.0,"stopLoss":190.0,"alvo":220.0})");
        // Leaving without saving must keep the stored text character for character, so the older
        // position still has no id. Saving files both, with the default stop 200 × 0.95 = 190 and
        // target 200 × 1.10 = 220.
        QCOMPARE(carteiraGravada().value_or(QString()),
                 esperado ? '[' + comId(novo, 2) + ',' + comId(kPosicaoAnterior, 1) + ']' : antes);
    }

    // Short windows: the panel stays inside the window and the fields scroll.
    void janelaBaixaRolaOsCampos() {
        _janela->resize(800, 360);
        abrirAdicionar(QStringLiteral("PETR4.SA"), 40);
        auto* d = dialogoAdicionar();
        // The calculator is opened to make the fields as tall as they get, which is what forces
        // scrolling at a height of 360.
        clicarNoDialogo("barraCalculadora");
        const QRect painel = d->findChild<QWidget*>("painelDialogo")->geometry();
        QVERIFY(d->rect().contains(painel));
        auto* salvar = d->findChild<QWidget*>("botaoSalvar");
        QVERIFY(salvar->isVisible());
        // The button's position is mapped into the dialog's coordinates, the ones the panel's
        // rectangle uses, because its own geometry is relative to its direct parent.
        QVERIFY(painel.contains(QRect(salvar->mapTo(d, QPoint(0, 0)), salvar->size())));
        auto* rolagem = d->findChild<QAbstractScrollArea*>("rolagemCampos");
        QVERIFY(rolagem->verticalScrollBar()->maximum() > 0);
        // Back to full size: everything fits without scrolling.
        _janela->resize(1280, 720);
        // The dialog has to follow the resized window and lay itself out again, which takes event
        // processing; hence the polling.
        QTRY_COMPARE(rolagem->verticalScrollBar()->maximum(), 0);
    }
};

// Supplies main() with the application object that widgets need. The .moc include after it is
// required because a class with Q_OBJECT is defined in this .cpp and not in a header.
QTEST_MAIN(TesteCarteiraDialogos)
#include "teste_carteira_dialogos.moc"
