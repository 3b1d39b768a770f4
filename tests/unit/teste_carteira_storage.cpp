/*
 * Checks how CarteiraStorage keeps positions, closed trades and favourites in the key-value store.
 * Its calls are coroutines that work on the store registered in plataforma(); the tests wait for
 * each one and then look at the result both through the loading calls and as raw text through
 * _store. Bad stored data loads as an empty list but is kept aside before a write replaces it.
 * Changes by index can carry the record the user saw, so a list changed by another running copy is
 * noticed. The last test adds from two real processes at once.
 */
#include <qcoro/qcorotask.h>

#include <QDateTime>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <QtTest>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <memory>

#include "platform/armazenamento.h"
#include "platform/plataforma.h"
#include "portfolio/carteira_storage.h"
#include "portfolio/json_compacto.h"

using lumetra::ArmazenamentoChaveValor;
using lumetra::AtivoCarteira;
using lumetra::CarteiraStorage;
using lumetra::OperacaoHistorico;

namespace lumetra {
// Readable failure messages for QCOMPARE on records and lists of records.
char* toString(const AtivoCarteira& a) {
    // QTest frees the returned text with delete[], hence the copy by qstrdup; the string made by
    // dump is gone once the statement ends.
    return qstrdup(a.toJson().dump().c_str());
}
char* toString(const OperacaoHistorico& o) {
    return qstrdup(o.toJson().dump().c_str());
}
}  // namespace lumetra

namespace {

// JSON texts of the cases, written as raw UTF-8.
QString t(const char* utf8) {
    return QString::fromUtf8(utf8);
}

// Runs an event loop until the coroutine finishes and returns its result, so each step is complete
// before the next line looks at the store.
template <typename T>
T esperar(QCoro::Task<T>&& tarefa) {
    return QCoro::waitFor(std::move(tarefa));
}

// Stop and target follow from the price: 10 gives 9 and 12. Two positions with the same ticker but
// different prices therefore differ in three fields.
AtivoCarteira ativo(const QString& ticker, double preco = 10) {
    return AtivoCarteira(ticker, preco, 100, preco * 0.9, preco * 1.2);
}

// All fields but the ticker are fixed, so the ticker alone tells one trade from another in the
// tests.
OperacaoHistorico operacao(const QString& ticker) {
    return OperacaoHistorico(ticker, 10, 12, 5, QStringLiteral("ALVO"),
                             QStringLiteral("Segui o plano"), QStringLiteral("07/03/2026"));
}

// What one of the cases below does to the store.
enum class Operacao {
    AdicionarCarteira,
    SalvarCarteira,
    RemoverCarteira,
    RegistrarEncerramento,
    SalvarHistorico,
    RemoverHistorico,
    AlternarFavorito,
};

// Runs one operation chosen by a data row. The index matters only to the two removals and to the
// close; the additions and full saves write a record with the ticker NOVO, which the callers look
// for afterwards.
void executar(Operacao op, int indice = 0) {
    switch (op) {
        case Operacao::AdicionarCarteira:
            esperar(CarteiraStorage::adicionarCarteira(ativo(QStringLiteral("NOVO"))));
            break;
        case Operacao::SalvarCarteira:
            esperar(CarteiraStorage::salvarCarteira({ativo(QStringLiteral("NOVO"))}));
            break;
        case Operacao::RemoverCarteira:
            esperar(CarteiraStorage::removerCarteira(indice));
            break;
        case Operacao::RegistrarEncerramento:
            esperar(
                CarteiraStorage::registrarEncerramento(indice, operacao(QStringLiteral("NOVO"))));
            break;
        case Operacao::SalvarHistorico:
            esperar(CarteiraStorage::salvarHistorico({operacao(QStringLiteral("NOVO"))}));
            break;
        case Operacao::RemoverHistorico:
            esperar(CarteiraStorage::removerHistorico(indice));
            break;
        case Operacao::AlternarFavorito:
            QVERIFY(esperar(CarteiraStorage::alternarFavorito(QStringLiteral("NOVO"))));
            break;
    }
}

}  // namespace

// Lets these types be columns of the test tables, whose values pass through Qt's type system. The
// macro specialises a Qt template and so has to stand outside any namespace.
Q_DECLARE_METATYPE(AtivoCarteira)
Q_DECLARE_METATYPE(OperacaoHistorico)
Q_DECLARE_METATYPE(Operacao)

namespace QTest {
// Shows the result as its number when a comparison fails, so the message tells which two outcomes
// met.
template <>
char* toString(const lumetra::ResultadoAlteracao& r) {
    return qstrdup(QByteArray::number(static_cast<int>(r)).constData());
}
}  // namespace QTest

class TesteCarteiraStorage : public QObject {
    Q_OBJECT

  private:
    std::unique_ptr<QTemporaryDir> _pasta;
    // Also held by plataforma(). The tests write raw values through it to set up a case and read
    // back exactly what was stored.
    std::shared_ptr<ArmazenamentoChaveValor> _store;

