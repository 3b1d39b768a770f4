// When the timed price refresh is due: the sessions of B3 (São Paulo time) and NASDAQ (New York
// time), weekends, New York's daylight-saving changes and the back-off after refusals.

#include <QtTest>

#include "portfolio/agenda_cotacoes.h"

using namespace lumetra;

namespace {

// The trailing Z in the text makes the result a UTC time. Text that does not parse, an empty
// string included, gives an invalid QDateTime rather than an error.
QDateTime utc(const char* iso) {
    return QDateTime::fromString(QString::fromLatin1(iso), Qt::ISODate);
}

}  // namespace

// Qt Test pairs each slot ending in _data with the slot of the same name and runs that one once
// per row. Column names and types must match the QFETCH calls.
class TesteAgendaCotacoes : public QObject {
    Q_OBJECT

  private slots:
    // Runs before the other slots. If the system lacks either time zone, the run stops here
    // instead of failing row by row with misleading times.
    void initTestCase() {
        QVERIFY(QTimeZone("America/Sao_Paulo").isValid());
        QVERIFY(QTimeZone("America/New_York").isValid());
    }

    // 2026-12-16 is a Wednesday. São Paulo is UTC-3 all year; New York is UTC-5 in winter and
    // UTC-4 from 2027-03-14 (and until 2026-11-01).
    void pregaoAberto_data() {
        QTest::addColumn<QString>("ticker");
        QTest::addColumn<QString>("agora");
        QTest::addColumn<bool>("aberto");
        QTest::newRow("B3 09:59") << "PETR4.SA"
                                  << "2026-12-16T12:59:00Z" << false;
        // The session is half-open: 13:00 UTC is 10:00 in São Paulo and already counts as open,
        // while 21:00 UTC, 18:00 there, counts as closed.
        QTest::newRow("B3 10:00") << "PETR4.SA"
                                  << "2026-12-16T13:00:00Z" << true;
        QTest::newRow("B3 17:59") << "PETR4.SA"
                                  << "2026-12-16T20:59:00Z" << true;
        QTest::newRow("B3 18:00") << "PETR4.SA"
                                  << "2026-12-16T21:00:00Z" << false;
        // Noon is well within trading hours, so only the weekday can make this false.
        QTest::newRow("B3 sábado ao meio-dia") << "PETR4.SA"
                                               << "2026-12-19T15:00:00Z" << false;
        QTest::newRow("NASDAQ 09:29 EST") << "AAPL"
                                          << "2026-12-16T14:29:00Z" << false;
        QTest::newRow("NASDAQ 09:30 EST") << "AAPL"
                                          << "2026-12-16T14:30:00Z" << true;
        QTest::newRow("NASDAQ 15:59 EST") << "AAPL"
                                          << "2026-12-16T20:59:00Z" << true;
        QTest::newRow("NASDAQ 16:00 EST") << "AAPL"
                                          << "2026-12-16T21:00:00Z" << false;
        // 13:30 UTC is 09:30 at UTC-4. With the winter offset it would be 08:30 and closed, so a
        // fixed offset fails this row.
        QTest::newRow("NASDAQ 09:30 EDT") << "AAPL"
                                          << "2027-03-15T13:30:00Z" << true;
        QTest::newRow("NASDAQ 16:00 EDT") << "AAPL"
                                          << "2027-03-15T20:00:00Z" << false;
        QTest::newRow("NASDAQ domingo") << "AAPL"
                                        << "2027-03-14T15:00:00Z" << false;
        // The session is the exchange's day, not the UTC day: 23:00 UTC on Friday is still
        // Friday in São Paulo and closed; 01:00 UTC on Saturday is Friday evening there.
        QTest::newRow("B3 sexta à noite, sábado UTC") << "VALE3.SA"
                                                      << "2026-12-19T01:00:00Z" << false;
        // 14:00 UTC is 11:00 in São Paulo, when B3 is open, but 09:00 in New York. False therefore
        // shows that the suffix is matched by case and the ticker follows the NASDAQ session.
        QTest::newRow("ticker .sa minúsculo é EUA") << "abc.sa"
                                                    << "2026-12-16T14:00:00Z" << false;
    }

    // The lumetra:: prefix is required: inside the class, the slot's own name hides the free
    // function.
    void pregaoAberto() {
        QFETCH(QString, ticker);
        QFETCH(QString, agora);
        QFETCH(bool, aberto);
        QCOMPARE(lumetra::pregaoAberto(pregaoDo(ticker), utc(agora.toLatin1())), aberto);
    }

