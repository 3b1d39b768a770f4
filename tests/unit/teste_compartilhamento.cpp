// Sharing through WhatsApp: the exact share link, the clipboard always set, and what counts as
// opened.

#include <QtTest>
#include <memory>

#include "platform/compartilhamento.h"
#include "platform/plataforma.h"

using namespace lumetra;

namespace {

// Records the links it is asked about; answers as told.
class AbridorGravador : public AbridorLinks {
  public:
    bool aceita = true;
    bool abre = true;
    // Mutable because podeAbrir is const and still has to record the address it was asked about.
    mutable QList<QUrl> consultados;
    QList<QUrl> abertos;

    bool podeAbrir(const QUrl& url) const override {
        consultados << url;
        return aceita;
    }
    bool abrir(const QUrl& url) override {
        abertos << url;
        return abre;
    }
};

// encodeURIComponent, written independently of the application's encoder.
QByteArray codificado(const QString& texto) {
    // The argument lists characters to leave as they are, besides letters, digits, hyphen, dot and
    // underscore. So "*a* & b" becomes "*a*%20%26%20b", with %20 and not a plus sign for a space.
    return texto.toUtf8().toPercentEncoding("!~*'()");
}

}  // namespace

class TesteCompartilhamento : public QObject {
    Q_OBJECT

  private slots:
    // Qt Test also runs this after each data row, so the recorder installed by compartilhar does
    // not stay in the global platform.
    void cleanup() { trocarPlataforma(Plataforma{}); }

    void linkExato() {
        const QString texto = QStringLiteral("💎 *Lumetra — Análise*\n\nR$ 12.34 (Ref) & 100% ok?#");
        const QUrl link = linkCompartilhamentoWhatsApp(QStringLiteral("https://wa.me"), texto);
        // Compares encoded bytes, so a raw "&" or "#" from the text, which would end the parameter
        // or start the fragment, shows up here.
        QCOMPARE(link.toEncoded(), "https://wa.me?text=" + codificado(texto));
        QVERIFY(link.isValid());
        QCOMPARE(link.query(QUrl::FullyDecoded), QStringLiteral("text=") + texto);
    }

    void compartilhar_data() {
        QTest::addColumn<bool>("aceita");
        QTest::addColumn<bool>("abre");
        QTest::addColumn<bool>("aberto");
        QTest::addColumn<int>("tentativas");
        QTest::newRow("abre") << true << true << true << 1;
        QTest::newRow("não pode abrir") << false << true << false << 0;
        QTest::newRow("aceita mas falha ao abrir") << true << false << false << 1;
    }

    void compartilhar() {
        QFETCH(bool, aceita);
        QFETCH(bool, abre);
        QFETCH(bool, aberto);
        QFETCH(int, tentativas);
        auto abridor = std::make_shared<AbridorGravador>();
        abridor->aceita = aceita;
        abridor->abre = abre;
        Plataforma p;
        p.config.whatsappUrl = QStringLiteral("http://127.0.0.1:9");
        p.links = abridor;
        // Must come before the share call, which takes only the text and so has to find the
        // address and the opener in the installed platform.
        trocarPlataforma(p);

        const QString texto = QStringLiteral("Resumo: *AAPL*\nU$ 1.00");
        QCOMPARE(compartilharNoWhatsApp(texto), aberto);
        // Holds in all three rows: the text must reach the clipboard even when the link is refused
        // or fails to open.
        QCOMPARE(plataforma().areaTransferencia->texto(), texto);
        const QByteArray esperado = "http://127.0.0.1:9?text=" + codificado(texto);
        QCOMPARE(abridor->consultados.size(), 1);
        QCOMPARE(abridor->consultados.first().toEncoded(), esperado);
        QCOMPARE(abridor->abertos.size(), tentativas);
        // Guarded because first() must not be called on the empty list a refused link leaves.
        if (tentativas) QCOMPARE(abridor->abertos.first().toEncoded(), esperado);
    }
};

QTEST_GUILESS_MAIN(TesteCompartilhamento)
#include "teste_compartilhamento.moc"