    QString arquivo() const { return _pasta->filePath(QStringLiteral("lumetra.sqlite")); }
    // Gives a marker when the key is missing or holds a list. The marker is not valid JSON, so it
    // cannot pass for a stored text.
    QString bruto(const QString& chave) const {
        return _store->lerTexto(chave).value_or(QStringLiteral("<ausente>"));
    }

  private slots:
    void init() {
        _pasta = std::make_unique<QTemporaryDir>();
        QVERIFY(_pasta->isValid());
        _store = std::make_shared<ArmazenamentoChaveValor>(arquivo());
        // CarteiraStorage looks the store up here, so it must be registered before a test makes
        // its first call.
        lumetra::plataforma().armazenamento = _store;
    }
    void cleanup() {
        // Both owners let go, so the database is closed before the next init deletes the folder
        // around it.
        lumetra::plataforma().armazenamento.reset();
        _store.reset();
    }

    // Each row gives a raw stored text and the list it must load as. Missing fields take defaults:
    // quantity 1, prices 0 and an empty ticker.
    void lerCarteira_data() {
        QTest::addColumn<QString>("armazenado");
        QTest::addColumn<QList<AtivoCarteira>>("esperado");
        const QList<AtivoCarteira> nada;
        QTest::newRow("texto vazio") << QString() << nada;
        QTest::newRow("array vazio") << QStringLiteral("[]") << nada;
        // A whole number is accepted where a real is expected, so 10 loads as 10.0.
        QTest::newRow("só ticker e preço inteiro")
            << t(R"([{"ticker":"AAPL","precoEntrada":10}])")
            << QList{AtivoCarteira(QStringLiteral("AAPL"), 10, 1, 0, 0)};
        // The order in the text is the order of the list, and a negative stop is taken as it
        // stands.
        QTest::newRow("reais, negativos e ordem")
            << t(R"([{"ticker":"B","precoEntrada":10.5,"quantidade":0.25,"stopLoss":-3,"alvo":12.0},)"
                 R"({"ticker":"A"}])")
            << QList{AtivoCarteira(QStringLiteral("B"), 10.5, 0.25, -3, 12),
                     AtivoCarteira(QStringLiteral("A"), 0, 1, 0, 0)};
        // For the ticker the reader is lenient: a number or a boolean becomes its text. The
        // numeric fields below are strict.
        QTest::newRow("ticker número")
            << t(R"([{"ticker":123}])") << QList{AtivoCarteira(QStringLiteral("123"), 0, 1, 0, 0)};
        // An explicit null counts as a missing field and takes its default instead of spoiling the
        // list.
        QTest::newRow("nulos tomam o padrão")
            << t(R"([{"ticker":null,"precoEntrada":null,"quantidade":null}])")
            << QList{AtivoCarteira(QString(), 0, 1, 0, 0)};
        QTest::newRow("ticker booleano")
            << t(R"([{"ticker":true}])")
            << QList{AtivoCarteira(QStringLiteral("true"), 0, 1, 0, 0)};
        // Unknown fields are skipped, nested ones included, so a text with extra data still loads.
        QTest::newRow("chaves desconhecidas")
            << t(R"([{"x":1,"ticker":"A","y":{"z":[1]},"alvo":5}])")
            << QList{AtivoCarteira(QStringLiteral("A"), 0, 1, 0, 5)};
        // One bad field or element makes the whole list unreadable, not only that element.
        QTest::newRow("preço como texto")
            << t(R"([{"ticker":"A"},{"ticker":"AAPL","precoEntrada":"10"}])") << nada;
        QTest::newRow("booleano em número") << t(R"([{"quantidade":true}])") << nada;
        QTest::newRow("array em número") << t(R"([{"alvo":[]}])") << nada;
        QTest::newRow("elemento não objeto") << t(R"([{"ticker":"A"},5])") << nada;
        QTest::newRow("topo não é array") << t(R"({"ticker":"A"})") << nada;
        QTest::newRow("não é JSON") << QStringLiteral("[{") << nada;
        // The deep nesting sits under an unknown field, which is skipped when it is shallow. At
        // 90000 levels the whole list has to load as empty instead of exhausting the stack.
        QTest::newRow("aninhamento profundo com irmão")
            << QStringLiteral("[{\"x\":") + QString(90000, u'[') + QString(90000, u']') +
                   QStringLiteral(",\"ticker\":\"A\"}]")
            << nada;
    }
    void lerCarteira() {
        QFETCH(QString, armazenado);
        QFETCH(QList<AtivoCarteira>, esperado);
        // Written straight to the store, past CarteiraStorage, since its own writer would not
        // produce most of these texts.
        QVERIFY(_store->gravarTexto(CarteiraStorage::chaveCarteira, armazenado));
        QCOMPARE(esperar(CarteiraStorage::carregarCarteira()), esperado);
    }

