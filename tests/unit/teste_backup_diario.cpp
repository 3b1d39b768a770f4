#include <qcoro/qcorotask.h>

#include <QTemporaryDir>
#include <QtTest>
#include <memory>

#include "platform/armazenamento.h"
#include "platform/plataforma.h"
#include "portfolio/backup_diario.h"
#include "portfolio/carteira_storage.h"

using lumetra::ArmazenamentoChaveValor;
using lumetra::AtivoCarteira;
using lumetra::CarteiraStorage;
using lumetra::Diario;
using lumetra::OperacaoHistorico;
namespace backup = lumetra::backup;

namespace {

QString u(const char* utf8) {
    return QString::fromUtf8(utf8);
}

template <typename T>
T esperar(QCoro::Task<T>&& tarefa) {
    return QCoro::waitFor(std::move(tarefa));
}

const QDateTime kFeitoEm(QDate(2026, 12, 16), QTime(23, 59, 1), Qt::UTC);

// A journal with what tends to break a round trip: accents, quotes, fractions, a huge and a tiny
// number, an integral value, an empty date.
Diario diarioExemplo() {
    return Diario{
        {AtivoCarteira(u("PETR4.SA"), 40, 100, 38, 44),
         AtivoCarteira(u("AAPL \"x\""), 0.1, 2.5, 1e-7, 1e21)},
        {OperacaoHistorico(u("VALE3.SA"), 60.33, 58.1, 10, u("STOP"), u("Saí cedo (ansiedade)"),
                           u("07/03/2026")),
         OperacaoHistorico(u("MSFT"), 300, 330, 1, u("ALVO"), u("Segui o plano"), QString())},
        {u("PETR4.SA"), u("ÍNDICE")}};
}

}  // namespace

class TesteBackupDiario : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> _pasta;
    std::shared_ptr<ArmazenamentoChaveValor> _store;

    QStringList brutos() const {
        return {
            _store->lerTexto(CarteiraStorage::chaveCarteira).value_or(u("<ausente>")),
            _store->lerTexto(CarteiraStorage::chaveHistorico).value_or(u("<ausente>")),
            _store->lerLista(CarteiraStorage::chaveFavoritos).value_or(QStringList{}).join(u("|"))};
    }

  private slots:
    void init() {
        _pasta = std::make_unique<QTemporaryDir>();
        QVERIFY(_pasta->isValid());
        _store = std::make_shared<ArmazenamentoChaveValor>(_pasta->filePath(u("lumetra.sqlite")));
        lumetra::plataforma().armazenamento = _store;
    }
    void cleanup() {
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
        QVERIFY(bytes.startsWith(R"({"formato":"lumetra-diario","versao":1,)"
                                 R"("data":"2026-12-16T23:59:01Z","carteira":[{"ticker":)"));

        esperar(CarteiraStorage::salvarCarteira({AtivoCarteira(u("OUTRO"), 1, 1, 0, 2)}));
        esperar(CarteiraStorage::salvarHistorico({}));
        esperar(CarteiraStorage::alternarFavorito(u("PETR4.SA")));
        QVERIFY(brutos() != antes);

        const backup::Leitura lida = backup::lerArquivo(arquivo);
        QVERIFY2(lida.diario, qPrintable(lida.erro));
        QCOMPARE(lida.feitoEm, kFeitoEm);
        QVERIFY(esperar(CarteiraStorage::substituirDiario(*lida.diario)));
        QCOMPARE(brutos(), antes);
        QCOMPARE(backup::codificar(*esperar(CarteiraStorage::carregarDiario()), kFeitoEm), bytes);
        QCOMPARE(backup::mensagemRestaurado(*lida.diario),
                 u("Backup restaurado: 2 posições e 2 operações. O diário anterior foi "
                   "guardado à parte."));
    }

    void recusas_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("erro");
        const QByteArray bom = backup::codificar(diarioExemplo(), kFeitoEm);
        QTest::newRow("cortado") << bom.left(bom.size() / 2) << u("está incompleto");
        QTest::newRow("vazio") << QByteArray() << u("está incompleto");
        QTest::newRow("não é objeto") << QByteArray("[1,2]") << u("está incompleto");
        QByteArray outroFormato = bom;
        outroFormato.replace("lumetra-diario", "outra-coisa");
        QTest::newRow("outro formato") << outroFormato << u("o formato não é");
        QByteArray maisNova = bom;
        maisNova.replace("\"versao\":1", "\"versao\":2");
        QTest::newRow("versão mais nova") << maisNova << u("versão mais nova do Lumetra Invest");
        QByteArray versaoTexto = bom;
        versaoTexto.replace("\"versao\":1", "\"versao\":\"1\"");
        QTest::newRow("versão em texto") << versaoTexto << u("a versão não pôde ser lida");
        QByteArray semData = bom;
        semData.replace("\"data\":\"2026-12-16T23:59:01Z\"", "\"data\":\"ontem\"");
        QTest::newRow("data ilegível") << semData << u("a data do backup");
        QByteArray registroRuim = bom;
        registroRuim.replace("\"precoSaida\":330.0", "\"precoSaida\":\"330\"");
        QTest::newRow("um registro inválido")
            << registroRuim
            << u("O registro 2 da lista de operações é inválido (o campo precoSaida não é um "
                 "número)");
        QByteArray semFavoritos = bom;
        semFavoritos.replace("\"favoritos\"", "\"outros\"");
        QTest::newRow("sem favoritos") << semFavoritos << u("falta a lista de favoritos");
        QByteArray favoritoNumero = bom;
        favoritoNumero.replace("\"favoritos\":[\"PETR4.SA\"", "\"favoritos\":[3");
        QTest::newRow("favorito número") << favoritoNumero << u("um favorito não é um texto");
    }
    void recusas() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, erro);
        const backup::Leitura lida = backup::ler(bytes);
        QVERIFY(!lida.diario);
        QVERIFY2(lida.erro.contains(erro), qPrintable(lida.erro));
    }

    // What was stored is kept aside before the restore replaces it, unreadable lists included.
    void diarioAnteriorGuardadoAParte() {
        esperar(CarteiraStorage::adicionarCarteira(AtivoCarteira(u("ANTIGA"), 5, 1, 4, 6)));
        const QString carteiraAntes = *_store->lerTexto(CarteiraStorage::chaveCarteira);
        QVERIFY(_store->gravarTexto(CarteiraStorage::chaveHistorico, u("[{")));

        // An unreadable list must not be left out of a backup without a word.
        QVERIFY(!esperar(CarteiraStorage::carregarDiario()));

        QVERIFY(esperar(CarteiraStorage::substituirDiario(diarioExemplo())));
        QCOMPARE(esperar(CarteiraStorage::carregarDiario()), diarioExemplo());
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
        lumetra::plataforma().armazenamento.reset();
        QVERIFY(!esperar(CarteiraStorage::substituirDiario(diarioExemplo())));
    }
};

QTEST_GUILESS_MAIN(TesteBackupDiario)
#include "teste_backup_diario.moc"
