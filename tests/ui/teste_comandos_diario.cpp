// The program's journal options, run as a script would: the real program on a store file in a
// temporary folder, no window.
#include <qcoro/qcorotask.h>

#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include "platform/armazenamento.h"
#include "platform/plataforma.h"
#include "portfolio/backup_diario.h"
#include "portfolio/carteira_storage.h"

using namespace lumetra;

namespace {

QString u(const char* utf8) {
    return QString::fromUtf8(utf8);
}

struct Saida {
    int codigo = -1;
    QString saida;
    QString erro;
};

}  // namespace

class TesteComandosDiario : public QObject {
    Q_OBJECT

    QTemporaryDir _pasta;

    Saida rodar(const QStringList& argumentos) {
        QProcess p;
        QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
        ambiente.insert(u("LUMETRA_DADOS_DIR"), _pasta.filePath(u("dados")));
        // No display: the options must not need one.
        ambiente.remove(u("DISPLAY"));
        ambiente.remove(u("QT_QPA_PLATFORM"));
        p.setProcessEnvironment(ambiente);
        p.start(QStringLiteral(LUMETRA_APP_BIN), argumentos);
        if (!p.waitForFinished(60000)) return {};
        return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()).trimmed(),
                QString::fromUtf8(p.readAllStandardError()).trimmed()};
    }

    // The journal as stored, read through a connection of this process.
    QStringList brutos() {
        ArmazenamentoChaveValor a(_pasta.filePath(u("dados/lumetra.sqlite")));
        return {a.lerTexto(CarteiraStorage::chaveCarteira).value_or(QString()),
                a.lerTexto(CarteiraStorage::chaveHistorico).value_or(QString()),
                a.lerLista(CarteiraStorage::chaveFavoritos).value_or(QStringList{}).join(u("|"))};
    }

  private slots:
    void initTestCase() {
        QVERIFY(_pasta.isValid());
        plataforma().armazenamento = std::make_shared<ArmazenamentoChaveValor>(
            _pasta.filePath(u("dados/lumetra.sqlite")));
        QVERIFY(QCoro::waitFor(CarteiraStorage::substituirDiario(
            Diario{{AtivoCarteira(u("PETR4.SA"), 40, 100, 38, 44)},
                   {OperacaoHistorico(u("AAPL"), 10, 12, 3, u("ALVO"), u("Segui o plano"),
                                      u("07/03/2026"))},
                   {u("AAPL")}})));
        plataforma().armazenamento.reset();
    }

    void backupEntaoRestauracao() {
        const QStringList antes = brutos();
        const QString arquivo = _pasta.filePath(u("copia.json"));
        const Saida b = rodar({u("--backup"), arquivo});
        QCOMPARE(b.codigo, 0);
        QCOMPARE(b.saida, u("Backup salvo: 1 posição e 1 operação em %1.").arg(arquivo));
        QVERIFY(backup::lerArquivo(arquivo).diario);

        {
            ArmazenamentoChaveValor a(_pasta.filePath(u("dados/lumetra.sqlite")));
            QVERIFY(a.gravarTexto(CarteiraStorage::chaveCarteira, u("[]")));
        }
        const Saida r = rodar({u("--restaurar"), arquivo});
        QCOMPARE(r.codigo, 0);
        QCOMPARE(r.saida, u("Backup restaurado: 1 posição e 1 operação. O diário anterior foi "
                            "guardado à parte."));
        QCOMPARE(brutos(), antes);
    }

    void falhas_data() {
        QTest::addColumn<QStringList>("argumentos");
        QTest::addColumn<QString>("erro");
        const QString ruim = _pasta.filePath(u("ruim.json"));
        QFile f(ruim);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(R"({"formato":"lumetra-diario","versao":2,"data":"2030-01-01T00:00:00Z",)"
                R"("carteira":[],"historico":[],"favoritos":[]})");
        f.close();
        QTest::newRow("versão mais nova") << QStringList{u("--restaurar"), ruim}
                                          << u("versão mais nova do Lumetra Invest");
        QTest::newRow("arquivo inexistente")
            << QStringList{u("--restaurar"), _pasta.filePath(u("nada.json"))}
            << u("Não foi possível abrir");
        QTest::newRow("pasta inexistente")
            << QStringList{u("--exportar-csv"), _pasta.filePath(u("nada"))} << u("não existe");
        QTest::newRow("sem caminho") << QStringList{u("--backup")} << u("Uso: --backup <caminho>");
        QTest::newRow("duas opções")
            << QStringList{u("--backup"), u("a.json"), u("--restaurar"), u("a.json")}
            << u("uma opção do diário por vez");
    }
    void falhas() {
        QFETCH(QStringList, argumentos);
        QFETCH(QString, erro);
        const QStringList antes = brutos();
        const Saida s = rodar(argumentos);
        QCOMPARE(s.codigo, 1);
        QVERIFY2(s.erro.contains(erro), qPrintable(s.erro));
        QCOMPARE(s.saida, QString());
        QCOMPARE(brutos(), antes);
    }

    void exportacao() {
        const Saida s = rodar({u("--exportar-csv"), _pasta.path()});
        QCOMPARE(s.codigo, 0);
        QVERIFY2(s.saida.startsWith(u("Exportação concluída: 1 posição e 1 operação em ")),
                 qPrintable(s.saida));
        QCOMPARE(QDir(_pasta.path()).entryList({u("lumetra_*.csv")}, QDir::Files).size(), 2);
    }
};

QTEST_GUILESS_MAIN(TesteComandosDiario)
#include "teste_comandos_diario.moc"