    void lerHistorico_data() {
        QTest::addColumn<QString>("armazenado");
        QTest::addColumn<QList<OperacaoHistorico>>("esperado");
        // A trade without reason, discipline or date loads as MANUAL, "Segui o plano" and an empty
        // date.
        QTest::newRow("padrões de uma operação encerrada")
            << t(R"([{"ticker":"VALE3.SA","precoEntrada":60,"precoSaida":66.5,"quantidade":10}])")
            << QList{OperacaoHistorico(QStringLiteral("VALE3.SA"), 60, 66.5, 10,
                                       QStringLiteral("MANUAL"), QStringLiteral("Segui o plano"),
                                       QString())};
        QTest::newRow("objeto vazio")
            << QStringLiteral("[{}]")
            << QList{OperacaoHistorico(QString(), 0, 0, 1, QStringLiteral("MANUAL"),
                                       QStringLiteral("Segui o plano"), QString())};
        // The raw strings use the delimiter j because the text contains a closing parenthesis
        // followed by a quote, which would end a plain raw string early. The second record shows a
        // numeric reason turned into the text 7.
        QTest::newRow("completa, na ordem")
            << t(R"j([{"ticker":"AAPL","precoEntrada":1,"precoSaida":0.5,"quantidade":2,)j"
                 R"j("motivo":"STOP","disciplina":"Saí cedo (ansiedade)",)j"
                 R"j("dataEncerramento":"01/02/2026"},{"ticker":"B","motivo":7}])j")
            << QList{OperacaoHistorico(QStringLiteral("AAPL"), 1, 0.5, 2, QStringLiteral("STOP"),
                                       QStringLiteral("Saí cedo (ansiedade)"),
                                       QStringLiteral("01/02/2026")),
                     OperacaoHistorico(QStringLiteral("B"), 0, 0, 1, QStringLiteral("7"),
                                       QStringLiteral("Segui o plano"), QString())};
        // As with positions, a price in quotes is not converted; it makes the list unreadable.
        QTest::newRow("preço de saída como texto")
            << t(R"([{"ticker":"A","precoSaida":"12"}])") << QList<OperacaoHistorico>{};
        QTest::newRow("aninhamento profundo com irmão")
            << QStringLiteral("[{\"x\":") + QString(90000, u'[') + QString(90000, u']') +
                   QStringLiteral(",\"ticker\":\"A\"}]")
            << QList<OperacaoHistorico>{};
    }
    void lerHistorico() {
        QFETCH(QString, armazenado);
        QFETCH(QList<OperacaoHistorico>, esperado);
        QVERIFY(_store->gravarTexto(CarteiraStorage::chaveHistorico, armazenado));
        QCOMPARE(esperar(CarteiraStorage::carregarHistorico()), esperado);
    }

    // The exact stored text, and that it reads back to the same records.
    void textoGravado_data() {
        QTest::addColumn<QList<AtivoCarteira>>("carteira");
        QTest::addColumn<QString>("texto");
        // Fixes the field order and the number form: whole values are written with a fraction, so
        // 40 is stored as 40.0.
        QTest::newRow("PETR4.SA")
            << QList{AtivoCarteira(QStringLiteral("PETR4.SA"), 40, 100, 38, 44)}
            << t(R"([{"ticker":"PETR4.SA","precoEntrada":40.0,"quantidade":100.0,"stopLoss":38.0,)"
                 R"("alvo":44.0}])");
        QTest::newRow("vazia") << QList<AtivoCarteira>{} << QStringLiteral("[]");
        // Numbers use the fewest digits that read back to the same double. 0.1 stays 0.1, while
        // 0.1 + 0.2 needs all of 0.30000000000000004.
        QTest::newRow("números de ida e volta mais curtos")
            << QList{AtivoCarteira(QStringLiteral("AAPL"), 0.1, 36.574999999999996, 0.1 + 0.2,
                                   -1e15)}
            << t(R"([{"ticker":"AAPL","precoEntrada":0.1,"quantidade":36.574999999999996,)"
                 R"("stopLoss":0.30000000000000004,"alvo":-1000000000000000.0}])");
        QTest::newRow("escapes e não ASCII")
            << QList{AtivoCarteira(QStringLiteral("a\"b\\c\nd\x01é€"), 1.5, 2, 0, 0)}
            // Not a raw literal: moc misreads \" inside one.
            << t("[{\"ticker\":\"a\\\"b\\\\c\\nd\\u0001é€\",\"precoEntrada\":1.5,"
                 "\"quantidade\":2.0,\"stopLoss\":0.0,\"alvo\":0.0}]");
    }
    void textoGravado() {
        QFETCH(QList<AtivoCarteira>, carteira);
        QFETCH(QString, texto);
        esperar(CarteiraStorage::salvarCarteira(carteira));
        QCOMPARE(bruto(CarteiraStorage::chaveCarteira), texto);
        // Loading after the exact text check shows that this form loses nothing, not even the last
        // digit in the row with inexact sums.
        QCOMPARE(esperar(CarteiraStorage::carregarCarteira()), carteira);
    }

