// Crossings into a limit between two price tables, and the texts of the desktop notification.

#include <QtTest>

#include "portfolio/cruzamentos_alerta.h"

using namespace lumetra;

namespace {

using Tabela = QHash<QString, double>;

// PETR4.SA: stop 38, target 44. A second position of the same ticker: stop 30, target 50.
const AtivoCarteira kPetr(QStringLiteral("PETR4.SA"), 40, 100, 38, 44);
// Its limits are wider than those of kPetr, so a price of 45 reaches one target and not the other,
// while 29.5 is past both stops.
const AtivoCarteira kPetrLonga(QStringLiteral("PETR4.SA"), 35, 10, 30, 50);

// Keeps the order and any repeats, so comparing the lists checks how many crossings there are,
// their sequence and their wording.
QStringList textos(const QList<Cruzamento>& cruzamentos) {
    QStringList t;
    for (const Cruzamento& c : cruzamentos) t << textoCruzamento(c);
    return t;
}

}  // namespace

// Makes the table known to Qt's metatype system, which addColumn and QFETCH use to store and read
// it. It stands outside the unnamed namespace because the macro specialises a Qt template.
Q_DECLARE_METATYPE(Tabela)

class TesteCruzamentosAlerta : public QObject {
    Q_OBJECT

  private slots:
    void novosCruzamentos_data() {
        QTest::addColumn<QList<AtivoCarteira>>("carteira");
        QTest::addColumn<Tabela>("anteriores");
        QTest::addColumn<Tabela>("atuais");
        QTest::addColumn<QStringList>("esperados");
        const QString t = QStringLiteral("PETR4.SA");
        const QList<AtivoCarteira> uma{kPetr};
        QTest::newRow("primeiro preço já no alvo: fica para o pop-up")
            << uma << Tabela{} << Tabela{{t, 45}} << QStringList{};
        // 42 lies between the stop at 38 and the target at 44, and 45 is past the target, so the
        // position enters the zone.
        QTest::newRow("entra no alvo") << uma << Tabela{{t, 42}} << Tabela{{t, 45}}
                                       << QStringList{"PETR4.SA atingiu o alvo: R$ 45.00"};
        // The limit itself belongs to the zone: 43.99 is still outside and 44 is inside. The next
        // row shows the same for the stop at 38.
        QTest::newRow("alvo exato") << uma << Tabela{{t, 43.99}} << Tabela{{t, 44}}
                                    << QStringList{"PETR4.SA atingiu o alvo: R$ 44.00"};
        QTest::newRow("entra no stop") << uma << Tabela{{t, 39}} << Tabela{{t, 38}}
                                       << QStringList{"PETR4.SA acionou o stop: R$ 38.00"};
        QTest::newRow("continua no alvo: não repete")
            << uma << Tabela{{t, 45}} << Tabela{{t, 46}} << QStringList{};
        QTest::newRow("sai da zona") << uma << Tabela{{t, 45}} << Tabela{{t, 43}} << QStringList{};
        // Both prices are in an alert zone, but in different ones. The comparison must look at
        // which limit was reached, not merely at whether there is an alert.
        QTest::newRow("do alvo direto ao stop") << uma << Tabela{{t, 45}} << Tabela{{t, 37}}
                                                << QStringList{"PETR4.SA acionou o stop: R$ 37.00"};
        QTest::newRow("preço que falhou fica igual")
            << uma << Tabela{{t, 42}} << Tabela{{t, 42}} << QStringList{};
        QTest::newRow("posição encerrada não avisa")
            << QList<AtivoCarteira>{} << Tabela{{t, 42}} << Tabela{{t, 45}} << QStringList{};
        // 45 passes the target of 44 but not that of 50, so the limits are judged per position and
        // not per ticker.
        QTest::newRow("duas posições do mesmo ticker, só uma cruza")
            << QList<AtivoCarteira>{kPetr, kPetrLonga} << Tabela{{t, 42}} << Tabela{{t, 45}}
            << QStringList{"PETR4.SA atingiu o alvo: R$ 45.00"};
        // 29.5 is below the stops at 38 and 30. Two identical texts are expected: crossings of the
        // same ticker are not merged.
        QTest::newRow("duas posições do mesmo ticker cruzam juntas")
            << QList<AtivoCarteira>{kPetr, kPetrLonga} << Tabela{{t, 42}} << Tabela{{t, 29.5}}
            << QStringList{"PETR4.SA acionou o stop: R$ 29.50",
                           "PETR4.SA acionou o stop: R$ 29.50"};
        // Without the .SA ending the price is shown in U$, and 231.456 is rounded to two decimals
        // as 231.46.
        QTest::newRow("ticker dos EUA")
            << QList<AtivoCarteira>{AtivoCarteira(QStringLiteral("AAPL"), 200, 5, 190, 230)}
            << Tabela{{"AAPL", 200}} << Tabela{{"AAPL", 231.456}}
            << QStringList{"AAPL atingiu o alvo: U$ 231.46"};
    }

