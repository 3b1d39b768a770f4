// Every fuzz target, built with the normal compiler, on every kept input: the seeds and the
// findings that were fixed. A crash, a sanitizer report or a broken rule of a target fails here
// without clang or libFuzzer.
#include <QDir>
#include <QFile>
#include <QtTest>
#include <map>

#include "alvo.h"

namespace lumetra::fuzz {

namespace {
std::map<QString, Entrada>& registro() {
    static std::map<QString, Entrada> alvos;
    return alvos;
}
}  // namespace

bool registrar(const char* nome, Entrada entrada) {
    registro()[QString::fromLatin1(nome)] = entrada;
    return true;
}

}  // namespace lumetra::fuzz

namespace {

const QString kPastaFuzz = QStringLiteral(LUMETRA_FUZZ_DIR);
const QStringList kPastasEntradas = {QStringLiteral("sementes"), QStringLiteral("regressao")};

QStringList alvosDeclarados() {
    return QString::fromLatin1(LUMETRA_ALVOS_FUZZ).split(u',', Qt::SkipEmptyParts);
}

}  // namespace

class TesteReplayFuzz : public QObject {
    Q_OBJECT

  private slots:
    // Each declared target is built in and has seeds; each folder of inputs names a target.
    void alvosEPastasConferem() {
        QStringList registrados;
        for (const auto& [nome, entrada] : lumetra::fuzz::registro()) registrados.append(nome);
        QStringList declarados = alvosDeclarados();
        declarados.sort();
        QCOMPARE(registrados, declarados);
        for (const QString& alvo : declarados) {
            QVERIFY2(!QDir(kPastaFuzz + QStringLiteral("/sementes/") + alvo)
                          .entryList(QDir::Files)
                          .isEmpty(),
                     qPrintable(alvo + QStringLiteral(" sem sementes")));
        }
        for (const QString& pasta : kPastasEntradas) {
            for (const QString& sub :
                 QDir(kPastaFuzz + u'/' + pasta).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
                QVERIFY2(declarados.contains(sub),
                         qPrintable(pasta + u'/' + sub + QStringLiteral(" não é um alvo")));
            }
        }
    }

    void entradasGuardadas_data() {
        QTest::addColumn<QString>("alvo");
        QTest::addColumn<QString>("arquivo");
        for (const QString& alvo : alvosDeclarados()) {
            for (const QString& pasta : kPastasEntradas) {
                const QDir dir(kPastaFuzz + u'/' + pasta + u'/' + alvo);
                for (const QString& nome : dir.entryList(QDir::Files, QDir::Name)) {
                    const QString rotulo = pasta + u'/' + alvo + u'/' + nome;
                    QTest::newRow(qPrintable(rotulo)) << alvo << dir.filePath(nome);
                }
            }
        }
    }

    void entradasGuardadas() {
        QFETCH(QString, alvo);
        QFETCH(QString, arquivo);
        const auto entrada = lumetra::fuzz::registro().find(alvo);
        QVERIFY(entrada != lumetra::fuzz::registro().end());
        QFile f(arquivo);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray dados = f.readAll();
        QCOMPARE(entrada->second(reinterpret_cast<const std::uint8_t*>(dados.constData()),
                                 static_cast<std::size_t>(dados.size())),
                 0);
    }
};

QTEST_GUILESS_MAIN(TesteReplayFuzz)
#include "teste_replay_fuzz.moc"