    void numeroJson_data() {
        QTest::addColumn<double>("x");
        QTest::addColumn<QString>("texto");
        // Adds a row with the value and its expected text; Latin-1 is enough because the texts are
        // plain ASCII.
        const auto caso = [](const char* nome, double x, const char* texto) {
            QTest::newRow(nome) << x << QString::fromLatin1(texto);
        };
        caso("inteiro", 40, "40.0");
        caso("zero", 0, "0.0");
        // The sign of negative zero is kept in the text.
        caso("zero negativo", -0.0, "-0.0");
        caso("décimo", 0.1, "0.1");
        caso("negativo", -2.5, "-2.5");
        caso("soma inexata", 0.1 + 0.2, "0.30000000000000004");
        caso("abaixo da metade", 36.574999999999996, "36.574999999999996");
        caso("1e15", 1e15, "1000000000000000.0");
        // The last of the large values here in plain digits with a fraction; from 1e21 on the form
        // changes to an exponent, without the added .0.
        caso("1e20", 1e20, "100000000000000000000.0");
        caso("1e21", 1e21, "1e+21");
        caso("1.5e21", 1.5e21, "1.5e+21");
        caso("maior real", 1.7976931348623157e308, "1.7976931348623157e+308");
        // The same change at the small end: 0.000001 is still written out, while 1e-7 uses an
        // exponent.
        caso("1e-6", 0.000001, "0.000001");
        caso("1.25e-6", 0.00000125, "0.00000125");
        caso("1e-7", 1e-7, "1e-7");
        caso("1.25e-7", 1.25e-7, "1.25e-7");
        caso("menor subnormal", 5e-324, "5e-324");
        // JSON has no form for NaN or infinity, so both are written as null.
        caso("NaN", std::nan(""), "null");
        caso("infinito", -std::numeric_limits<double>::infinity(), "null");
    }
    void numeroJson() {
        QFETCH(double, x);
        QFETCH(QString, texto);
        QCOMPARE(QString::fromStdString(lumetra::numeroJson(x)), texto);
        // Only finite values are read back, since strtod would turn the text null into 0 and the
        // comparison would fail.
        if (std::isfinite(x)) QCOMPARE(std::strtod(lumetra::numeroJson(x).c_str(), nullptr), x);
    }

    void textoGravadoHistorico() {
        // The exit price 66.25 keeps its own fraction while the whole numbers around it gain .0;
        // the accented text is stored unescaped.
        const QList<OperacaoHistorico> historico{OperacaoHistorico(
            QStringLiteral("VALE3.SA"), 60, 66.25, 10, QStringLiteral("ALVO"),
            QStringLiteral("Saí cedo (ansiedade)"), QStringLiteral("07/03/2026"))};
        esperar(CarteiraStorage::salvarHistorico(historico));
        QCOMPARE(
            bruto(CarteiraStorage::chaveHistorico),
            t(R"j([{"ticker":"VALE3.SA","precoEntrada":60.0,"precoSaida":66.25,"quantidade":10.0,)j"
              R"j("motivo":"ALVO","disciplina":"Saí cedo (ansiedade)",)j"
              R"j("dataEncerramento":"07/03/2026"}])j"));
        QCOMPARE(esperar(CarteiraStorage::carregarHistorico()), historico);
    }

    void adicionarPoeNaFrenteEDescartaChavesDesconhecidas() {
        // Sets up a record with an unknown field and no quantity, stop or target. Each addition
        // loads the list, puts the new record in front and writes everything again. The field
        // "extra" is therefore lost and the defaults 1.0, 0.0 and 0.0 appear in the text.
        QVERIFY(_store->gravarTexto(CarteiraStorage::chaveCarteira,
                                    t(R"([{"ticker":"A","extra":1,"precoEntrada":2}])")));
        esperar(CarteiraStorage::adicionarCarteira(AtivoCarteira(QStringLiteral("B"), 1, 1, 1, 1)));
        esperar(CarteiraStorage::adicionarCarteira(AtivoCarteira(QStringLiteral("C"), 3, 3, 3, 3)));
        QCOMPARE(
            bruto(CarteiraStorage::chaveCarteira),
            t(R"([{"ticker":"C","precoEntrada":3.0,"quantidade":3.0,"stopLoss":3.0,"alvo":3.0},)"
              R"({"ticker":"B","precoEntrada":1.0,"quantidade":1.0,"stopLoss":1.0,"alvo":1.0},)"
              R"({"ticker":"A","precoEntrada":2.0,"quantidade":1.0,"stopLoss":0.0,"alvo":0.0}])"));
        // A readable list is not kept aside.
        QCOMPARE(_store->chavesComPrefixo(QStringLiteral("lumetra_")),
                 QStringList{CarteiraStorage::chaveCarteira});
    }

