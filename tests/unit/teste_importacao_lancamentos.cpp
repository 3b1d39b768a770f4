// Rows of a ledger file into the journal: where each lands (positions, closed trades, events),
// what is skipped as already there, and a file refused whole.
#include <QtTest>

#include "portfolio/csv_lancamentos.h"
#include "portfolio/exportacao_csv.h"
#include "portfolio/importacao_lancamentos.h"
#include "portfolio/razao.h"

using namespace lumetra;
namespace csv = lumetra::csv;

namespace {

QString u(const char* utf8) {
    return QString::fromUtf8(utf8);
}

const QDate kHoje(2026, 6, 30);

// The rows of a file written after the header.
QList<Lancamento> ler(const char* linhas) {
    const QByteArray arquivo =
        "data;ticker;tipo;quantidade;preco;custos;imposto_retido;corretora;fator;observacao\n" +
        QByteArray(linhas);
    const csv::LeituraLancamentos lida = csv::lerLancamentos(arquivo, kHoje);
    if (!lida.ok()) qWarning() << lida.mensagens();
    return lida.lancamentos;
}

// A journal written before the ledger with one card, as the store gives it: made whole.
Diario completo(const AtivoCarteira& card) {
    Diario d;
    d.carteira = {card};
    razao::completar(d);
    return d;
}

// The ledger as the file would write it: the trades without their identities.
QString semIdentidades(const QList<Lancamento>& linhas) {
    return csv::tabelaLancamentos(linhas);
}

}  // namespace

class TesteImportacaoLancamentos : public QObject {
    Q_OBJECT

  private slots:
    // Two buys, a partial sale, the rest sold, a later buy: one closed position with two closed
    // trades at the average cost, and a new position for the later buy with its plan.
    void posicoesEOperacoes() {
        Diario d;
        const QList<Lancamento> linhas =
            ler("02/03/2026;PETR4;COMPRA;100;10;;;;;\n"
                "03/03/2026;PETR4;COMPRA;100;12;2;;;;\n"
                "04/03/2026;PETR4;VENDA;50;13;1;;;;\n"
                "05/03/2026;PETR4;VENDA;150;9;;;;;\n"
                "06/03/2026;PETR4;COMPRA;10;20;;;;;\n");
        QCOMPARE(linhas.size(), 5);
        const importacao::Resultado r = importacao::importar(d, linhas, kHoje);
        QVERIFY2(r.aceito(), qPrintable(r.problemas.join(u("\n"))));
        QCOMPARE(r.adicionados, 5);
        QCOMPARE(r.repetidos, 0);

        QCOMPARE(d.carteira.size(), 1);
        const AtivoCarteira& nova = d.carteira.first();
        QCOMPARE(nova.ticker(), u("PETR4.SA"));
        QCOMPARE(nova.quantidade(), 10.0);
        QCOMPARE(nova.precoEntrada(), 20.0);
        QCOMPARE(nova.stopLoss(), 19.0);
        QCOMPARE(nova.alvo(), 22.0);

        // Newest first; the average is (1000 + 1202) / 200 = 11.01.
        QCOMPARE(d.historico.size(), 2);
        const OperacaoHistorico& tudo = d.historico.at(0);
        const OperacaoHistorico& parte = d.historico.at(1);
        QCOMPARE(parte.quantidade(), 50.0);
        QCOMPARE(parte.precoEntrada(), 11.01);
        QCOMPARE(parte.precoSaida(), 13.0);
        QCOMPARE(parte.dataEncerramento(), u("04/03/2026"));
        QCOMPARE(parte.motivo(), u("MANUAL"));
        QCOMPARE(parte.disciplina(), u("Segui o plano"));
        QCOMPARE(*parte.resultado(), Montante::deCentavos(50 * 1300 - 100 - 50 * 1101));
        QCOMPARE(tudo.quantidade(), 150.0);
        QCOMPARE(*tudo.resultado(), Montante::deCentavos(150 * 900 - 150 * 1101));
        QVERIFY(tudo.posicao() == parte.posicao() && tudo.posicao() != nova.id());

        // The ledger holds the rows in the file's order, each under its position.
        QCOMPARE(d.lancamentos.size(), 5);
        for (qsizetype i = 0; i < 5; ++i) QVERIFY(d.lancamentos.at(i).mesmoNegocio(linhas.at(i)));
        QCOMPARE(d.lancamentos.at(4).posicao, nova.id());
        QCOMPARE(d.lancamentos.at(3).id, tudo.lancamento());
    }

