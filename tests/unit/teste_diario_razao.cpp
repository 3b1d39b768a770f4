// The journal over its ledger in a real store: a journal written by the version before the ledger
// opens with every figure unchanged, and the changes a person makes are applied whole or not at
// all.

#include <qcoro/qcorotask.h>

#include <QTemporaryDir>
#include <QtTest>
#include <memory>

#include "platform/armazenamento.h"
#include "platform/formatacao.h"
#include "platform/plataforma.h"
#include "portfolio/carteira_storage.h"
#include "portfolio/desempenho_historico.h"
#include "portfolio/razao.h"
#include "portfolio/valores_posicao.h"

using namespace lumetra;

namespace {

// Runs the event loop until the task is finished and hands back its result, so a test can use the
// coroutine storage calls one after another like plain functions.
template <typename T>
T esperar(QCoro::Task<T>&& tarefa) {
    return QCoro::waitFor(std::move(tarefa));
}

// For literals that Decimal::ler accepts: the optional is dereferenced without a check, which
// keeps the expected figures short.
Decimal d(const char* t) {
    return *Decimal::ler(QString::fromLatin1(t));
}

// Rows as the version before the ledger stored them (compact JSON, reals with ".0").
const char* const kCarteiraAntiga =
    R"j([{"ticker":"PETR4.SA","precoEntrada":36.92,"quantidade":100.0,"stopLoss":35.07,"alvo":40.61},)j"
    R"j({"ticker":"AAPL","precoEntrada":187.35,"quantidade":2.5,"stopLoss":178.0,"alvo":206.0},)j"
    R"j({"ticker":"VALE3.SA","precoEntrada":60.0,"quantidade":10.0,"stopLoss":57.0,"alvo":66.0}])j";
// Three closed trades chosen for their differences: a gain with a close date, a loss with an empty
// one, and a sale at the entry price, whose result is zero.
const char* const kHistoricoAntigo =
    R"j([{"ticker":"VALE3.SA","precoEntrada":60.0,"precoSaida":66.5,"quantidade":10.0,"motivo":"ALVO",)j"
    R"j("disciplina":"Segui o plano","dataEncerramento":"07/03/2026"},)j"
    R"j({"ticker":"ITUB4.SA","precoEntrada":30.0,"precoSaida":28.9,"quantidade":200.0,"motivo":"STOP",)j"
    R"j("disciplina":"Saí cedo (ansiedade)","dataEncerramento":""},)j"
    R"j({"ticker":"AAPL","precoEntrada":150.0,"precoSaida":150.0,"quantidade":1.0,"motivo":"MANUAL",)j"
    R"j("disciplina":"Alterei o stop","dataEncerramento":"01/12/2025"}])j";

// Costs default to a known zero, not to unknown. The ticker is left unset, since the calls that
// take a fill are also given the position's id or its card, and a refusal still names PETR4.SA.
Lancamento fill(TipoLancamento tipo, QDate data, const char* q, const char* preco,
                const char* custos = "0") {
    Lancamento l;
    l.tipo = tipo;
    l.data = data;
    l.quantidade = d(q);
    l.preco = d(preco);
    l.custos = d(custos);
    return l;
}

}  // namespace