    void removerNoIndice() {
        esperar(CarteiraStorage::salvarCarteira(
            {ativo(QStringLiteral("C")), ativo(QStringLiteral("B")), ativo(QStringLiteral("A"))}));
        // Index 1 in C, B, A is B, and the other two keep their order.
        esperar(CarteiraStorage::removerCarteira(1));
        // The extra parentheses are needed because the preprocessor would take the comma inside
        // the braces as a separator between macro arguments.
        QCOMPARE(esperar(CarteiraStorage::carregarCarteira()),
                 (QList{ativo(QStringLiteral("C")), ativo(QStringLiteral("A"))}));

        esperar(CarteiraStorage::salvarHistorico(
            {operacao(QStringLiteral("Y")), operacao(QStringLiteral("X"))}));
        esperar(CarteiraStorage::removerHistorico(0));
        QCOMPARE(esperar(CarteiraStorage::carregarHistorico()),
                 QList{operacao(QStringLiteral("X"))});
    }

    // An index outside the list writes nothing: the stored text stays byte for byte, even in a
    // form this program would never write.
    void indiceForaNaoGrava_data() {
        QTest::addColumn<Operacao>("op");
        QTest::addColumn<QString>("chave");
        QTest::addColumn<QString>("armazenado");
        QTest::addColumn<int>("indice");
        // The blanks and the unknown field are there on purpose: loading and writing this list
        // again would change the text, so even a write that removed nothing would be noticed.
        const QString dois = t(R"([ {"ticker": "A", "x": 1}, {"ticker": "B"} ])");
        const QString ilegivel = t(R"([{"precoEntrada":"10"}])");
        const QString carteira = CarteiraStorage::chaveCarteira;
        const QString historico = CarteiraStorage::chaveHistorico;
        // With two records the valid indexes are 0 and 1, so 2 is the first one outside.
        QTest::newRow("carteira, índice = tamanho")
            << Operacao::RemoverCarteira << carteira << dois << 2;
        // Indexes are signed, so the lower bound has to be checked as well as the upper one.
        QTest::newRow("carteira, negativo") << Operacao::RemoverCarteira << carteira << dois << -1;
        QTest::newRow("carteira, INT_MAX")
            << Operacao::RemoverCarteira << carteira << dois << INT_MAX;
        // An unreadable list counts as empty, which puts even index 0 outside. As nothing is
        // written, the text is not kept aside either.
        QTest::newRow("carteira ilegível, 0")
            << Operacao::RemoverCarteira << carteira << ilegivel << 0;
        QTest::newRow("histórico, índice = tamanho")
            << Operacao::RemoverHistorico << historico << dois << 2;
        QTest::newRow("histórico, negativo")
            << Operacao::RemoverHistorico << historico << dois << -1;
        // Closing with an index outside the list still records the trade; this row checks only
        // that the positions are left alone.
        QTest::newRow("encerramento, carteira intocada")
            << Operacao::RegistrarEncerramento << carteira << dois << 2;
    }
    void indiceForaNaoGrava() {
        QFETCH(Operacao, op);
        QFETCH(QString, chave);
        QFETCH(QString, armazenado);
        QFETCH(int, indice);
        QVERIFY(_store->gravarTexto(chave, armazenado));
        executar(op, indice);
        QCOMPARE(bruto(chave), armazenado);
        // No key may start with the list's key and a dot, which is how set-aside copies are named.
        QCOMPARE(_store->chavesComPrefixo(chave + QStringLiteral(".")), QStringList{});
    }

    void registrarEncerramentoMoveParaOHistorico() {
        esperar(CarteiraStorage::salvarCarteira(
            {ativo(QStringLiteral("C")), ativo(QStringLiteral("B")), ativo(QStringLiteral("A"))}));
        esperar(CarteiraStorage::salvarHistorico({operacao(QStringLiteral("H"))}));

        // One call changes two lists: B leaves the positions and its trade goes to the front of
        // the closed trades.
        esperar(CarteiraStorage::registrarEncerramento(1, operacao(QStringLiteral("B"))));
        QCOMPARE(esperar(CarteiraStorage::carregarCarteira()),
                 (QList{ativo(QStringLiteral("C")), ativo(QStringLiteral("A"))}));
        QCOMPARE(esperar(CarteiraStorage::carregarHistorico()),
                 (QList{operacao(QStringLiteral("B")), operacao(QStringLiteral("H"))}));

        // Out of range: no position removed, the trade is still recorded first.
        esperar(CarteiraStorage::registrarEncerramento(2, operacao(QStringLiteral("Z"))));
        // The close above gave no expected position. With one, the same index would be refused and
        // no trade recorded, as indiceDesatualizadoNaoAlteraNada shows.
        QCOMPARE(esperar(CarteiraStorage::carregarCarteira()).size(), 2);
        QCOMPARE(esperar(CarteiraStorage::carregarHistorico()),
                 (QList{operacao(QStringLiteral("Z")), operacao(QStringLiteral("B")),
                        operacao(QStringLiteral("H"))}));
    }