    // Rows apply by date, not by their place in the file; a day trade may start with the sale;
    // events belong to the ticker and apply before the fills of their day.
    void ordemDeAplicacao() {
        Diario d;
        const QList<Lancamento> linhas =
            ler("10/03/2026;VALE3;VENDA;100;61;;;;;\n"
                "10/03/2026;VALE3;COMPRA;100;60;;;;;\n"
                "10/03/2026;ITUB4;DESDOBRAMENTO;;;;;;2:1;\n"
                "10/03/2026;ITUB4;VENDA;100;30;;;;;\n"
                "09/03/2026;ITUB4;COMPRA;100;50;;;;;\n");
        const importacao::Resultado r = importacao::importar(d, linhas, kHoje);
        QVERIFY2(r.aceito(), qPrintable(r.problemas.join(u("\n"))));
        // VALE3 was sold and bought back on one day: nothing left, no position.
        QCOMPARE(d.carteira.size(), 1);
        // ITUB4: 100 at 50 become 200 at 25, 100 sold: 100 left at 25, a gain of 500.
        const auto itub =
            std::find_if(d.carteira.cbegin(), d.carteira.cend(),
                         [](const AtivoCarteira& a) { return a.ticker() == u("ITUB4.SA"); });
        QVERIFY(itub != d.carteira.cend());
        QCOMPARE(itub->quantidade(), 100.0);
        QCOMPARE(itub->precoEntrada(), 25.0);
        QCOMPARE(d.lancamentos.at(2).posicao, 0);
        // VALE3's day trade gains 100.
        QCOMPARE(d.historico.size(), 2);
        for (const OperacaoHistorico& o : d.historico) {
            if (o.ticker() == u("VALE3.SA"))
                QCOMPARE(*o.resultado(), Montante::deCentavos(10000));
            else
                QCOMPARE(*o.resultado(), Montante::deCentavos(500 * 100));
        }
    }

    // A row identical to a journal line is skipped, each line standing for one row: two equal
    // rows in the file are two trades.
    void repetidosPorOcorrencia() {
        Diario d;
        QVERIFY(
            importacao::importar(d, ler("02/03/2026;PETR4;COMPRA;100;10;;;;;\n"), kHoje).aceito());
        const QList<Lancamento> linhas =
            ler("02/03/2026;PETR4;COMPRA;100;10;;;;;\n"
                "02/03/2026;PETR4;COMPRA;100;10;;;;;\n"
                "02/03/2026;PETR4;COMPRA;100;10;0;;;;\n");
        const importacao::Resultado r = importacao::importar(d, linhas, kHoje);
        QVERIFY(r.aceito());
        QCOMPARE(r.repetidos, 1);
        QCOMPARE(r.adicionados, 2);
        QCOMPARE(importacao::mensagemImportado(r),
                 u("2 lançamentos importados, 1 já estava no diário."));
        QCOMPARE(d.carteira.size(), 1);
        QCOMPARE(d.carteira.first().quantidade(), 300.0);

        // The same file again: all there, nothing added, and that is done.
        const Diario antes = d;
        const importacao::Resultado de_novo = importacao::importar(d, linhas, kHoje);
        QVERIFY(de_novo.aceito());
        QCOMPARE(de_novo.adicionados, 0);
        QCOMPARE(de_novo.repetidos, 3);
        QCOMPARE(d, antes);
    }

    // A journal written before the ledger: its card is one buy of unknown date at its figures,
    // and the file the export made of it brings nothing new.
    void diarioAntigo() {
        Diario d = completo(AtivoCarteira(u("PETR4.SA"), 36.92, 100, 35, 40));
        const QList<Lancamento> linhas =
            ler(";PETR4.SA;COMPRA;100;36,92;0;;;;\n"
                "05/03/2026;PETR4.SA;VENDA;100;40;;;;;\n");
        const importacao::Resultado r = importacao::importar(d, linhas, kHoje);
        QVERIFY2(r.aceito(), qPrintable(r.problemas.join(u("\n"))));
        QCOMPARE(r.repetidos, 1);
        QCOMPARE(r.adicionados, 1);
        QVERIFY(d.carteira.isEmpty());
        QCOMPARE(d.historico.size(), 1);
        QCOMPARE(d.historico.first().precoEntrada(), 36.92);
    }