    void novosCruzamentos() {
        QFETCH(QList<AtivoCarteira>, carteira);
        QFETCH(Tabela, anteriores);
        QFETCH(Tabela, atuais);
        QFETCH(QStringList, esperados);
        // The lumetra:: prefix is needed because this slot has the same name and would hide the
        // function.
        QCOMPARE(textos(lumetra::novosCruzamentos(carteira, anteriores, atuais)), esperados);
    }

    // Leaving the zone and coming back is a new crossing, told again.
    void reentradaAvisaDeNovo() {
        const QString t = QStringLiteral("PETR4.SA");
        // The pairs are 42 to 45 (enters), 45 to 46 (stays), 46 to 43 (leaves) and 43 to 44.5
        // (enters again), which gives 1, 0, 0, 1. The result depends on the two tables passed in,
        // so the caller must supply the previous prices each time.
        const QList<Tabela> precos{{{t, 42}}, {{t, 45}}, {{t, 46}}, {{t, 43}}, {{t, 44.5}}};
        QList<int> avisos;
        for (int i = 1; i < precos.size(); ++i) {
            avisos << int(lumetra::novosCruzamentos({kPetr}, precos[i - 1], precos[i]).size());
        }
        QCOMPARE(avisos, (QList<int>{1, 0, 0, 1}));
    }

    void textoDaNotificacao() {
        const Cruzamento alvo{QStringLiteral("WEGE3.SA"), LimiteAtingido::Alvo, 45};
        const Cruzamento stop{QStringLiteral("PRIO3.SA"), LimiteAtingido::Stop, 46};
        const TextoNotificacao um = textoNotificacao({alvo});
        QCOMPARE(um.corpo, QStringLiteral("WEGE3.SA atingiu o alvo: R$ 45.00"));
        // With two crossings the title carries the count, and the body has one line for each, in
        // the order given.
        const TextoNotificacao dois = textoNotificacao({alvo, stop});
        QCOMPARE(dois.titulo, QStringLiteral("2 novos alertas na sua carteira"));
        QCOMPARE(dois.corpo, QStringLiteral("WEGE3.SA atingiu o alvo: R$ 45.00\n"
                                            "PRIO3.SA acionou o stop: R$ 46.00"));
        // Zero has its own wording, and one and three check the singular and plural forms.
        QCOMPARE(textoDicaBandeja(0), QStringLiteral("Lumetra Invest: nenhuma posição em alerta"));
        QCOMPARE(textoDicaBandeja(1), QStringLiteral("Lumetra Invest: 1 posição em alerta"));
        QCOMPARE(textoDicaBandeja(3), QStringLiteral("Lumetra Invest: 3 posições em alerta"));
    }
};

QTEST_GUILESS_MAIN(TesteCruzamentosAlerta)
#include "teste_cruzamentos_alerta.moc"
