/*
 * Checks that a journal (positions, closed trades, favourites, ledger and tax settings) survives a
 * backup and a restore. The path under test runs from the store through carregarDiario and
 * codificar into a file, and back through lerArquivo and substituirDiario. CarteiraStorage finds
 * its store through the global plataforma(), so init must register one before any call, and the
 * tests keep a second pointer to it for looking at the raw values. Other cases cover refused
 * files, files of version 1 and the copies kept of a replaced journal.
 */
#include <qcoro/qcorotask.h>

#include <QTemporaryDir>
#include <QtTest>
#include <memory>

#include "platform/armazenamento.h"
#include "platform/plataforma.h"
#include "portfolio/backup_diario.h"
#include "portfolio/carteira_storage.h"
#include "portfolio/razao.h"

using lumetra::ArmazenamentoChaveValor;
using lumetra::AtivoCarteira;
using lumetra::CarteiraStorage;
using lumetra::Decimal;
using lumetra::Diario;
using lumetra::Lancamento;
using lumetra::OperacaoHistorico;
namespace backup = lumetra::backup;

namespace {

QString u(const char* utf8) {
    return QString::fromUtf8(utf8);
}

// Runs an event loop until the coroutine finishes and hands back its result, so the tests can stay
// ordinary blocking functions.
template <typename T>
T esperar(QCoro::Task<T>&& tarefa) {
    return QCoro::waitFor(std::move(tarefa));
}

// Fixed and in UTC: the moment is written into the backup, so two encodings can be equal byte for
// byte only if both are given the same one.
const QDateTime kFeitoEm(QDate(2026, 12, 16), QTime(23, 59, 1), Qt::UTC);

// A journal as written before the ledger.
Diario diarioAntigo() {
    // Two positions and two closed trades with an empty ledger. The positions give ticker, entry
    // price, quantity, stop and target; the trades give ticker, entry, exit, quantity, reason,
    // discipline and closing date.
    return Diario{.carteira = {AtivoCarteira(u("PETR4.SA"), 40, 100, 38, 44),
                               AtivoCarteira(u("AAPL \"x\""), 0.1, 2.5, 1e-7, 1e21)},
                  .historico = {OperacaoHistorico(u("VALE3.SA"), 60.33, 58.1, 10, u("STOP"),
                                                  u("Saí cedo (ansiedade)"), u("07/03/2026")),
                                OperacaoHistorico(u("MSFT"), 300, 330, 1, u("ALVO"),
                                                  u("Segui o plano"), QString())},
                  .favoritos = {u("PETR4.SA"), u("ÍNDICE")},
                  .lancamentos = {},
                  .imposto = {}};
}

// A journal with what tends to break a round trip: accents, quotes, fractions, a huge and a tiny
// number, an integral value, an empty date; a ledger with unknown dates and costs and an event.
Diario diarioExemplo() {
    Diario d = diarioAntigo();
    // Must run before the entries below are added: it derives ledger entries from the positions
    // and trades, and the purchase further down refers to a position of the completed journal.
    lumetra::razao::completar(d);
    Lancamento evento;
    evento.id = 100;
    evento.ticker = u("PETR4.SA");
    evento.tipo = lumetra::TipoLancamento::Desdobramento;
    evento.data = QDate(2026, 3, 2);
    // A split with the factors 2 and 1, tied to a ticker and not to a single position.
    evento.fatorNovas = 2;
    evento.fatorAntigas = 1;
    evento.observacao = u("ação \"nova\"");
    d.lancamentos << evento;
    Lancamento compra;
    compra.id = 101;
    // Links the purchase to the first position by id, read from the journal and not written by
    // hand, so the two cannot drift apart.
    compra.posicao = d.carteira.first().id();
    compra.ticker = u("PETR4.SA");
    compra.data = QDate(2026, 3, 3);
    compra.quantidade = Decimal::inteiro(10);
    // Eight decimal places, which must come back digit for digit.
    compra.preco = Decimal::ler(u("19.12345678"));
    compra.impostoRetido = Decimal::ler(u("0.01"));
    compra.corretora = u("XP");
    d.lancamentos << compra;
    // Completed again after the hand-made entries. The tests compare what the store returns with a
    // freshly built example, so the example must already have the form a completed journal has,
    // and building it twice must give equal results.
    lumetra::razao::completar(d);
    // The tax settings travel with the journal.
    d.imposto.classes.insert(u("KNRI11.SA"), lumetra::ClasseAtivo::Fii);
    d.imposto.prejuizoComum = *Decimal::ler(u("1234.56"));
    return d;
}

}  // namespace