    // "ultima" is when the agenda starts and when refusals are recorded; "agora" is when the next
    // refresh is asked for. They differ only in the late-clock row.
    void proximaAtualizacao_data() {
        QTest::addColumn<QStringList>("tickers");
        QTest::addColumn<QString>("ultima");
        QTest::addColumn<int>("recusas");
        QTest::addColumn<QString>("agora");
        QTest::addColumn<QString>("esperado");  // empty: no refresh at all
        const QStringList b3{"PETR4.SA"};
        const QStringList eua{"AAPL"};
        const QStringList ambos{"PETR4.SA", "AAPL"};
        QTest::newRow("sem tickers")
            << QStringList() << "2026-12-16T17:00:00Z" << 0 << "2026-12-16T17:00:00Z"
            << "";
        QTest::newRow("B3 em pregão: 5 min")
            << b3 << "2026-12-16T17:00:00Z" << 0 << "2026-12-16T17:00:00Z"
            << "2026-12-16T17:05:00Z";
        // The refresh was due at 17:05, already past at 17:07:30, so the answer is the current
        // time.
        QTest::newRow("relógio atrasado: nunca antes de agora")
            << b3 << "2026-12-16T17:00:00Z" << 0 << "2026-12-16T17:07:30Z"
            << "2026-12-16T17:07:30Z";
        // 20:58 plus 5 minutes is 21:03 UTC, after the 21:00 close, so the refresh moves to the
        // next opening.
        QTest::newRow("B3 perto do fecho: dia seguinte")
            << b3 << "2026-12-16T20:58:00Z" << 0 << "2026-12-16T20:58:00Z"
            << "2026-12-17T13:00:00Z";
        QTest::newRow("B3 sexta: segunda")
            << b3 << "2026-12-18T20:58:00Z" << 0 << "2026-12-18T20:58:00Z"
            << "2026-12-21T13:00:00Z";
        QTest::newRow("B3 sábado: segunda")
            << b3 << "2026-12-19T15:00:00Z" << 0 << "2026-12-19T15:00:00Z"
            << "2026-12-21T13:00:00Z";
        QTest::newRow("NASDAQ antes da abertura")
            << eua << "2026-12-16T13:50:00Z" << 0 << "2026-12-16T13:50:00Z"
            << "2026-12-16T14:30:00Z";
        // 13:10 UTC is 10:10 in São Paulo and 08:10 in New York. One open exchange is enough to
        // keep the 5-minute interval.
        QTest::newRow("só B3 aberta, com EUA na carteira")
            << ambos << "2026-12-16T13:10:00Z" << 0 << "2026-12-16T13:10:00Z"
            << "2026-12-16T13:15:00Z";
        // B3 opens at 13:00 UTC and NASDAQ at 14:30 UTC, so the earlier opening wins.
        QTest::newRow("ambas fechadas: a primeira a abrir")
            << ambos << "2026-12-16T21:30:00Z" << 0 << "2026-12-16T21:30:00Z"
            << "2026-12-17T13:00:00Z";
        // New York moves to daylight time on Sunday 2027-03-14: Monday opens an hour earlier
        // in UTC than Friday did.
        QTest::newRow("NASDAQ sexta EST: segunda EDT")
            << eua << "2027-03-12T21:00:00Z" << 0 << "2027-03-12T21:00:00Z"
            << "2027-03-15T13:30:00Z";
        // And back to standard time on Sunday 2026-11-01.
        QTest::newRow("NASDAQ sexta EDT: segunda EST")
            << eua << "2026-10-30T20:00:00Z" << 0 << "2026-10-30T20:00:00Z"
            << "2026-11-02T14:30:00Z";
        QTest::newRow("uma recusa: 10 min")
            << b3 << "2026-12-16T17:00:00Z" << 1 << "2026-12-16T17:00:00Z"
            << "2026-12-16T17:10:00Z";
        QTest::newRow("três recusas: 40 min")
            << b3 << "2026-12-16T17:00:00Z" << 3 << "2026-12-16T17:00:00Z"
            << "2026-12-16T17:40:00Z";
        // Doubling from 5 gives 10, 20, 40 and then 80, which the ceiling cuts to 60 minutes.
        QTest::newRow("cinco recusas: teto de 1 h")
            << b3 << "2026-12-16T17:00:00Z" << 5 << "2026-12-16T17:00:00Z"
            << "2026-12-16T18:00:00Z";
        // The one-hour wait ends at 21:30 UTC, past the close, so the next opening replaces it.
        QTest::newRow("espera da recusa passa do fecho")
            << b3 << "2026-12-16T20:30:00Z" << 5 << "2026-12-16T20:30:00Z"
            << "2026-12-17T13:00:00Z";
    }

    void proximaAtualizacao() {
        QFETCH(QStringList, tickers);
        QFETCH(QString, ultima);
        QFETCH(int, recusas);
        QFETCH(QString, agora);
        QFETCH(QString, esperado);
        AgendaCotacoes agenda;
        agenda.iniciar(utc(ultima.toLatin1()));
        for (int i = 0; i < recusas; ++i) agenda.registrarAtualizacao(utc(ultima.toLatin1()), true);
        const auto proxima = agenda.proximaAtualizacao(tickers, utc(agora.toLatin1()));
        if (esperado.isEmpty()) {
            QVERIFY(!proxima);
        } else {
            // QVERIFY leaves the slot on failure, so the dereference below is not reached without
            // a value.
            QVERIFY(proxima);
            QCOMPARE(proxima->toUTC(), utc(esperado.toLatin1()));
        }
    }

    void recusaDobraEAtualizacaoBemSucedidaVolta() {
        AgendaCotacoes agenda;
        const QDateTime t = utc("2026-12-16T17:00:00Z");
        QList<int> minutos;
        for (int i = 0; i < 5; ++i) {
            agenda.registrarAtualizacao(t, true);
            minutos << int(agenda.intervalo().count());
        }
        // The extra parentheses keep the preprocessor from splitting the braced list at its
        // commas.
        QCOMPARE(minutos, (QList<int>{10, 20, 40, 60, 60}));
        // One success returns straight to 5 minutes instead of halving step by step.
        agenda.registrarAtualizacao(t, false);
        QCOMPARE(agenda.intervalo().count(), 5);
    }

    void tickersEmPregao() {
        // 13:15 UTC in December: 10:15 in São Paulo, 08:15 in New York.
        QCOMPARE(lumetra::tickersEmPregao({"AAPL", "PETR4.SA", "NVDA", "VALE3.SA"},
                                          utc("2026-12-16T13:15:00Z")),
                 (QStringList{"PETR4.SA", "VALE3.SA"}));
    }
};

QTEST_GUILESS_MAIN(TesteAgendaCotacoes)
#include "teste_agenda_cotacoes.moc"