    // Another running copy changed the store after this one showed its list: a close or a
    // delete by the shown index must not hit another record. Two stores on one file.
    void indiceDesatualizadoNaoAlteraNada_data() {
        // For each action the other copy makes one of three changes. The user saw B at index 1;
        // after an addition in front that place holds C, after a removal it holds A, and after
        // emptying it does not exist.
        QTest::addColumn<bool>("encerrar");
        QTest::addColumn<QString>("mudancaNaOutraCopia");
        QTest::newRow("encerrar, outra cópia adicionou à frente") << true << "adicionar";
        QTest::newRow("encerrar, outra cópia encerrou o exibido") << true << "remover1";
        QTest::newRow("encerrar, lista esvaziada") << true << "esvaziar";
        QTest::newRow("excluir, outra cópia encerrou à frente") << false << "adicionar";
        QTest::newRow("excluir, outra cópia excluiu o exibido") << false << "remover1";
        QTest::newRow("excluir, lista esvaziada") << false << "esvaziar";
    }
    void indiceDesatualizadoNaoAlteraNada() {
        QFETCH(bool, encerrar);
        QFETCH(QString, mudancaNaOutraCopia);
        const QList exibida{ativo(QStringLiteral("C")), ativo(QStringLiteral("B")),
                            ativo(QStringLiteral("A"))};
        const QList historico{operacao(QStringLiteral("Z")), operacao(QStringLiteral("Y")),
                              operacao(QStringLiteral("X"))};
        // Saved through the first store, so both copies start from the lists the user is looking
        // at.
        esperar(CarteiraStorage::salvarCarteira(exibida));
        esperar(CarteiraStorage::salvarHistorico(historico));

        // The other copy, through its own connection to the same file.
        auto outra = std::make_shared<ArmazenamentoChaveValor>(arquivo());
        // CarteiraStorage uses whichever store is registered, so swapping the pointer lets this
        // one process act as the other copy.
        lumetra::plataforma().armazenamento = outra;
        if (mudancaNaOutraCopia == QLatin1String("adicionar")) {
            esperar(CarteiraStorage::adicionarCarteira(ativo(QStringLiteral("N"))));
            esperar(
                CarteiraStorage::salvarHistorico(QList{operacao(QStringLiteral("W"))} + historico));
        } else if (mudancaNaOutraCopia == QLatin1String("remover1")) {
            esperar(CarteiraStorage::removerCarteira(1));
            esperar(CarteiraStorage::removerHistorico(1));
        } else {
            esperar(CarteiraStorage::salvarCarteira({}));
            esperar(CarteiraStorage::salvarHistorico({}));
        }
        // Back to the first copy, which still holds the old lists in exibida and historico.
        lumetra::plataforma().armazenamento = _store;
        // Taken after the other copy's change: the refused action must leave that newer state as
        // it is, not bring back the earlier one.
        const QString carteiraAntes = bruto(CarteiraStorage::chaveCarteira);
        const QString historicoAntes = bruto(CarteiraStorage::chaveHistorico);

        // The last argument is the record the user saw. It is compared with what is stored at the
        // index now, and a difference must stop the whole action.
        const auto resultado = encerrar
                                   ? esperar(CarteiraStorage::registrarEncerramento(
                                         1, operacao(QStringLiteral("B")), exibida.at(1)))
                                   : esperar(CarteiraStorage::removerHistorico(1, historico.at(1)));
        QCOMPARE(resultado, lumetra::ResultadoAlteracao::ListaMudou);
        QCOMPARE(bruto(CarteiraStorage::chaveCarteira), carteiraAntes);
        QCOMPARE(bruto(CarteiraStorage::chaveHistorico), historicoAntes);
    }

    void indiceConferidoAltera() {
        // Repeated tickers: the record at the index, compared field by field, decides.
        const QList carteira{ativo(QStringLiteral("PETR4.SA"), 10),
                             ativo(QStringLiteral("PETR4.SA"), 20),
                             ativo(QStringLiteral("PETR4.SA"), 30)};
        esperar(CarteiraStorage::salvarCarteira(carteira));
        // Index 1 holds the position bought at 20 while the caller expects the one at 10. The
        // ticker is the same, so only the other fields show the mismatch.
        QCOMPARE(esperar(CarteiraStorage::registrarEncerramento(
                     1, operacao(QStringLiteral("X")), ativo(QStringLiteral("PETR4.SA"), 10))),
                 lumetra::ResultadoAlteracao::ListaMudou);
        QCOMPARE(esperar(CarteiraStorage::registrarEncerramento(1, operacao(QStringLiteral("X")),
                                                                carteira.at(1))),
                 lumetra::ResultadoAlteracao::Feita);
        QCOMPARE(esperar(CarteiraStorage::carregarCarteira()),
                 (QList{carteira.at(0), carteira.at(2)}));
        // A single trade also proves that the refused first call recorded nothing.
        QCOMPARE(esperar(CarteiraStorage::carregarHistorico()),
                 QList{operacao(QStringLiteral("X"))});
        // Removing a closed trade follows the same rule and succeeds here because the expected
        // record matches.
        QCOMPARE(esperar(CarteiraStorage::removerHistorico(0, operacao(QStringLiteral("X")))),
                 lumetra::ResultadoAlteracao::Feita);
        QCOMPARE(esperar(CarteiraStorage::carregarHistorico()), QList<OperacaoHistorico>{});
    }

