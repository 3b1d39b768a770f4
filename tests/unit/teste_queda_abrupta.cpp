// The journal survives the program being killed at any moment: a writer process adds positions,
// closed trades and favourites to a store file and is killed with SIGKILL at seeded random
// moments; after each kill the file is sound, the three lists read back, and nothing that was
// read after an earlier kill is gone.
#include <QElapsedTimer>
#include <QProcess>
#include <QRandomGenerator>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

#include "platform/armazenamento.h"
#include "portfolio/carteira_storage.h"

using lumetra::ArmazenamentoChaveValor;
using lumetra::CarteiraStorage;

namespace {

constexpr int kQuedas = 24;
// Kills fall from the moment the writer has opened the store to well into its writes, whatever
// the speed of the build (the sanitizer build starts slowly).
constexpr int kEsperaMaximaMs = 120;

// "ok" from SQLite's own check of the file, or its first complaint.
QString verificarIntegridade(const QString& arquivo) {
    const QString conexao = QStringLiteral("integridade");
    QString resultado;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), conexao);
        db.setDatabaseName(arquivo);
        if (!db.open()) return QStringLiteral("não abriu");
        QSqlQuery q(db);
        resultado = q.exec(QStringLiteral("PRAGMA integrity_check")) && q.next()
                        ? q.value(0).toString()
                        : QStringLiteral("a verificação falhou");
    }
    QSqlDatabase::removeDatabase(conexao);
    return resultado;
}

struct Listas {
    QSet<QString> carteira;
    QSet<QString> historico;
    QSet<QString> favoritos;
};

}  // namespace

class TesteQuedaAbrupta : public QObject {
    Q_OBJECT

  private slots:
    void mortoAQualquerMomentoNadaSePerde() {
        QTemporaryDir pasta;
        QVERIFY(pasta.isValid());
        const QString arquivo = pasta.filePath(QStringLiteral("lumetra.sqlite"));
        const quint32 semente = qEnvironmentVariableIsSet("LUMETRA_SEMENTE_QUEDA")
                                    ? qEnvironmentVariableIntValue("LUMETRA_SEMENTE_QUEDA")
                                    : 20261216u;
        qInfo("semente %u (LUMETRA_SEMENTE_QUEDA repete a sequência)", semente);
        QRandomGenerator aleatorio(semente);

        Listas vistas;
        int quedasComEscrita = 0;
        for (int i = 0; i < kQuedas; ++i) {
            QProcess escritor;
            escritor.start(QStringLiteral(LUMETRA_ADICIONAR_POSICOES),
                           {arquivo, QStringLiteral("1000000"), QStringLiteral("Q%1").arg(i),
                            QStringLiteral("0"), QStringLiteral("listas")});
            QVERIFY(escritor.waitForStarted());
            QVERIFY2(escritor.waitForReadyRead(30000), escritor.readAllStandardError().constData());
            QThread::msleep(aleatorio.bounded(kEsperaMaximaMs + 1));
            QCOMPARE(escritor.state(), QProcess::Running);
            escritor.kill();
            QVERIFY(escritor.waitForFinished(10000));
            QCOMPARE(escritor.exitStatus(), QProcess::CrashExit);

            const QString integridade = verificarIntegridade(arquivo);
            QVERIFY2(integridade == QLatin1String("ok"), qPrintable(integridade));

            Listas agora;
            {
                ArmazenamentoChaveValor store(arquivo);
                const auto carteira = lumetra::decodificarCarteira(
                    store.lerTexto(CarteiraStorage::chaveCarteira).value_or(QString()));
                const auto historico = lumetra::decodificarHistorico(
                    store.lerTexto(CarteiraStorage::chaveHistorico).value_or(QString()));
                const auto favoritos = store.contem(CarteiraStorage::chaveFavoritos)
                                           ? store.lerLista(CarteiraStorage::chaveFavoritos)
                                           : QStringList();
                QVERIFY2(
                    carteira && historico && favoritos,
                    qPrintable(QStringLiteral("queda %1: uma lista não pôde ser lida").arg(i)));
                // Nothing was ever unreadable, so nothing was set aside either.
                QCOMPARE(store.chavesComPrefixo(QStringLiteral("lumetra_")).size(),
                         int(!carteira->isEmpty()) + int(!historico->isEmpty()) +
                             int(!favoritos->isEmpty()));
                for (const auto& a : *carteira) agora.carteira.insert(a.ticker());
                for (const auto& o : *historico) agora.historico.insert(o.ticker());
                for (const QString& f : *favoritos) agora.favoritos.insert(f);
                QCOMPARE(agora.carteira.size(), carteira->size());
            }

            for (const auto& [antes, depois, nome] :
                 {std::tuple{&vistas.carteira, &agora.carteira, "posição"},
                  std::tuple{&vistas.historico, &agora.historico, "operação"},
                  std::tuple{&vistas.favoritos, &agora.favoritos, "favorito"}}) {
                const QSet<QString> perdidos = *antes - *depois;
                QVERIFY2(perdidos.isEmpty(),
                         qPrintable(QStringLiteral("queda %1: %2 perdido(a): %3")
                                        .arg(i)
                                        .arg(QLatin1String(nome))
                                        .arg(QStringList(perdidos.values()).join(u' '))));
            }
            if (agora.carteira.size() > vistas.carteira.size()) ++quedasComEscrita;
            vistas = agora;
        }
        qInfo("%lld posições, %lld operações, %lld favoritos; %d das %d quedas depois de gravar",
              qsizetype(vistas.carteira.size()), qsizetype(vistas.historico.size()),
              qsizetype(vistas.favoritos.size()), quedasComEscrita, kQuedas);
        // The kills must have fallen among the writes, not only before the first one.
        QVERIFY(quedasComEscrita >= kQuedas / 2);
    }
};

QTEST_GUILESS_MAIN(TesteQuedaAbrupta)
#include "teste_queda_abrupta.moc"
