// The settings of the background alerts in the store beside the journal: off by default, read
// back after a reopening of the file, off again for a value that is not ours.

#include <QTemporaryDir>
#include <QtTest>

#include "platform/armazenamento.h"
#include "platform/plataforma.h"
#include "portfolio/preferencias_storage.h"

using namespace lumetra;

class TestePreferenciasStorage : public QObject {
    Q_OBJECT

    QTemporaryDir _pasta;
    QString arquivo() const { return _pasta.filePath(QStringLiteral("lumetra.sqlite")); }
    void abrir() {
        Plataforma p;
        p.armazenamento = std::make_shared<ArmazenamentoChaveValor>(arquivo());
        trocarPlataforma(std::move(p));
    }

  private slots:
    void cleanup() { trocarPlataforma(Plataforma{}); }

    void desligadasSemLoja() {
        trocarPlataforma(Plataforma{});
        QVERIFY(!PreferenciasStorage::alertasSegundoPlano());
        QVERIFY(!PreferenciasStorage::definirAlertasSegundoPlano(true));
        QVERIFY(!PreferenciasStorage::alertasSegundoPlano());
    }

    void gravadasELidasDeNovo() {
        abrir();
        QVERIFY(!PreferenciasStorage::alertasSegundoPlano());
        QVERIFY(!PreferenciasStorage::iniciarComSistema());
        QVERIFY(PreferenciasStorage::definirAlertasSegundoPlano(true));
        QVERIFY(PreferenciasStorage::definirIniciarComSistema(true));
        QVERIFY(PreferenciasStorage::definirIniciarComSistema(false));
        abrir();  // a new run of the program
        QVERIFY(PreferenciasStorage::alertasSegundoPlano());
        QVERIFY(!PreferenciasStorage::iniciarComSistema());
        // The journal's own keys are untouched by the settings.
        QVERIFY(!plataforma().armazenamento->contem(QStringLiteral("lumetra_carteira_v1")));
    }

    void valorEstranhoLeComoDesligado() {
        abrir();
        plataforma().armazenamento->gravarLista(PreferenciasStorage::chaveAlertasSegundoPlano,
                                                {QStringLiteral("true")});
        plataforma().armazenamento->gravarTexto(PreferenciasStorage::chaveIniciarComSistema,
                                                QStringLiteral("sim"));
        QVERIFY(!PreferenciasStorage::alertasSegundoPlano());
        QVERIFY(!PreferenciasStorage::iniciarComSistema());
    }
};

QTEST_GUILESS_MAIN(TestePreferenciasStorage)
#include "teste_preferencias_storage.moc"