    // A write that cannot commit (another copy holds the store's write lock past the wait)
    // changes nothing and says so.
    void gravacaoQueFalhaNaoAlteraNada() {
        const QList carteira{ativo(QStringLiteral("B")), ativo(QStringLiteral("A"))};
        esperar(CarteiraStorage::salvarCarteira(carteira));
        ArmazenamentoChaveValor outra(arquivo());
        // Starts as Feita, the opposite of what is expected, so a body that did not run could not
        // pass the test.
        lumetra::ResultadoAlteracao resultado = lumetra::ResultadoAlteracao::Feita;
        // The close is awaited inside the other store's transaction, so the lock cannot be
        // released while it waits, and the write has to run out of time.
        QVERIFY(outra.transacao([&] {
            resultado = esperar(CarteiraStorage::registrarEncerramento(
                0, operacao(QStringLiteral("B")), carteira.at(0)));
        }));
        QCOMPARE(resultado, lumetra::ResultadoAlteracao::FalhaGravacao);
        // Both lists are checked because a close touches both: neither the trade nor the removal
        // may remain on its own.
        QCOMPARE(esperar(CarteiraStorage::carregarCarteira()), carteira);
        QCOMPARE(esperar(CarteiraStorage::carregarHistorico()), QList<OperacaoHistorico>{});
    }

    void alternarFavorito() {
        // A key that was never written loads as an empty list.
        QCOMPARE(esperar(CarteiraStorage::carregarFavoritos()), QStringList{});
        // The returned value is the state after the call: true when the ticker has become a
        // favourite, false when it was removed.
        QVERIFY(esperar(CarteiraStorage::alternarFavorito(QStringLiteral("PETR4.SA"))));
        QVERIFY(esperar(CarteiraStorage::alternarFavorito(QStringLiteral("AAPL"))));
        QCOMPARE(esperar(CarteiraStorage::carregarFavoritos()),
                 (QStringList{QStringLiteral("AAPL"), QStringLiteral("PETR4.SA")}));
        // Case-sensitive: another ticker.
        QVERIFY(esperar(CarteiraStorage::alternarFavorito(QStringLiteral("petr4.sa"))));
        // The list was petr4.sa, AAPL, PETR4.SA. Only the exact match at the end goes, and the
        // others stay in order.
        QVERIFY(!esperar(CarteiraStorage::alternarFavorito(QStringLiteral("PETR4.SA"))));
        QCOMPARE(esperar(CarteiraStorage::carregarFavoritos()),
                 (QStringList{QStringLiteral("petr4.sa"), QStringLiteral("AAPL")}));
        // Favourites are stored with the list type of the store, unlike positions and trades,
        // which are JSON kept as text.
        QCOMPARE(_store->lerLista(CarteiraStorage::chaveFavoritos),
                 (QStringList{QStringLiteral("petr4.sa"), QStringLiteral("AAPL")}));
    }

    // A value that cannot be read is kept aside before the write that replaces it.
    void ilegivelGuardadoAntesDeSobrescrever_data() {
        QTest::addColumn<Operacao>("op");
        QTest::addColumn<QString>("chave");
        QTest::addColumn<bool>("comoLista");
        QTest::addColumn<QString>("armazenado");
        const QString carteira = CarteiraStorage::chaveCarteira;
        const QString historico = CarteiraStorage::chaveHistorico;
        const QString favoritos = CarteiraStorage::chaveFavoritos;
        // Well-formed JSON with one field of the wrong type. That is enough to count as
        // unreadable, so it has to be kept before the write.
        const QString numeroComoTexto = t(R"([{"ticker":"A","precoEntrada":"10"}])");
        QTest::newRow("adicionar")
            << Operacao::AdicionarCarteira << carteira << false << numeroComoTexto;
        // A full save does not need the old list, yet it must still look at it and keep it when it
        // cannot be read.
        QTest::newRow("salvar carteira")
            << Operacao::SalvarCarteira << carteira << false << QStringLiteral("[{");
        // The other kind of unreadable value: the content may be fine, but it was written with the
        // wrong type for this key.
        QTest::newRow("carteira gravada como lista")
            << Operacao::AdicionarCarteira << carteira << true << QStringLiteral("A");
        // There are no positions, so index 0 removes none, but the trade is recorded and that
        // write replaces the damaged list.
        QTest::newRow("encerramento")
            << Operacao::RegistrarEncerramento << historico << false << QStringLiteral("[1]");
        QTest::newRow("salvar histórico")
            << Operacao::SalvarHistorico << historico << false << QStringLiteral(" ");
        // The opposite mismatch: favourites are expected as a list and are found here as text.
        QTest::newRow("favoritos gravados como texto")
            << Operacao::AlternarFavorito << favoritos << false << QStringLiteral("AAPL");
    }
    void ilegivelGuardadoAntesDeSobrescrever() {
        QFETCH(Operacao, op);
        QFETCH(QString, chave);
        QFETCH(bool, comoLista);
        QFETCH(QString, armazenado);
        // The row chooses the type in which the value is stored, because the type can itself be
        // what makes it unreadable.
        QVERIFY(comoLista ? _store->gravarLista(chave, {armazenado})
                          : _store->gravarTexto(chave, armazenado));

        executar(op);

        const QStringList copias = _store->chavesComPrefixo(chave + QStringLiteral(".ilegivel."));
        // Exactly one: the operation must not lose the old value, nor keep it twice.
        QCOMPARE(copias.size(), 1);
        // The copy keeps the type of the original, so it has to be read back the way it was
        // written.
        if (comoLista)
            QCOMPARE(_store->lerLista(copias[0]), QStringList{armazenado});
        else
            QCOMPARE(_store->lerTexto(copias[0]), armazenado);

        // The key itself now holds the new, readable list.
        if (chave == CarteiraStorage::chaveCarteira)
            QCOMPARE(esperar(CarteiraStorage::carregarCarteira()),
                     QList{ativo(QStringLiteral("NOVO"))});
        else if (chave == CarteiraStorage::chaveHistorico)
            QCOMPARE(esperar(CarteiraStorage::carregarHistorico()),
                     QList{operacao(QStringLiteral("NOVO"))});
        else
            QCOMPARE(esperar(CarteiraStorage::carregarFavoritos()),
                     QStringList{QStringLiteral("NOVO")});
    }