class TesteBackupDiario : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> _pasta;
    // The same object that plataforma() holds, so the tests see what CarteiraStorage wrote without
    // going through its reading code.
    std::shared_ptr<ArmazenamentoChaveValor> _store;

    // A snapshot of the five stored values. A text that is missing, or stored as a list, shows as
    // "<ausente>"; missing favourites show as an empty string, the same as an empty list.
    QStringList brutos() const {
        return {
            _store->lerTexto(CarteiraStorage::chaveCarteira).value_or(u("<ausente>")),
            _store->lerTexto(CarteiraStorage::chaveHistorico).value_or(u("<ausente>")),
            _store->lerLista(CarteiraStorage::chaveFavoritos).value_or(QStringList{}).join(u("|")),
            _store->lerTexto(CarteiraStorage::chaveLancamentos).value_or(u("<ausente>")),
            _store->lerTexto(CarteiraStorage::chaveImposto).value_or(u("<ausente>"))};
    }

  private slots:
    void init() {
        _pasta = std::make_unique<QTemporaryDir>();
        QVERIFY(_pasta->isValid());
        // A new file for each run and each data row, so no case starts with data left by another.
        _store = std::make_shared<ArmazenamentoChaveValor>(_pasta->filePath(u("lumetra.sqlite")));
        lumetra::plataforma().armazenamento = _store;
    }
    void cleanup() {
        // Both pointers have to let go so that the database closes before the next init deletes
        // the folder; some platforms refuse to delete an open file.
        lumetra::plataforma().armazenamento.reset();
        _store.reset();
    }

    // Back up, change the journal, restore: the store holds the very same bytes as before, and
    // a second backup of it is the same file.
    void idaEVoltaByteAByte() {
        QVERIFY(esperar(CarteiraStorage::substituirDiario(diarioExemplo())));
        const QStringList antes = brutos();

        const auto diario = esperar(CarteiraStorage::carregarDiario());
        QVERIFY(diario);
        QCOMPARE(*diario, diarioExemplo());
        const QString arquivo = _pasta->filePath(u("backup.json"));
        const QByteArray bytes = backup::codificar(*diario, kFeitoEm);
        QVERIFY(backup::gravarArquivo(arquivo, bytes).ok);
        // Pins the head of the file: compact JSON with format, version and date in this order
        // ahead of the data.
        QVERIFY(bytes.startsWith(R"({"formato":"lumetra-diario","versao":2,)"
                                 R"("data":"2026-12-16T23:59:01Z","carteira":[{"ticker":)"));

        // From here to the tax settings each of the five stored values is changed. The ticker
        // toggled is already a favourite, so the call removes it.
        esperar(CarteiraStorage::salvarCarteira({AtivoCarteira(u("OUTRO"), 1, 1, 0, 2)}));
        esperar(CarteiraStorage::salvarHistorico({}));
        esperar(CarteiraStorage::alternarFavorito(u("PETR4.SA")));
        QVERIFY(_store->gravarTexto(CarteiraStorage::chaveLancamentos, u("[]")));
        QVERIFY(esperar(CarteiraStorage::alterarAjustesImposto(
            [](lumetra::AjustesImposto& a) { a.prejuizoFii = Decimal::inteiro(7); })));
        // Without this check the test would pass even if the changes above had no effect and the
        // restore did nothing.
        QVERIFY(brutos() != antes);

        const backup::Leitura lida = backup::lerArquivo(arquivo);
        QVERIFY2(lida.diario, qPrintable(lida.erro));
        QCOMPARE(lida.feitoEm, kFeitoEm);
        QVERIFY(esperar(CarteiraStorage::substituirDiario(*lida.diario)));
        QCOMPARE(brutos(), antes);
        // Encoding once more with the same moment must give the same file, so a chain of backup
        // and restore does not drift.
        QCOMPARE(backup::codificar(*esperar(CarteiraStorage::carregarDiario()), kFeitoEm), bytes);
        // The message counts positions and closed trades, two of each here; ledger entries are not
        // mentioned.
        QCOMPARE(backup::mensagemRestaurado(*lida.diario),
                 u("Backup restaurado: 2 posições e 2 operações. O diário anterior foi "
                   "guardado à parte."));
    }

    void recusas_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("erro");
        // The rows below, apart from two short texts, are this good backup with one thing damaged,
        // so the expected message can be traced to that change. If a replacement matched nothing,
        // the intact backup would be accepted and the row would fail visibly.
        const QByteArray bom = backup::codificar(diarioExemplo(), kFeitoEm);
        QTest::newRow("cortado") << bom.left(bom.size() / 2) << u("está incompleto");
        QTest::newRow("vazio") << QByteArray() << u("está incompleto");
        // Valid JSON, but the top level is an array; it gets the same message as a file cut short.
        QTest::newRow("não é objeto") << QByteArray("[1,2]") << u("está incompleto");
        QByteArray outroFormato = bom;
        outroFormato.replace("lumetra-diario", "outra-coisa");
        QTest::newRow("outro formato") << outroFormato << u("o formato não é");
        // A higher version is refused with a message of its own and is not read as far as
        // possible.
        QByteArray maisNova = bom;
        maisNova.replace("\"versao\":2", "\"versao\":3");
        QTest::newRow("versão mais nova") << maisNova << u("versão mais nova do Lumetra Invest");
        // The right digit but as a string: the version has to be a JSON number.
        QByteArray versaoTexto = bom;
        versaoTexto.replace("\"versao\":2", "\"versao\":\"2\"");
        QTest::newRow("versão em texto") << versaoTexto << u("a versão não pôde ser lida");
        QByteArray semData = bom;
        semData.replace("\"data\":\"2026-12-16T23:59:01Z\"", "\"data\":\"ontem\"");
        QTest::newRow("data ilegível") << semData << u("a data do backup");
        // Only the second trade exits at 330, so the first stays valid. Messages count records
        // from 1, which is why this one names record 2.
        QByteArray registroRuim = bom;
        registroRuim.replace("\"precoSaida\":330.0", "\"precoSaida\":\"330\"");
        QTest::newRow("um registro inválido")
            << registroRuim
            << u("O registro 2 da lista de operações é inválido (o campo precoSaida não é um "
                 "número)");
        // Renaming the key makes the list missing, and a missing list is an error instead of an
        // empty one.
        QByteArray semFavoritos = bom;
        semFavoritos.replace("\"favoritos\"", "\"outros\"");
        QTest::newRow("sem favoritos") << semFavoritos << u("falta a lista de favoritos");
        // Turns the first favourite into a number and leaves the second one valid; one bad entry
        // refuses the whole file.
        QByteArray favoritoNumero = bom;
        favoritoNumero.replace("\"favoritos\":[\"PETR4.SA\"", "\"favoritos\":[3");
        QTest::newRow("favorito número") << favoritoNumero << u("um favorito não é um texto");
        // A file of version 2 must carry the ledger. versao1Restaura shows that the same gap is
        // accepted in version 1.
        QByteArray semLancamentos = bom;
        semLancamentos.replace("\"lancamentos\"", "\"outros\"");
        QTest::newRow("versão 2 sem lançamentos")
            << semLancamentos << u("falta a lista de lançamentos");
        // Replaces the type of each sale. Record 1 is still valid and record 2 is the first sale,
        // so reading stops with the message for record 2.
        QByteArray lancamentoRuim = bom;
        lancamentoRuim.replace("\"tipo\":\"VENDA\"", "\"tipo\":\"TROCA\"");
        QTest::newRow("um lançamento inválido")
            << lancamentoRuim
            << u("O registro 2 da lista de lançamentos é inválido (tipo de lançamento "
                 "desconhecido)");
    }
    void recusas() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, erro);
        // A refusal gives no journal and a message together, so a caller never receives part of a
        // damaged file. Only a piece of the message is compared.
        const backup::Leitura lida = backup::ler(bytes);
        QVERIFY(!lida.diario);
        QVERIFY2(lida.erro.contains(erro), qPrintable(lida.erro));
    }

    // A file written before the ledger restores, its journal made whole as the store would make
    // it: every card and trade with the figures it had, the ledger they stand for; a backup of
    // it then carries the ledger.
    void versao1Restaura() {
        // Builds a file of version 1 out of today's encoder: the old journal has an empty ledger,
        // so changing the version number and cutting that empty list is enough.
        QByteArray v1 = backup::codificar(diarioAntigo(), kFeitoEm);
        v1.replace("\"versao\":2", "\"versao\":1");
        // Makes sure the text cut on the next line is really there; otherwise the file would keep
        // its ledger and the case would test nothing.
        QVERIFY(v1.contains(",\"lancamentos\":[]"));
        v1.replace(",\"lancamentos\":[]", "");
        const backup::Leitura lida = backup::ler(v1);
        QVERIFY2(lida.diario, qPrintable(lida.erro));
        // A reference into lida, which must therefore stay alive until the end of the test.
        const Diario& d = *lida.diario;
        // Two closed trades (buy and sale each) and two cards (one buy each).
        QCOMPARE(d.lancamentos.size(), 6);
        QCOMPARE(d.favoritos, diarioAntigo().favoritos);
        QCOMPARE(d.carteira.size(), 2);
        QCOMPARE(d.historico.size(), 2);
        const Diario antigo = diarioAntigo();
        // Relies on the two size checks above. Comparing by position also proves that filling in
        // the ledger kept the order of both lists.
        for (qsizetype i = 0; i < 2; ++i) {
            const AtivoCarteira& antes = antigo.carteira.at(i);
            QCOMPARE(d.carteira.at(i).ticker(), antes.ticker());
            QCOMPARE(d.carteira.at(i).precoEntrada(), antes.precoEntrada());
            QCOMPARE(d.carteira.at(i).quantidade(), antes.quantidade());
            QCOMPARE(d.carteira.at(i).stopLoss(), antes.stopLoss());
            QCOMPARE(d.carteira.at(i).alvo(), antes.alvo());
            const OperacaoHistorico& op = antigo.historico.at(i);
            QCOMPARE(d.historico.at(i).realizado(), op.realizado());
            QCOMPARE(d.historico.at(i).dataEncerramento(), op.dataEncerramento());
        }

        QVERIFY(esperar(CarteiraStorage::substituirDiario(d)));
        // The reader has already completed the journal, so loading it in full from the store must
        // add nothing more.
        QCOMPARE(esperar(CarteiraStorage::carregarDiarioCompleto()), d);
        // Passing the converted journal through the current format must give an equal one, now
        // with the ledger in the file.
        const backup::Leitura v2 =
            backup::ler(backup::codificar(*esperar(CarteiraStorage::carregarDiario()), kFeitoEm));
        QVERIFY(v2.diario);
        QCOMPARE(*v2.diario, d);
    }

    // What was stored is kept aside before the restore replaces it, unreadable lists included.
    void diarioAnteriorGuardadoAParte() {
        // One readable list and, two lines below, one that is not JSON: both must be kept, as the
        // exact text that was stored.
        esperar(CarteiraStorage::adicionarCarteira(AtivoCarteira(u("ANTIGA"), 5, 1, 4, 6)));
        const QString carteiraAntes = *_store->lerTexto(CarteiraStorage::chaveCarteira);
        QVERIFY(_store->gravarTexto(CarteiraStorage::chaveHistorico, u("[{")));

        // An unreadable list must not be left out of a backup without a word.
        QVERIFY(!esperar(CarteiraStorage::carregarDiario()));

        // Restoring must work over a damaged journal too, since that is when a backup is needed.
        QVERIFY(esperar(CarteiraStorage::substituirDiario(diarioExemplo())));
        QCOMPARE(esperar(CarteiraStorage::carregarDiario()), diarioExemplo());
        // Returns the kept text only when there is exactly one copy. None or several give nullopt,
        // which makes the comparisons below fail.
        const auto copia = [this](const QString& chave) {
            const QStringList chaves = _store->chavesComPrefixo(chave + u(".antes-restauracao."));
            return chaves.size() == 1 ? _store->lerTexto(chaves.first()) : std::nullopt;
        };
        QCOMPARE(copia(CarteiraStorage::chaveCarteira), carteiraAntes);
        QCOMPARE(copia(CarteiraStorage::chaveHistorico), u("[{"));
        // Nothing was stored under the favourites: nothing to keep.
        QCOMPARE(_store->chavesComPrefixo(CarteiraStorage::chaveFavoritos + u(".")), QStringList{});
    }

    void semArmazenamento() {
        // Only the registered pointer is dropped. With no store to write to, the restore has to
        // report failure to its caller.
        lumetra::plataforma().armazenamento.reset();
        QVERIFY(!esperar(CarteiraStorage::substituirDiario(diarioExemplo())));
    }
};

QTEST_GUILESS_MAIN(TesteBackupDiario)
#include "teste_backup_diario.moc"
