// Rules of the add-position dialog: stop and target from the entry, the position-size calculator
// and the check made before saving.

#include <QtTest>

#include "platform/formatacao.h"
#include "portfolio/json_compacto.h"
#include "portfolio/nova_posicao.h"

using namespace lumetra;
using namespace lumetra::nova_posicao;

// Feeds the dialog's rules with field texts as a user would type them and compares the texts,
// quantities or stored JSON that come back. Each test has a _data table that Qt runs row by row.
// The tables follow the dialog's path: first texts from a price, stop and target recomputed when
// the entry changes, the suggested size, then the position to be saved. Numbers may use a comma or
// a point as the decimal mark, and an unreadable entry is refused at every step that takes one as
// text.
class TesteNovaPosicao : public QObject {
    Q_OBJECT

  private slots:
    void textosIniciais_data() {
        QTest::addColumn<double>("preco");
        QTest::addColumn<QStringList>("esperado");  // entry, stop, target
        // The stop is 5% below the entry and the target 10% above it: 40 × 0.95 = 38 and 40 × 1.10
        // = 44.
        QTest::newRow("40") << 40.0 << QStringList{"40.00", "38.00", "44.00"};
        QTest::newRow("38.5") << 38.5 << QStringList{"38.50", "36.57", "42.35"};
        // At this size rounding to cents swallows the stop's distance: 0.0665 shows as 0.07, the
        // same as the entry, and 0.077 as 0.08.
        QTest::newRow("centavos") << 0.07 << QStringList{"0.07", "0.07", "0.08"};
        QTest::newRow("zero: sem preço") << 0.0 << QStringList{"", "", ""};
        QTest::newRow("negativo") << -3.0 << QStringList{"", "", ""};
        // NaN fails every ordered comparison and infinity passes a "greater than zero" test, so
        // neither is covered by the zero and negative rows.
        QTest::newRow("NaN") << qQNaN() << QStringList{"", "", ""};
        QTest::newRow("infinito") << qInf() << QStringList{"", "", ""};
    }

    void textosIniciais() {
        QFETCH(double, preco);
        QFETCH(QStringList, esperado);
        const auto t = nova_posicao::textosIniciais(preco);
        // The extra parentheses keep the commas inside the braces from being taken as separate
        // macro arguments.
        QCOMPARE((QStringList{t.entrada, t.stop, t.alvo}), esperado);
    }

    void stopEAlvoSeguemAEntrada_data() {
        QTest::addColumn<QString>("entrada");
        QTest::addColumn<bool>("muda");
        QTest::addColumn<QString>("stop");
        QTest::addColumn<QString>("alvo");
        // 0.95 × 38.5 is stored just below 36.575 and rounds down.
        QTest::newRow("vírgula") << "38,5" << true << "36.57"
                                 << "42.35";
        QTest::newRow("ponto") << "38.5" << true << "36.57"
                               << "42.35";
        QTest::newRow("espaços") << " 40 " << true << "38.00"
                                 << "44.00";
        // In the rows marked false the last two columns are placeholders: the test returns before
        // comparing them.
        QTest::newRow("vazio") << "" << false << ""
                               << "";
        QTest::newRow("zero") << "0" << false << ""
                              << "";
        QTest::newRow("negativo") << "-1" << false << ""
                                  << "";
        QTest::newRow("texto") << "abc" << false << ""
                               << "";
        // A text with both a thousands point and a decimal comma is refused, not guessed at.
        QTest::newRow("milhar") << "1.234,50" << false << ""
                                << "";
    }

    void stopEAlvoSeguemAEntrada() {
        QFETCH(QString, entrada);
        QFETCH(bool, muda);
        QFETCH(QString, stop);
        QFETCH(QString, alvo);
        const auto t = stopEAlvoParaEntrada(entrada);
        // Checking presence first lets a refused row end at the return below, and guards the
        // dereferences after it.
        QCOMPARE(t.has_value(), muda);
        if (!t) return;
        QCOMPARE(t->stop, stop);
        QCOMPARE(t->alvo, alvo);
    }

    void calcularPosicao_data() {
        QTest::addColumn<QStringList>("campos");  // capital, risk %, entry, stop
        QTest::addColumn<qint64>("quantidade");   // -1: refused
        QTest::addColumn<QString>("mensagem");
        const QString invalida = kMensagemCalculadoraInvalida;
        // The maximum risk is 2% of 10000 = 200; each share risks 40 − 38 = 2, so 200 / 2 = 100
        // shares.
        QTest::newRow("100 ações") << QStringList{"10000", "2", "40", "38"} << qint64(100)
                                   << "Risco máx: 200.00 • Sugerido: 100 ações.";
        QTest::newRow("400 ações") << QStringList{"10000", "2", "40", "39.5"} << qint64(400)
                                   << "Risco máx: 200.00 • Sugerido: 400 ações.";
        // 200 / 3 is 66.67; rounding up to 67 shares would risk 201, over the maximum.
        QTest::newRow("arredonda para baixo") << QStringList{"10000", "2", "40", "37"} << qint64(66)
                                              << "Risco máx: 200.00 • Sugerido: 66 ações.";
        // 1.00 / 5 gives 0.2, which rounds down to 0 and is raised to 1, so here the suggested
        // share risks 5, more than the maximum shown.
        QTest::newRow("zero vira 1") << QStringList{"100", "1", "10", "5"} << qint64(1)
                                     << "Risco máx: 1.00 • Sugerido: 1 ações.";
        // 250 / (38.5 − 36.57) = 250 / 1.93, about 129.5, cut to 129.
        QTest::newRow("vírgulas") << QStringList{"10000", "2,5", "38,5", "36,57"} << qint64(129)
                                  << "Risco máx: 250.00 • Sugerido: 129 ações.";
        // An entry equal to the stop leaves no risk per share to divide by, and a stop above it,
        // as in the next row, makes that risk negative.
        QTest::newRow("entrada = stop")
            << QStringList{"10000", "2", "40", "40"} << qint64(-1) << invalida;
        QTest::newRow("stop acima")
            << QStringList{"10000", "2", "40", "41"} << qint64(-1) << invalida;
        QTest::newRow("capital 0") << QStringList{"0", "2", "40", "38"} << qint64(-1) << invalida;
        QTest::newRow("risco negativo")
            << QStringList{"10000", "-2", "40", "38"} << qint64(-1) << invalida;
        QTest::newRow("capital vazio")
            << QStringList{"", "2", "40", "38"} << qint64(-1) << invalida;
        QTest::newRow("stop vazio")
            << QStringList{"10000", "2", "40", ""} << qint64(-1) << invalida;
        // The entry ends in the letter O, not a zero; reading only the leading 4 would give a
        // wrong size without any warning.
        QTest::newRow("entrada ilegível")
            << QStringList{"10000", "2", "4O", "38"} << qint64(-1) << invalida;
        // 1e300 / 2 does not fit in a qint64, so the quantity stops at the largest value. The risk
        // text is built with formatarNumero because it runs to hundreds of digits.
        QTest::newRow("além de 64 bits")
            << QStringList{"1e300", "100", "40", "38"} << std::numeric_limits<qint64>::max()
            << QStringLiteral("Risco máx: %1 • Sugerido: 9223372036854775807 ações.")
                   .arg(formatarNumero(1e300, 2));
    }