    void semArmazenamento() {
        // Only the registration is dropped; _store stays open, so the last check can look into the
        // file and show that nothing was written.
        lumetra::plataforma().armazenamento.reset();
        esperar(CarteiraStorage::adicionarCarteira(ativo(QStringLiteral("A"))));
        esperar(CarteiraStorage::registrarEncerramento(0, operacao(QStringLiteral("A"))));
        // Without a store, loading gives empty lists, the same as for a new user, instead of
        // failing.
        QCOMPARE(esperar(CarteiraStorage::carregarCarteira()), QList<AtivoCarteira>{});
        QCOMPARE(esperar(CarteiraStorage::carregarHistorico()), QList<OperacaoHistorico>{});
        // Nothing could be stored, so the ticker is not a favourite afterwards.
        QVERIFY(!esperar(CarteiraStorage::alternarFavorito(QStringLiteral("A"))));
        QCOMPARE(_store->chavesComPrefixo(QString()), QStringList{});
    }

    // Two running copies adding at the same moment lose nothing.
    void doisProcessosAdicionamAoMesmoTempo() {
        const QString arquivoCompartilhado =
            _pasta->filePath(QStringLiteral("compartilhado/l.sqlite"));
        // One start moment, 1.5 seconds ahead, is passed to both programs. It leaves them time to
        // launch, so that their additions overlap instead of running one after the other.
        const QString inicio = QString::number(QDateTime::currentMSecsSinceEpoch() + 1500);
        QProcess p1, p2;
        // The program to run comes from a macro that the build must define. Its arguments are the
        // shared file, the number of additions, a ticker prefix and the start moment.
        p1.start(QStringLiteral(LUMETRA_ADICIONAR_POSICOES),
                 {arquivoCompartilhado, QStringLiteral("50"), QStringLiteral("P1"), inicio});
        p2.start(QStringLiteral(LUMETRA_ADICIONAR_POSICOES),
                 {arquivoCompartilhado, QStringLiteral("50"), QStringLiteral("P2"), inicio});
        for (QProcess* p : {&p1, &p2}) {
            // Up to two minutes for each process, since both compete for the same write lock and
            // may have to wait many times.
            QVERIFY(p->waitForFinished(120000));
            QVERIFY2(p->exitStatus() == QProcess::NormalExit && p->exitCode() == 0,
                     p->readAllStandardError().constData());
        }

        // Replaces the store registered by init, because the two programs wrote to another file.
        lumetra::plataforma().armazenamento =
            std::make_shared<ArmazenamentoChaveValor>(arquivoCompartilhado);
        const QList<AtivoCarteira> carteira = esperar(CarteiraStorage::carregarCarteira());
        // 50 from each process. If one had read the list, and the other had written before the
        // first saved its own version, additions would be lost and the count would fall short.
        QCOMPARE(carteira.size(), 100);
        QSet<QString> tickers;
        for (const AtivoCarteira& a : carteira) tickers.insert(a.ticker());
        // A hundred records could still hide a duplicate in place of a lost one, so the distinct
        // tickers are counted as well.
        QCOMPARE(tickers.size(), 100);
        QVERIFY(tickers.contains(QStringLiteral("P1-49")) &&
                tickers.contains(QStringLiteral("P2-49")));
    }
};

// Gives the tests a core application without a graphical display; waiting for the coroutines needs
// its event loop.
QTEST_GUILESS_MAIN(TesteCarteiraStorage)
#include "teste_carteira_storage.moc"