// Each test works on its own store: init builds it, and the storage functions reach it through
// plataforma(), not through an argument.
class TesteDiarioRazao : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> _pasta;
    // The same object that plataforma() holds, so the raw texts read here are the ones
    // CarteiraStorage has just written.
    std::shared_ptr<ArmazenamentoChaveValor> _store;
    const QDate _hoje{2026, 3, 20};

    // Reads the stored text without any decoding, so tests can compare it character by character.
    // A missing key gives a marker of its own, which can't be mistaken for an empty text.
    QString bruto(const QString& chave) const {
        return _store->lerTexto(chave).value_or(QStringLiteral("<ausente>"));
    }
    // Writes the two old keys and no ledger key, which is the state an older journal is found in.
    void guardarAntigo() {
        QVERIFY(_store->gravarTexto(CarteiraStorage::chaveCarteira,
                                    QString::fromUtf8(kCarteiraAntiga)));
        QVERIFY(_store->gravarTexto(CarteiraStorage::chaveHistorico,
                                    QString::fromUtf8(kHistoricoAntigo)));
    }

  private slots:
    // Qt Test calls this before every test function and every data row, so nothing stored by one
    // case is seen by the next.
    void init() {
        _pasta = std::make_unique<QTemporaryDir>();
        QVERIFY(_pasta->isValid());
        _store = std::make_shared<ArmazenamentoChaveValor>(
            _pasta->filePath(QStringLiteral("lumetra.sqlite")));
        plataforma().armazenamento = _store;
    }
    // Drops both of the fixture's references to the store, in plataforma() and in the member,
    // before the next init replaces the folder.
    void cleanup() {
        plataforma().armazenamento.reset();
        _store.reset();
    }

    // Every card and closed trade, and what their cards and the summary show, as before; the
    // ledger holds what they stand for, of unknown date but for the sales' close dates.
    void diarioAntigoAbreSemMudarNada() {
        guardarAntigo();
        // The old texts read by their own decoder are the reference: what the ledger gives is
        // compared with this and not with figures typed by hand.
        const QList<AtivoCarteira> antes = *decodificarCarteira(QString::fromUtf8(kCarteiraAntiga));
        const QList<OperacaoHistorico> historicoAntes =
            *decodificarHistorico(QString::fromUtf8(kHistoricoAntigo));
        // VALE3.SA has no quote on purpose of coverage: one open card and one closed trade must
        // also give the same values when the price is missing.
        const QHash<QString, double> cotacoes{{QStringLiteral("PETR4.SA"), 38.15},
                                              {QStringLiteral("AAPL"), 201.1},
                                              {QStringLiteral("ITUB4.SA"), 31.4}};

        const Diario diario = esperar(CarteiraStorage::carregarDiarioCompleto());
        QCOMPARE(diario.carteira.size(), antes.size());
        for (int i = 0; i < antes.size(); ++i) {
            const AtivoCarteira& a = diario.carteira[i];
            // The old rows carry no id, so reading must give each card one; every later change
            // finds its position by it.
            QVERIFY(a.id() != 0);
            QCOMPARE(a.ticker(), antes[i].ticker());
            QCOMPARE(a.precoEntrada(), antes[i].precoEntrada());
            QCOMPARE(a.quantidade(), antes[i].quantidade());
            QCOMPARE(a.stopLoss(), antes[i].stopLoss());
            QCOMPARE(a.alvo(), antes[i].alvo());
            const ValoresPosicao v = calcularPosicao(a, cotacoes);
            const ValoresPosicao v0 = calcularPosicao(antes[i], cotacoes);
            QCOMPARE(v.resultadoPct, v0.resultadoPct);
            QCOMPARE(v.resultadoValor, v0.resultadoValor);
        }
        QCOMPARE(resumirCarteira(diario.carteira, cotacoes).saldo,
                 resumirCarteira(antes, cotacoes).saldo);

        QCOMPARE(diario.historico.size(), historicoAntes.size());
        for (int i = 0; i < historicoAntes.size(); ++i) {
            const ValoresOperacao v = calcularOperacao(diario.historico[i], cotacoes);
            const ValoresOperacao v0 = calcularOperacao(historicoAntes[i], cotacoes);
            // The trades' figures are compared as they are shown, with two decimals, since they
            // may now come from the ledger's exact result and not from the same floating-point
            // steps.
            QCOMPARE(formatarNumero(v.realizadoValor, 2), formatarNumero(v0.realizadoValor, 2));
            QCOMPARE(formatarNumero(v.realizadoPct, 2), formatarNumero(v0.realizadoPct, 2));
            QCOMPARE(formatarNumero(v.mantidoValor, 2), formatarNumero(v0.mantidoValor, 2));
            QCOMPARE(v.boaSaida, v0.boaSaida);
            QCOMPARE(diario.historico[i].dataEncerramento(), historicoAntes[i].dataEncerramento());
            // The exact result must be present for each trade, even the one closed without a date
            // and the one that made nothing.
            QVERIFY(diario.historico[i].resultado());
        }
        // 10 × (66.5 − 60) = 65 exactly; 200 × (28.9 − 30) = −220.
        QCOMPARE(diario.historico[0].resultado()->texto(), QStringLiteral("65"));
        QCOMPARE(diario.historico[1].resultado()->texto(), QStringLiteral("-220"));
        const ResumoHistorico r = resumirHistorico(diario.historico);
        const ResumoHistorico r0 = resumirHistorico(historicoAntes);
        QCOMPARE(r.acertos, r0.acertos);
        QCOMPARE(formatarNumero(r.noPlano, 0), formatarNumero(r0.noPlano, 0));
        QCOMPARE(formatarNumero(r.foraPlano, 0), formatarNumero(r0.foraPlano, 0));

        // Three buys of the cards, three buys and three sales of the trades.
        QCOMPARE(diario.lancamentos.size(), 9);
        int semData = 0;
        // Counts the lines without a date. The two that have one are the sales of 07/03/2026 and
        // 01/12/2025, so 9 − 2 = 7.
        for (const Lancamento& l : diario.lancamentos) semData += l.data ? 0 : 1;
        QCOMPARE(semData, 7);  // every buy, and the sale closed without a date
        // Nothing was written by opening.
        QCOMPARE(bruto(CarteiraStorage::chaveCarteira), QString::fromUtf8(kCarteiraAntiga));
        // The nine lines above exist only in memory: reading derives them from the old keys and
        // leaves the ledger key absent.
        QVERIFY(!_store->contem(CarteiraStorage::chaveLancamentos));
    }

    // The first change writes the journal whole: the older records keep their identities and
    // figures, the stored keys stay readable by their old reader, and a copy of the journal
    // restored elsewhere is the same journal.
    void primeiraMudancaGravaTudo() {
        guardarAntigo();
        const Diario lido = esperar(CarteiraStorage::carregarDiarioCompleto());
        // This id comes from a read that stored nothing. alterarDiario loads the journal again, so
        // the ids derived from the old rows must come out the same each time, or the buy would not
        // find its position.
        const AtivoCarteira& petr = lido.carteira[0];
        // The function given to alterarDiario changes the journal it receives and returns nullopt
        // to have it saved, or a message to refuse.
        const ResultadoMudanca r = esperar(CarteiraStorage::alterarDiario([&](Diario& diario) {
            return razao::registrarCompra(
                diario, petr.id(), fill(TipoLancamento::Compra, _hoje, "100", "40", "5"), _hoje);
        }));
        QVERIFY2(r.feita(), qPrintable(r.mensagem));
        const Diario depois = esperar(CarteiraStorage::carregarDiarioCompleto());
        QCOMPARE(depois.historico, lido.historico);
        // Skips the first card, the only one the buy may touch.
        QCOMPARE(depois.carteira.mid(1), lido.carteira.mid(1));
        // (100 × 36.92 + 100 × 40 + 5) ÷ 200 = 38.485
        QCOMPARE(depois.carteira[0].precoEntrada(), 38.485);
        QCOMPARE(depois.carteira[0].quantidade(), 200.0);
        // A further buy moves the average and the quantity but leaves the stop chosen for the
        // position alone.
        QCOMPARE(depois.carteira[0].stopLoss(), petr.stopLoss());
        // The decoders return nothing for text they can't read, so a value here means the
        // rewritten keys still parse as cards and trades.
        QVERIFY(decodificarCarteira(bruto(CarteiraStorage::chaveCarteira)));
        QVERIFY(decodificarHistorico(bruto(CarteiraStorage::chaveHistorico)));

        const std::optional<Diario> copia = esperar(CarteiraStorage::carregarDiario());
        QVERIFY(copia);
        QTemporaryDir outra;
        // From here the storage functions work on a second, empty store in another folder, while
        // _store still holds the first one.
        plataforma().armazenamento = std::make_shared<ArmazenamentoChaveValor>(
            outra.filePath(QStringLiteral("lumetra.sqlite")));
        QVERIFY(esperar(CarteiraStorage::substituirDiario(*copia)));
        // depois was read from the first store, so equality shows that the copy carries the whole
        // journal and depends on nothing left behind.
        QCOMPARE(esperar(CarteiraStorage::carregarDiarioCompleto()), depois);
    }

    // Sell part: a closed trade for what was sold with its exact result, the rest stays open at
    // the same average; sell the rest: the position leaves the portfolio.
    void vendaParcialEDepoisTotal() {
        // This test calls the razao functions on a journal in memory; no store is read or written.
        Diario diario;
        // The card brings the ticker, the stop 9 and the target 13. Its price and quantity are
        // zero because they come from the buy registered with it.
        const AtivoCarteira plano(QStringLiteral("PETR4.SA"), 0, 0, 9, 13);
        QCOMPARE(razao::adicionarPosicao(
                     diario, plano,
                     fill(TipoLancamento::Compra, QDate(2026, 3, 2), "100", "10", "5"), _hoje),
                 std::nullopt);
        // The id is given when the position is added, so it can be read only now; it stays the
        // same through the second buy and both sales.
        const qint64 id = diario.carteira[0].id();
        QCOMPARE(razao::registrarCompra(
                     diario, id, fill(TipoLancamento::Compra, QDate(2026, 3, 5), "100", "12", "5"),
                     _hoje),
                 std::nullopt);
        // Costs are part of the average: (100 × 10 + 5 + 100 × 12 + 5) ÷ 200 = 2210 ÷ 200 = 11.05.
        QCOMPARE(diario.carteira[0].precoEntrada(), 11.05);
        QCOMPARE(razao::registrarVenda(
                     diario, id, fill(TipoLancamento::Venda, QDate(2026, 3, 10), "50", "13", "2.5"),
                     QStringLiteral("ALVO"), QStringLiteral("Segui o plano"), _hoje),
                 std::nullopt);
        QCOMPARE(diario.carteira.size(), 1);
        QCOMPARE(diario.carteira[0].quantidade(), 150.0);
        // A sale takes shares out at the average cost, so what remains keeps the same average; the
        // sale's own cost goes into the result of the trade.
        QCOMPARE(diario.carteira[0].precoEntrada(), 11.05);
        QCOMPARE(diario.historico.size(), 1);
        // 650 − 2.50 − 552.50 = 95; entry = 552.50 ÷ 50 = 11.05.
        QCOMPARE(diario.historico[0].resultado()->texto(), QStringLiteral("95"));
        QCOMPARE(diario.historico[0].precoEntrada(), 11.05);
        QCOMPARE(diario.historico[0].quantidade(), 50.0);
        QCOMPARE(diario.historico[0].dataEncerramento(), QStringLiteral("10/03/2026"));
        // Sells exactly the 150 left. Reaching zero removes the position, while one share more
        // would be refused.
        QCOMPARE(razao::registrarVenda(
                     diario, id, fill(TipoLancamento::Venda, QDate(2026, 3, 11), "150", "11", "0"),
                     QStringLiteral("MANUAL"), QStringLiteral("Saí cedo (ansiedade)"), _hoje),
                 std::nullopt);
        QVERIFY(diario.carteira.isEmpty());
        // The newest trade goes to the front: index 0 is now this last sale, and the gain of 95
        // has moved to index 1.
        QCOMPARE(diario.historico.size(), 2);
        // 1650 − 1657.50 = −7.50.
        QCOMPARE(diario.historico[0].resultado()->texto(), QStringLiteral("-7.5"));
    }

    // Refused changes: each leaves the journal, and the store, exactly as it was.
    void recusasNaoGravamNada_data() {
        // The number picks the sale built in the test: 0 keeps the default one, 1 to 4 replace it.
        QTest::addColumn<int>("caso");
        QTest::addColumn<QString>("mensagem");
        QTest::newRow("venda maior que a posição")
            << 0 << QStringLiteral("Venda de 150 PETR4.SA em 20/03/2026: só há 100 em carteira.");
        QTest::newRow("data futura") << 1 << QStringLiteral("A data não pode ser futura.");
        QTest::newRow("custo negativo")
            << 2 << QStringLiteral("Os custos não podem ser negativos.");
        QTest::newRow("fração na B3")
            << 3 << QStringLiteral("Na B3 a venda é de um número inteiro de ações.");
        // Holdings are counted up to the date of the sale and not at the time of entry: the buy is
        // of 02/03, so on 01/03 there was nothing to sell.
        QTest::newRow("venda antes da compra")
            << 4 << QStringLiteral("Venda de 10 PETR4.SA em 01/03/2026: só há 0 em carteira.");
    }
    void recusasNaoGravamNada() {
        QFETCH(int, caso);
        QFETCH(QString, mensagem);
        // Saves a real position of 100 shares first, so that a refused sale has something in the
        // store it could have changed.
        QVERIFY(esperar(CarteiraStorage::alterarDiario([&](Diario& diario) {
                    return razao::adicionarPosicao(
                        diario, AtivoCarteira(QStringLiteral("PETR4.SA"), 0, 0, 9, 13),
                        fill(TipoLancamento::Compra, QDate(2026, 3, 2), "100", "10"), _hoje);
                })).feita());
        // The raw texts are kept, not the decoded journal, so even a rewrite with the same meaning
        // but another text would be noticed.
        const QString carteira = bruto(CarteiraStorage::chaveCarteira);
        const QString lancamentos = bruto(CarteiraStorage::chaveLancamentos);
        const qint64 id = esperar(CarteiraStorage::carregarDiarioCompleto()).carteira[0].id();
        // The default sale breaks one rule only, 150 against 100 held; each replacement below
        // likewise breaks a single rule, so the message can be tied to it.
        Lancamento venda = fill(TipoLancamento::Venda, _hoje, "150", "11");
        if (caso == 1) venda = fill(TipoLancamento::Venda, _hoje.addDays(1), "10", "11");
        if (caso == 2) venda = fill(TipoLancamento::Venda, _hoje, "10", "11", "-1");
        if (caso == 3) venda = fill(TipoLancamento::Venda, _hoje, "0.5", "11");
        if (caso == 4) venda = fill(TipoLancamento::Venda, QDate(2026, 3, 1), "10", "11");
        const ResultadoMudanca r = esperar(CarteiraStorage::alterarDiario([&](Diario& diario) {
            return razao::registrarVenda(diario, id, venda, QStringLiteral("MANUAL"),
                                         QStringLiteral("Segui o plano"), _hoje);
        }));
        // The outcome must be a refusal in particular, and the message is compared in full because
        // it is what explains the refusal.
        QCOMPARE(r.resultado, ResultadoAlteracao::Recusada);
        QCOMPARE(r.mensagem, mensagem);
        QCOMPARE(bruto(CarteiraStorage::chaveCarteira), carteira);
        QCOMPARE(bruto(CarteiraStorage::chaveLancamentos), lancamentos);
        // The empty list was written when the position was saved. It must still be empty: a
        // refused sale leaves no closed trade behind.
        QCOMPARE(bruto(CarteiraStorage::chaveHistorico), QStringLiteral("[]"));
    }

    // A split entered after the buy applies to the position; a date filled in for an older
    // line moves it into its place.
    void eventoEDataInformada() {
        guardarAntigo();
        const Diario lido = esperar(CarteiraStorage::carregarDiarioCompleto());
        Lancamento desdobramento;
        // An event names its ticker and not a position: registrarEvento takes no id, unlike the
        // calls for buys and sales.
        desdobramento.ticker = QStringLiteral("PETR4.SA");
        desdobramento.tipo = TipoLancamento::Desdobramento;
        desdobramento.data = QDate(2026, 3, 1);
        desdobramento.fatorNovas = 2;
        desdobramento.fatorAntigas = 1;
        QVERIFY(esperar(CarteiraStorage::alterarDiario([&](Diario& diario) {
                    return razao::registrarEvento(diario, desdobramento, _hoje);
                })).feita());
        Diario depois = esperar(CarteiraStorage::carregarDiarioCompleto());
        // The old buy has no date, and undated lines count as earlier than dated ones, so the
        // split reaches it: 100 × 2 = 200 shares at 36.92 ÷ 2 = 18.46.
        QCOMPARE(depois.carteira[0].quantidade(), 200.0);
        QCOMPARE(depois.carteira[0].precoEntrada(), 18.46);
        // The buy dated after the split: the split no longer touches it.
        const qint64 compra = razao::fillsDaPosicao(depois, depois.carteira[0].id()).first().id;
        // Takes the id of the ledger line, not of the position. Dating it 05/03 puts the buy after
        // the split of 01/03, and the position is worked out again from the new order.
        QVERIFY(esperar(CarteiraStorage::alterarDiario([&](Diario& diario) {
                    return razao::definirData(diario, compra, QDate(2026, 3, 5), _hoje);
                })).feita());
        // The journal read earlier is a copy and does not follow the store, so it has to be loaded
        // again after the change.
        depois = esperar(CarteiraStorage::carregarDiarioCompleto());
        QCOMPARE(depois.carteira[0].quantidade(), 100.0);
        QCOMPARE(depois.carteira[0].precoEntrada(), 36.92);
        // The position is still the same one after two changes that recalculated its quantity and
        // price.
        QCOMPARE(lido.carteira[0].id(), depois.carteira[0].id());
    }
};

// Gives the tests a QCoreApplication without a display; esperar needs it, because waiting for a
// task runs an event loop.
QTEST_GUILESS_MAIN(TesteDiarioRazao)
#include "teste_diario_razao.moc"