    void calcularPosicao() {
        QFETCH(QStringList, campos);
        QFETCH(qint64, quantidade);
        QFETCH(QString, mensagem);
        const auto r = nova_posicao::calcularPosicao(campos[0], campos[1], campos[2], campos[3]);
        // A refusal is mapped to -1, which no accepted row can produce since the smallest
        // suggestion is 1. The message is compared in both cases.
        QCOMPARE(r.quantidade.value_or(-1), quantidade);
        QCOMPARE(r.mensagem, mensagem);
    }

    void posicaoParaSalvar_data() {
        QTest::addColumn<QStringList>("campos");  // code, entry, quantity, stop, target
        QTest::addColumn<QString>("json");        // stored form; empty: refused
        // The code is trimmed, put in capitals and given the .SA suffix; the next row shows a code
        // that gets capitals but no suffix.
        QTest::newRow("B3 normalizado")
            << QStringList{"petr4 ", "38.50", "100", "36.57", "42.35"}
            << R"({"ticker":"PETR4.SA","precoEntrada":38.5,"quantidade":100.0,"stopLoss":36.57,"alvo":42.35})";
        QTest::newRow("EUA em maiúsculas")
            << QStringList{"aapl", "200", "5", "190", "230"}
            << R"({"ticker":"AAPL","precoEntrada":200.0,"quantidade":5.0,"stopLoss":190.0,"alvo":230.0})";
        // Blank fields are filled from the entry at full precision, so the stored stop differs
        // from the 36.57 that the dialog's text would show for the same price.
        QTest::newRow("stop e alvo vazios: calculados sem arredondar")
            << QStringList{"PETR4", "38.5", "100", "", ""}
            << R"({"ticker":"PETR4.SA","precoEntrada":38.5,"quantidade":100.0,"stopLoss":36.574999999999996,"alvo":42.35})";
        // Zero counts as not given, just like unreadable text: 60 × 0.95 = 57 and 60 × 1.10 = 66.
        QTest::newRow("stop e alvo zero ou ilegíveis: calculados")
            << QStringList{"VALE3", "60", "10", "0", "x"}
            << R"({"ticker":"VALE3.SA","precoEntrada":60.0,"quantidade":10.0,"stopLoss":57.0,"alvo":66.0})";
        // Readable positive values are stored as typed even with the stop above the entry and the
        // target below it; the calculator refuses such a stop, saving does not.
        QTest::newRow("vírgulas, quantidade fracionária, stop acima da entrada")
            << QStringList{"AAPL", "10,5", "0,25", "12", "9"}
            << R"({"ticker":"AAPL","precoEntrada":10.5,"quantidade":0.25,"stopLoss":12.0,"alvo":9.0})";
        QTest::newRow("quantidade 0") << QStringList{"PETR4", "38.5", "0", "", ""} << "";
        QTest::newRow("quantidade vazia") << QStringList{"PETR4", "38.5", "", "", ""} << "";
        QTest::newRow("entrada -1") << QStringList{"PETR4", "-1", "100", "", ""} << "";
        // A given stop and target do not make up for a missing entry.
        QTest::newRow("entrada vazia") << QStringList{"PETR4", "", "100", "1", "2"} << "";
        QTest::newRow("entrada com milhar")
            << QStringList{"PETR4", "1.234,50", "100", "", ""} << "";
        QTest::newRow("código em branco") << QStringList{"   ", "38.5", "100", "", ""} << "";
    }

    void posicaoParaSalvar() {
        QFETCH(QStringList, campos);
        QFETCH(QString, json);
        const auto ativo = nova_posicao::posicaoParaSalvar({.codigo = campos[0],
                                                            .entrada = campos[1],
                                                            .quantidade = campos[2],
                                                            .stop = campos[3],
                                                            .alvo = campos[4]});
        QCOMPARE(ativo.has_value(), !json.isEmpty());
        // Comparing the serialized text also pins the key names, their order and the number
        // format, such as 100.0 for a whole quantity. A change there alters the stored form.
        if (ativo) QCOMPARE(QString::fromStdString(jsonCompacto(ativo->toJson())), json);
    }
};

QTEST_MAIN(TesteNovaPosicao)
#include "teste_nova_posicao.moc"
