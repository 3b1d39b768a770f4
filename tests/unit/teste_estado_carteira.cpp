// The journal state shared by the screens: a reload brings the three stored lists at once, and
// the alert count follows the live prices.

#include <qcoro/qcorotask.h>

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include "platform/armazenamento.h"
#include "platform/plataforma.h"
#include "portfolio/carteira_storage.h"
#include "portfolio/estado_carteira.h"

using namespace lumetra;

// Each test gets its own SQLite file, named after the running test function, so entries saved by
// one test are not there for the next.
class TesteEstadoCarteira : public QObject {
    Q_OBJECT

    QTemporaryDir _pasta;

  private slots:
    // Qt Test calls this before each test function, so the store is in place before a test saves
    // or reloads anything.
    void init() {
        plataforma().armazenamento = std::make_shared<ArmazenamentoChaveValor>(
            _pasta.filePath(QStringLiteral("%1.sqlite").arg(QTest::currentTestFunction())));
    }
    void cleanup() { plataforma().armazenamento.reset(); }

    void recarregarTrazAsTresListasDeUmaVez() {
        EstadoCarteira estado;
        QSignalSpy listas(&estado, &EstadoCarteira::listasMudaram);
        QCoro::waitFor(CarteiraStorage::adicionarCarteira(
            AtivoCarteira(QStringLiteral("PETR4.SA"), 40, 100, 38, 44)));
        QCoro::waitFor(CarteiraStorage::alternarFavorito(QStringLiteral("AAPL")));
        QVERIFY(estado.carteira().isEmpty());  // nothing read until asked

        QCoro::waitFor(estado.recarregar());
        // One signal covers the three lists, so a listener never sees a new portfolio beside old
        // favourites.
        QCOMPARE(listas.size(), 1);
        QCOMPARE(estado.carteira().size(), 1);
        QCOMPARE(estado.carteira().first().ticker(), QStringLiteral("PETR4.SA"));
        QCOMPARE(estado.favoritos(), QStringList{QStringLiteral("AAPL")});
        QVERIFY(estado.historico().isEmpty());

        // Another copy of the program closed the position meanwhile: the next reload shows it.
        QCoro::waitFor(CarteiraStorage::removerCarteira(0));
        QCoro::waitFor(estado.recarregar());
        // The spy is not cleared between reloads, so 2 means one more signal.
        QCOMPARE(listas.size(), 2);
        QVERIFY(estado.carteira().isEmpty());
    }

    void alertasSeguemAsCotacoes() {
        QCoro::waitFor(CarteiraStorage::adicionarCarteira(
            AtivoCarteira(QStringLiteral("PETR4.SA"), 40, 100, 38, 44)));
        EstadoCarteira estado;
        QCoro::waitFor(estado.recarregar());
        QSignalSpy cotacoes(&estado, &EstadoCarteira::cotacoesMudaram);
        // A loaded position raises no alert while its price is unknown.
        QCOMPARE(estado.totalAlertas(), 0);
        // 44 is exactly the target, so reaching the limit already counts.
        estado.definirCotacoes({{QStringLiteral("PETR4.SA"), 44.0}});
        QCOMPARE(cotacoes.size(), 1);
        QCOMPARE(estado.totalAlertas(), 1);
        // 41 lies between the stop at 38 and the target at 44, so the count drops back: it
        // reflects the latest prices and does not accumulate.
        estado.definirCotacoes({{QStringLiteral("PETR4.SA"), 41.0}});
        QCOMPARE(estado.totalAlertas(), 0);

        QSignalSpy carregando(&estado, &EstadoCarteira::carregandoCotacoesMudou);
        estado.definirCarregandoCotacoes(true);
        // Repeating the current value emits nothing, so true, true, false gives two signals.
        estado.definirCarregandoCotacoes(true);
        estado.definirCarregandoCotacoes(false);
        QCOMPARE(carregando.size(), 2);
    }
};

QTEST_GUILESS_MAIN(TesteEstadoCarteira)
#include "teste_estado_carteira.moc"