    // A sale of more than is held, or with nothing to sell from, refuses the file: every such
    // row by its line, and the journal stays as it was.
    void recusas_data() {
        QTest::addColumn<QByteArray>("linhas");
        QTest::addColumn<QStringList>("problemas");
        QTest::newRow("more than is held")
            << QByteArray(
                   "02/03/2026;PETR4;COMPRA;100;10;;;;;\n"
                   "03/03/2026;PETR4;VENDA;150;10;;;;;\n")
            << QStringList{u("linha 3: venda de 150 PETR4.SA em 03/03/2026: só há 100 em "
                             "carteira")};
        QTest::newRow("nothing to sell from")
            << QByteArray(
                   "02/03/2026;PETR4;COMPRA;100;10;;;;;\n"
                   "03/03/2026;VALE3;VENDA;10;60;;;;;\n")
            << QStringList{u("linha 3: não há posição aberta de VALE3.SA para esta venda")};
        QTest::newRow("sold before it was bought")
            << QByteArray(
                   "03/03/2026;PETR4;COMPRA;100;10;;;;;\n"
                   "02/03/2026;PETR4;VENDA;100;10;;;;;\n")
            << QStringList{u("linha 3: não há posição aberta de PETR4.SA para esta venda")};
        QTest::newRow("every bad row")
            << QByteArray(
                   "02/03/2026;PETR4;COMPRA;100;10;;;;;\n"
                   "03/03/2026;PETR4;VENDA;150;10;;;;;\n"
                   "03/03/2026;ITSA4;VENDA;6;10;;;;;\n")
            << QStringList{u("linha 3: venda de 150 PETR4.SA em 03/03/2026: só há 100 em "
                             "carteira"),
                           u("linha 4: venda de 6 ITSA4.SA em 03/03/2026: só há 5 em carteira")};
    }
    void recusas() {
        QFETCH(QByteArray, linhas);
        QFETCH(QStringList, problemas);
        Diario d = completo(AtivoCarteira(u("ITSA4.SA"), 10, 5, 9, 11));
        const Diario antes = d;
        const QList<Lancamento> lidas = ler(linhas.constData());
        QVERIFY(lidas.size() >= 2);
        const importacao::Resultado r = importacao::importar(d, lidas, kHoje);
        QVERIFY(!r.aceito());
        QCOMPARE(r.problemas, problemas);
        QCOMPARE(r.adicionados, 0);
        QCOMPARE(d, antes);
    }

    // Export, then import into an empty journal: the same ledger, the same open positions.
    void exportarEImportar() {
        Diario original;
        QVERIFY(importacao::importar(original,
                                     ler(";AAPL;COMPRA;0,5;190;;;;;\n"
                                         "02/03/2026;PETR4;COMPRA;100;10;4,9;;XP;;primeira\n"
                                         "03/03/2026;PETR4;DESDOBRAMENTO;;;;;;2:1;\n"
                                         "04/03/2026;PETR4;VENDA;50;6;1;0,01;XP;;\n"
                                         "05/03/2026;ITSA4;COMPRA;10;9;;;;;\n"
                                         "06/03/2026;ITSA4;BONIFICACAO;1;7,5;;;;;\n"),
                                     kHoje)
                    .aceito());
        const QString tabela = csv::tabelaLancamentos(original.lancamentos);
        const csv::LeituraLancamentos lida = csv::lerLancamentos(csv::bytesArquivo(tabela), kHoje);
        QVERIFY(lida.ok());
        Diario copia;
        const importacao::Resultado r =
            importacao::importar(copia, lida.lancamentos, kHoje, lida.linhas);
        QVERIFY(r.aceito());
        QCOMPARE(r.adicionados, original.lancamentos.size());
        QCOMPARE(semIdentidades(copia.lancamentos), tabela);
        QCOMPARE(copia.lancamentos, original.lancamentos);
        QCOMPARE(copia.carteira, original.carteira);
        QCOMPARE(copia.historico, original.historico);
    }

    void mensagemRecusa() {
        const QStringList problemas{u("linha 2: a"), u("linha 3: b"), u("linha 4: c")};
        QCOMPARE(importacao::mensagemRecusa(problemas),
                 u("Nada foi importado: o arquivo tem 3 problemas.\nlinha 2: a\nlinha 3: b\n"
                   "linha 4: c"));
        QCOMPARE(importacao::mensagemRecusa(problemas, 2),
                 u("Nada foi importado: o arquivo tem 3 problemas.\nlinha 2: a\nlinha 3: b\n"
                   "e mais 1 problema"));
    }
};

QTEST_GUILESS_MAIN(TesteImportacaoLancamentos)
#include "teste_importacao_lancamentos.moc"
