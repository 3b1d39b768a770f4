// The small injectable services: link opener rules, the desktop's clipboard, the clock.

#include <QtTest>

#include "platform/relogio.h"
#include "shell/servicos_sistema.h"

// podeAbrir runs once for each row of podeAbrir_data, with a link opener built anew each time. The
// clipboard and clock tests also build their service locally, so the tests share no member state.
class TesteServicosSistema : public QObject {
    Q_OBJECT

  private slots:
    void podeAbrir_data();
    void podeAbrir();
    void areaTransferencia();
    void relogio();
};

void TesteServicosSistema::podeAbrir_data() {
    QTest::addColumn<QString>("url");
    QTest::addColumn<bool>("esperado");

    QTest::newRow("https") << "https://wa.me/?text=Ol%C3%A1" << true;
    QTest::newRow("http") << "http://127.0.0.1:8080/#app" << true;
    QTest::newRow("maiúsculas") << "HTTPS://LUMETRAINVEST.COM.BR" << true;
    QTest::newRow("arquivo") << "file:///etc/passwd" << false;
    QTest::newRow("javascript") << "javascript:alert(1)" << false;
    // An accepted scheme is not enough: this URL parses as https but has an empty host.
    QTest::newRow("sem host") << "https://" << false;
    QTest::newRow("vazio") << "" << false;
}

void TesteServicosSistema::podeAbrir() {
    QFETCH(QString, url);
    QFETCH(bool, esperado);
    lumetra::AbridorLinksSistema links;
    QCOMPARE(links.podeAbrir(QUrl(url)), esperado);
    // A link that may not be opened is not handed to the system.
    if (!esperado) QVERIFY(!links.abrir(QUrl(url)));
}

void TesteServicosSistema::areaTransferencia() {
    lumetra::AreaTransferenciaSistema area;
    // The line break and the emoji, which Latin-1 cannot hold, must come back unchanged.
    const QString texto = QStringLiteral("*Minha carteira*\nPETR4 R$ 38.12 \u2705");
    area.definirTexto(texto);
    QCOMPARE(area.texto(), texto);
}

void TesteServicosSistema::relogio() {
    const lumetra::Relogio relogio;
    const QDateTime agora = relogio.agoraUtc();
    QCOMPARE(agora.timeSpec(), Qt::UTC);
    // The two clocks are read one after the other, so a difference of up to 2 whole seconds either
    // way passes and 3 fails.
    QVERIFY(qAbs(agora.secsTo(QDateTime::currentDateTimeUtc())) <= 2);
    QCOMPARE(relogio.hojeLocal(), QDate::currentDate());
}

QTEST_MAIN(TesteServicosSistema)
#include "teste_servicos_sistema.moc"
