// The program's journal options, run as a script would: the real program on a store file in a
// temporary folder, no window.
#include <qcoro/qcorotask.h>

#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>
#include <nlohmann/json.hpp>

#include "platform/armazenamento.h"
#include "platform/plataforma.h"
#include "portfolio/backup_diario.h"
#include "portfolio/carteira_storage.h"
#include "portfolio/csv_lancamentos.h"
#include "support/servidor_http_teste.h"

using namespace lumetra;

namespace {

// Decodes as UTF-8, the encoding that rodar() and rodarComLaco() also apply to the program's
// output, so accented expected texts compare equal to what was printed.
QString u(const char* utf8) {
    return QString::fromUtf8(utf8);
}

// The default code of -1 is what a run that outlasts its time limit returns. It is neither the 0
// of a success nor the 1 of a refusal, so both kinds of exit code check fail on it.
struct Saida {
    int codigo = -1;
    QString saida;
    QString erro;
};

}  // namespace

// Qt Test runs the slots in the order they are declared, and the ones from initTestCase to
// importacaoEBackup share the store in the "dados" folder: each relies on what the ones before
// left there. importacaoB3, impostoDoAno and impostoExterior use data folders of their own, so
// their order among themselves does not matter.
class TesteComandosDiario : public QObject {
    Q_OBJECT

    QTemporaryDir _pasta;

    // Runs the program and blocks until it ends. This process's event loop stands still meanwhile,
    // so a server living in this process could not answer; rodarComLaco() is for that case. An
    // empty `dados` means the shared store.
    Saida rodar(const QStringList& argumentos, const QString& dados = QString()) {
        QProcess p;
        QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
        ambiente.insert(u("LUMETRA_DADOS_DIR"),
                        dados.isEmpty() ? _pasta.filePath(u("dados")) : dados);
        // No display: the options must not need one.
        ambiente.remove(u("DISPLAY"));
        // A platform name inherited from the test runner, such as "offscreen", would let a program
        // that needs a window system pass here unnoticed.
        ambiente.remove(u("QT_QPA_PLATFORM"));
        p.setProcessEnvironment(ambiente);
        p.start(QStringLiteral(LUMETRA_APP_BIN), argumentos);
        // False both when 60 s pass and when the program could not be started. The default Saida
        // goes back, and the QProcess destructor kills a program that is still running.
        if (!p.waitForFinished(60000)) return {};
        // Trimming drops the final line break, so the tests compare whole outputs without it, and
        // an output of blanks counts as empty.
        return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()).trimmed(),
                QString::fromUtf8(p.readAllStandardError()).trimmed()};
    }

    // The same with this process's event loop running, so that a local server can answer the
    // program; the extra variables go to its environment.
    Saida rodarComLaco(const QStringList& argumentos, const QString& dados,
                       const QList<std::pair<QString, QString>>& variaveis) {
        QProcess p;
        QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
        ambiente.insert(u("LUMETRA_DADOS_DIR"), dados);
        for (const auto& [nome, valor] : variaveis) ambiente.insert(nome, valor);
        ambiente.remove(u("DISPLAY"));
        ambiente.remove(u("QT_QPA_PLATFORM"));
        p.setProcessEnvironment(ambiente);
        QEventLoop laco;
        // Connected before start(), so that the end of the program cannot be missed. The timer
        // below bounds the wait to the same 60 s as in rodar().
        connect(&p, &QProcess::finished, &laco, &QEventLoop::quit);
        QTimer::singleShot(60000, &laco, &QEventLoop::quit);
        p.start(QStringLiteral(LUMETRA_APP_BIN), argumentos);
        laco.exec();
        // Still running here means that the timer ended the loop, not the program: the result is
        // the same default as for a timeout in rodar().
        if (p.state() != QProcess::NotRunning) return {};
        return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()).trimmed(),
                QString::fromUtf8(p.readAllStandardError()).trimmed()};
    }

    // The journal as stored, read through a connection of this process.
    QStringList brutos() {
        // The connection lasts for this call alone, so none of it is left open when the program is
        // started next. A key that is not stored reads as an empty text, and the favourites are
        // joined into one string so that two snapshots compare as plain lists.
        ArmazenamentoChaveValor a(_pasta.filePath(u("dados/lumetra.sqlite")));
        return {a.lerTexto(CarteiraStorage::chaveCarteira).value_or(QString()),
                a.lerTexto(CarteiraStorage::chaveHistorico).value_or(QString()),
                a.lerLista(CarteiraStorage::chaveFavoritos).value_or(QStringList{}).join(u("|")),
                a.lerTexto(CarteiraStorage::chaveLancamentos).value_or(QString())};
    }

    QString escrever(const char* nome, const QByteArray& linhas) {
        const QString caminho = _pasta.filePath(u(nome));
        QFile f(caminho);
        if (!f.open(QIODevice::WriteOnly)) return {};
        f.write(
            "data;ticker;tipo;quantidade;preco;custos;imposto_retido;corretora;fator;"
            "observacao\r\n" +
            linhas);
        return caminho;
    }

  private slots:
    void initTestCase() {
        QVERIFY(_pasta.isValid());
        // CarteiraStorage works on the store set in plataforma(), so it has to be in place before
        // substituirDiario() is called.
        plataforma().armazenamento =
            std::make_shared<ArmazenamentoChaveValor>(_pasta.filePath(u("dados/lumetra.sqlite")));
        // Written before the ledger: the import and the backup work on it made whole.
        QVERIFY(QCoro::waitFor(CarteiraStorage::substituirDiario(
            Diario{.carteira = {AtivoCarteira(u("PETR4.SA"), 40, 100, 38, 44)},
                   .historico = {OperacaoHistorico(u("AAPL"), 10, 12, 3, u("ALVO"),
                                                   u("Segui o plano"), u("07/03/2026"))},
                   .favoritos = {u("AAPL")},
                   .lancamentos = {},
                   .imposto = {}})));
        // Lets go of this process's store before the program is run on the same file. The tests
        // that set it again later also reset it before the next run.
        plataforma().armazenamento.reset();
    }

    // Takes the stored texts, makes the backup, spoils the portfolio and restores: the texts must
    // come back exactly as they were, and not just as equal positions.
    void backupEntaoRestauracao() {
        const QStringList antes = brutos();
        const QString arquivo = _pasta.filePath(u("copia.json"));
        const Saida b = rodar({u("--backup"), arquivo});
        QCOMPARE(b.codigo, 0);
        QCOMPARE(b.saida, u("Backup salvo: 1 posição e 1 operação em %1.").arg(arquivo));
        // Reads the file back with the program's own reader, since the success message alone would
        // not show that the backup can be used.
        QVERIFY(backup::lerArquivo(arquivo).diario);

        {
            // Emptying the portfolio gives the restore something to do; without it the last
            // comparison would pass even if nothing were restored. The inner block closes the
            // connection before the program runs.
            ArmazenamentoChaveValor a(_pasta.filePath(u("dados/lumetra.sqlite")));
            QVERIFY(a.gravarTexto(CarteiraStorage::chaveCarteira, u("[]")));
        }
        const Saida r = rodar({u("--restaurar"), arquivo});
        QCOMPARE(r.codigo, 0);
        QCOMPARE(r.saida, u("Backup restaurado: 1 posição e 1 operação. O diário anterior foi "
                            "guardado à parte."));
        QCOMPARE(brutos(), antes);
    }

    // Runs once, before the first row of falhas(), so the files that the rows name are already
    // written when the program is started on them.
    void falhas_data() {
        QTest::addColumn<QStringList>("argumentos");
        QTest::addColumn<QString>("erro");
        const QString ruim = _pasta.filePath(u("ruim.json"));
        QFile f(ruim);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // Every list is present and the file is well formed, which leaves the version number as
        // the reason for the refusal.
        f.write(R"({"formato":"lumetra-diario","versao":3,"data":"2030-01-01T00:00:00Z",)"
                R"("carteira":[],"historico":[],"favoritos":[],"lancamentos":[]})");
        // Closing flushes the text to disk. Without it the program could find an empty file and
        // give another error, as `f` lives until the end of this function.
        f.close();
        QTest::newRow("versão mais nova")
            << QStringList{u("--restaurar"), ruim} << u("versão mais nova do Lumetra Invest");
        QTest::newRow("arquivo inexistente")
            << QStringList{u("--restaurar"), _pasta.filePath(u("nada.json"))}
            << u("Não foi possível abrir");
        QTest::newRow("pasta inexistente")
            << QStringList{u("--exportar-csv"), _pasta.filePath(u("nada"))} << u("não existe");
        QTest::newRow("sem caminho") << QStringList{u("--backup")} << u("Uso: --backup <caminho>");
        // The JSON file from above is given as a ledger. Its first line is taken as the header,
        // which is why the message quotes an opening brace.
        QTest::newRow("lançamentos: não é CSV de lançamentos")
            << QStringList{u("--importar-lancamentos"), ruim}
            << u("Nada foi importado. O arquivo não é de lançamentos: o cabeçalho é \"{");
        QTest::newRow("lançamentos: arquivo inexistente")
            << QStringList{u("--importar-lancamentos"), _pasta.filePath(u("nada.csv"))}
            << u("Não foi possível abrir");
        QTest::newRow("lançamentos: uma linha ilegível")
            << QStringList{u("--importar-lancamentos"),
                           escrever("ruins.csv",
                                    "01/03/2026;PETR4;COMPRA;10;x;;;;;\r\n"
                                    "01/03/2026;PETR4;COMPRA;10;40;;;;;\r\n"
                                    "02/03/2026;PETR4;VENDA;500;40;;;;;\r\n")}
            << u("Nada foi importado: o arquivo tem 1 problema.\n"
                 "linha 2, coluna preco: \"x\" não é um número");
        QTest::newRow("lançamentos: venda de mais do que se tem")
            << QStringList{u("--importar-lancamentos"),
                           escrever("demais.csv",
                                    "01/03/2026;PETR4;COMPRA;10;40;;;;;\r\n"
                                    "02/03/2026;PETR4;VENDA;500;40;;;;;\r\n"
                                    "02/03/2026;AAPL;VENDA;1;40;;;;;\r\n")}
            << u("Nada foi importado: o arquivo tem 2 problemas.\n"
                 "linha 3: venda de 500 PETR4.SA em 02/03/2026: só há 110 em carteira\n"
                 "linha 4: não há posição aberta de AAPL para esta venda");
        // The expected message is about the combination of options, so it must come before either
        // path is looked at.
        QTest::newRow("duas opções")
            << QStringList{u("--backup"), u("a.json"), u("--restaurar"), u("a.json")}
            << u("uma opção do diário por vez");
    }
    // Each row must end with code 1, explain itself on the error output, print nothing on the
    // standard output and leave the four stored texts as they were. The snapshot is taken anew per
    // row, so no row depends on another.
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

    // The journal was stored without a ledger, yet three entries are exported: the purchase behind
    // the open position, and the purchase and the sale of the finished operation. The files stay
    // in the folder for importacaoEBackup().
    void exportacao() {
        const Saida s = rodar({u("--exportar-csv"), _pasta.path()});
        QCOMPARE(s.codigo, 0);
        QCOMPARE(s.saida, u("Exportação concluída: 1 posição e 1 operação (3 lançamentos) em três "
                            "arquivos em %1.")
                              .arg(_pasta.path()));
        // The pattern leaves out the ledgers that escrever() put in the same folder, such as
        // ruins.csv, so it counts the exported files alone.
        QCOMPARE(QDir(_pasta.path()).entryList({u("lumetra_*.csv")}, QDir::Files).size(), 3);
    }

    // The exported ledger is all in the journal already: taken, nothing added. New rows go in,
    // and the same file a second time adds nothing; then a backup of the journal, now with its
    // ledger, restores whole.
    void importacaoEBackup() {
        // The file is found by pattern because the rest of its name is chosen by the program.
        // Exactly one must match, or first() could pick the wrong export.
        const QStringList ledger =
            QDir(_pasta.path()).entryList({u("lumetra_lancamentos_*.csv")}, QDir::Files);
        QCOMPARE(ledger.size(), 1);
        const Saida mesma = rodar({u("--importar-lancamentos"), _pasta.filePath(ledger.first())});
        QCOMPARE(mesma.codigo, 0);
        QCOMPARE(mesma.saida, u("0 lançamentos importados, 3 já estavam no diário."));

        // The rows use the decimal comma, in a cost of 1,5 and a quantity of 0,5. PETR4F must be
        // booked under PETR4.SA, which the holding of 110 shows further down.
        const QString novas = escrever("novas.csv",
                                       "01/12/2026;PETR4F;COMPRA;10;40;1,5;;;;\r\n"
                                       "02/12/2026;AAPL;COMPRA;0,5;200;;;;;\r\n");
        const Saida r = rodar({u("--importar-lancamentos"), novas});
        QCOMPARE(r.codigo, 0);
        QCOMPARE(r.saida, u("2 lançamentos importados, 0 já estavam no diário."));
        QCOMPARE(r.erro, QString());
        // Both rows must be recognised as already present; otherwise a repeated import would
        // double the holdings.
        const Saida de_novo = rodar({u("--importar-lancamentos"), novas});
        QCOMPARE(de_novo.codigo, 0);
        QCOMPARE(de_novo.saida, u("0 lançamentos importados, 2 já estavam no diário."));

        plataforma().armazenamento =
            std::make_shared<ArmazenamentoChaveValor>(_pasta.filePath(u("dados/lumetra.sqlite")));
        // Loads the journal as the application does: 3 entries from before and 2 new ones make 5.
        // The earlier AAPL purchase was sold in full, so the new 0.5 opens a second position
        // beside PETR4.SA.
        const Diario d = QCoro::waitFor(CarteiraStorage::carregarDiarioCompleto());
        plataforma().armazenamento.reset();
        QCOMPARE(d.lancamentos.size(), 5);
        QCOMPARE(d.carteira.size(), 2);
        QCOMPARE(d.carteira.at(0).ticker(), u("AAPL"));
        // The ledger row carries no target, so this one is derived from the purchase price: 200
        // plus 10 % is 220.
        QCOMPARE(d.carteira.at(0).alvo(), 220.0);
        QCOMPARE(d.carteira.at(1).ticker(), u("PETR4.SA"));
        // 100 held from the start plus the 10 bought as PETR4F.
        QCOMPARE(d.carteira.at(1).quantidade(), 110.0);

        const QStringList antes = brutos();
        const QString arquivo = _pasta.filePath(u("migrado.json"));
        QCOMPARE(rodar({u("--backup"), arquivo}).codigo, 0);
        {
            ArmazenamentoChaveValor a(_pasta.filePath(u("dados/lumetra.sqlite")));
            QVERIFY(a.gravarTexto(CarteiraStorage::chaveLancamentos, u("[]")));
        }
        // Confirms that emptying the ledger did change the stored texts, so the equality after the
        // restore means something.
        QVERIFY(brutos() != antes);
        QCOMPARE(rodar({u("--restaurar"), arquivo}).codigo, 0);
        QCOMPARE(brutos(), antes);
    }

    // B3's two extracts (workbooks written by a spreadsheet library) into a journal of their
    // own: the trades, the split worked out from the holding (155 → 232.5 = 3:2, the 0.5 sold at
    // auction for 5.25), the dividend; the option and the loan not imported. Again: nothing new.
    // A file with a bad line or of another layout: nothing written, every problem listed.
    void importacaoB3() {
        const QString dados = _pasta.filePath(u("dados-b3"));
        const QString neg = QStringLiteral(LUMETRA_FIXTURES_DIR "/b3/negociacao.xlsx");
        const QString mov = QStringLiteral(LUMETRA_FIXTURES_DIR "/b3/movimentacao.xlsx");
        // Both extracts go into one run, as the split in one can only be worked out from the
        // holding built by the trades. The data folder is new, so nothing is there before.
        const Saida r = rodar({u("--importar-b3"), neg, mov}, dados);
        QCOMPARE(r.erro, QString());
        QCOMPARE(r.codigo, 0);
        const QStringList linhas = r.saida.split(QLatin1Char('\n'));
        QCOMPARE(linhas.first(), u("7 lançamentos importados, 0 já estavam no diário."));
        QVERIFY(linhas.contains(u("ITSA4.SA (3 lançamentos):")));
        QVERIFY(linhas.contains(u("  01/03/2024 • Desdobramento 3:2 • 3 nova(s) para cada 2")));
        // The price is derived from the auction's amount: 5.25 for 0.5 share is 10.50. The missing
        // costs are stated as not informed instead of being shown as zero.
        QVERIFY(
            linhas.contains(u("  20/03/2024 • Venda • 0.5 × R$ 10.50 • custos não informados • "
                              "NU INVEST CORRETORA DE VALORES S.A.")));
        QVERIFY(
            linhas.contains(u("  20/03/2024 • Dividendo • R$ 12.34 • XP INVESTIMENTOS CCTVM S/A")));
        QVERIFY(r.saida.contains(
            u("movimentacao.xlsx: Empréstimo: movimentação não importada — 1 linha (7)")));
        QVERIFY(r.saida.contains(u("negociacao.xlsx: Opção de Compra: mercado não importado")));

        const Saida de_novo = rodar({u("--importar-b3"), neg, mov}, dados);
        QCOMPARE(de_novo.codigo, 0);
        QCOMPARE(de_novo.saida.split(QLatin1Char('\n')).first(),
                 u("0 lançamentos importados, 7 já estavam no diário."));

        plataforma().armazenamento =
            std::make_shared<ArmazenamentoChaveValor>(QDir(dados).filePath(u("lumetra.sqlite")));
        const Diario d = QCoro::waitFor(CarteiraStorage::carregarDiarioCompleto());
        // Taken as raw text before the store is let go. The two refused imports below are measured
        // against it.
        const QStringList antes = {plataforma()
                                       .armazenamento->lerTexto(CarteiraStorage::chaveLancamentos)
                                       .value_or(QString())};
        plataforma().armazenamento.reset();
        QCOMPARE(d.lancamentos.size(), 7);
        QCOMPARE(d.carteira.size(), 2);
        // For ITSA4.SA, 155 × 3 / 2 = 232.5, less the 0.5 sold at auction, leaves 232. The other
        // position must hold 195.
        for (const AtivoCarteira& a : d.carteira)
            QCOMPARE(a.quantidade(), a.ticker() == u("ITSA4.SA") ? 232.0 : 195.0);

        const Saida ruim = rodar(
            {u("--importar-b3"), QStringLiteral(LUMETRA_FIXTURES_DIR "/b3/negociacao_ruim.xlsx")},
            dados);
        QCOMPARE(ruim.codigo, 1);
        QVERIFY2(ruim.erro.startsWith(u("Nada foi importado.")), qPrintable(ruim.erro));
        QVERIFY(ruim.erro.contains(u(
            "negociacao_ruim.xlsx, linha 3, coluna Valor: Quantidade × Preço dá 600.00, não 700")));
        const Saida resumo = rodar(
            {u("--importar-b3"), QStringLiteral(LUMETRA_FIXTURES_DIR "/b3/resumo_negociacao.xlsx")},
            dados);
        QCOMPARE(resumo.codigo, 1);
        QVERIFY(resumo.erro.contains(u("é o resumo da negociação por período")));
        // Opened after the last run and compared as text, so that even a rewrite of the same
        // entries in another form would show.
        ArmazenamentoChaveValor a(QDir(dados).filePath(u("lumetra.sqlite")));
        QCOMPARE(QStringList{a.lerTexto(CarteiraStorage::chaveLancamentos).value_or(QString())},
                 antes);
    }

    // The year as JSON from a journal of its own: 2000 PETR4 bought at 10 and sold at 13 in
    // March (26000 > 20000 of sales, gain 6000, 0.00 withheld as recorded) against an opening
    // loss of 3740 set in the journal's settings: base 2260, 15 % = 339.00, due Thu 30 Apr.
    void impostoDoAno() {
        const QString dados = _pasta.filePath(u("dados-imposto"));
        const QString razao = escrever("imposto.csv",
                                       "02/03/2026;PETR4;COMPRA;2000;10;0;;;;\r\n"
                                       "20/03/2026;PETR4;VENDA;2000;13;0;0;;;\r\n");
        // The import creates this journal, so it has to come before the opening loss is written
        // into the same store below.
        QCOMPARE(rodar({u("--importar-lancamentos"), razao}, dados).codigo, 0);
        {
            // The settings are written straight into the store, as the options used here have none
            // for them. The block closes the connection before the program reads the file.
            ArmazenamentoChaveValor a(QDir(dados).filePath(u("lumetra.sqlite")));
            QVERIFY(a.gravarTexto(CarteiraStorage::chaveImposto,
                                  u(R"({"classes":{},"prejuizoComum":"3740"})")));
        }
        const Saida s = rodar({u("--imposto"), u("2026")}, dados);
        QCOMPARE(s.codigo, 0);
        QCOMPARE(s.erro, QString());
        // Written from the exact value: 339.00, never 339 or 338.99999.
        QVERIFY2(
            s.saida.contains(u(R"({"mes": "2026-03", "vendasAcoes": 26000.00, "isento": 0.00, )"
                               R"("resultadoComum": 6000.00, "resultadoDayTrade": 0.00, )"
                               R"("resultadoFii": 0.00, "prejuizoComum": 0.00, )"
                               R"("prejuizoDayTrade": 0.00, "prejuizoFii": 0.00, )"
                               R"("impostoComum": 339.00, "impostoDayTrade": 0.00, )"
                               R"("impostoFii": 0.00, "irrf": 0.00, "irrfCompensar": 0.00, )"
                               R"("devido": 339.00, "acumulado": 0.00, "darf": {"codigo": )"
                               R"("6015", "periodo": "2026-03-31", "vencimento": )"
                               R"("2026-04-30", "valor": 339.00}})")),
            qPrintable(s.saida));
        // With exceptions turned off, text that is not JSON gives a discarded value, which the
        // next check reports as a plain failure. ordered_json keeps the keys as printed, so
        // begin() is the first key of the output.
        const auto j = nlohmann::ordered_json::parse(s.saida.toStdString(), nullptr, false);
        QVERIFY(j.is_object());
        QCOMPARE(j.size(), size_t(5));
        QCOMPARE(j.begin().key(), std::string("ano"));
        QCOMPARE(j["ano"].get<int>(), 2026);
        // All twelve months are listed, although March is the one month with trades.
        QCOMPARE(j["meses"].size(), size_t(12));
        QCOMPARE(j["meses"][0]["mes"].get<std::string>(), std::string("2026-01"));
        // January still carries the whole opening loss of 3740, while March above shows 0.00: the
        // loss is used up in the month of the gain and not before.
        QCOMPARE(j["meses"][0]["prejuizoComum"].get<double>(), 3740.0);
        QVERIFY(j["meses"][11]["darf"].is_null());
        QVERIFY(j["avisos"].is_array());

        const Saida ruim = rodar({u("--imposto"), u("dois mil")}, dados);
        QCOMPARE(ruim.codigo, 1);
        QVERIFY(ruim.erro.contains(u("Uso: --imposto")));
        {
            // Settings cut short must stop the calculation. Going on without them would drop the
            // loss of 3740 and give 15 % of 6000 = 900.00 instead of 339.00.
            ArmazenamentoChaveValor a(QDir(dados).filePath(u("lumetra.sqlite")));
            QVERIFY(a.gravarTexto(CarteiraStorage::chaveImposto, u("{")));
        }
        const Saida ilegivel = rodar({u("--imposto"), u("2026")}, dados);
        QCOMPARE(ilegivel.codigo, 1);
        QCOMPARE(ilegivel.saida, QString());
        QVERIFY2(ilegivel.erro.contains(u("não pôde ser lida")), qPrintable(ilegivel.erro));
    }

    // US shares in the same output, the rates from the local server as the central bank's. AAPL:
    // 10 bought at 100 on 01/03/2024 (sell rate 5.00: 5000.00), a dividend of 100 on 03/06
    // (5.00: 500.00; 30 withheld at the buy rate 4.99: 149.70), sold at 110 on 02/09 (5.50:
    // 6050.00, gain 1050.00). Total 1550.00, 15 % = 232.50; the gains alone 157.50, so the credit
    // is capped at 75.00 and 157.50 is due. MSFT bought on 20/01, with no rate in the ten days
    // before, is left out and named.
    void impostoExterior() {
        // The server answers from this process's event loop, which is why the tax run below goes
        // through rodarComLaco() and not rodar().
        teste::ServidorHttpTeste servidor;
        servidor.responder(
            u("/olinda/servico/PTAX/versao/v1/odata/CotacaoDolarPeriodo(dataInicial=@dataInicial,"
              "dataFinalCotacao=@dataFinalCotacao)"),
            teste::Resposta::json(R"({"value": [
  {"cotacaoCompra": 4.99, "cotacaoVenda": 5.0, "dataHoraCotacao": "2024-03-01 13:00:00.000"},
  {"cotacaoCompra": 4.99, "cotacaoVenda": 5.0, "dataHoraCotacao": "2024-06-03 13:00:00.000"},
  {"cotacaoCompra": 5.49, "cotacaoVenda": 5.5, "dataHoraCotacao": "2024-09-02 13:00:00.000"}]})"));
        const QString dados = _pasta.filePath(u("dados-exterior"));
        // The first variable sends the rate queries to the local server. The cache folder belongs
        // to this test, so rates kept by another run cannot change the number of requests counted
        // below.
        const QList<std::pair<QString, QString>> ambiente{
            {u("LUMETRA_BCB_URL"), servidor.url()},
            {u("LUMETRA_CACHE_DIR"), _pasta.filePath(u("cache-exterior"))}};
        // The dividend row leaves the quantity empty and puts the total of 100 in the price
        // column, with the 30 withheld in its own column.
        const QString razao = escrever("exterior.csv",
                                       "20/01/2024;MSFT;COMPRA;1;400;0;;;;\r\n"
                                       "01/03/2024;AAPL;COMPRA;10;100;0;;;;\r\n"
                                       "03/06/2024;AAPL;DIVIDENDO;;100;;30;;;\r\n"
                                       "02/09/2024;AAPL;VENDA;10;110;0;;;;\r\n");
        const Saida importada = rodar({u("--importar-lancamentos"), razao}, dados);
        QVERIFY2(importada.codigo == 0, qPrintable(importada.erro));
        const Saida s = rodarComLaco({u("--imposto"), u("2024")}, dados, ambiente);
        QCOMPARE(s.codigo, 0);
        // One request must bring the rates for the whole period; asking per entry would give more.
        QCOMPARE(servidor.requisicoes().size(), 1);
        // The line break stands in an ordinary literal between the raw ones, because inside a raw
        // literal \n would be two plain characters.
        QVERIFY2(s.saida.contains(
                     u(R"("exterior": {"ganhos": 1050.00, "dividendos": 500.00, )"
                       R"("impostoPagoExterior": 149.70, "prejuizoAnterior": 0.00, )"
                       R"("base": 1550.00, "imposto": 232.50, "credito": 75.00, )"
                       R"("devido": 157.50, "prejuizoCompensar": 0.00, "ativos": [)"
                       "\n  "
                       R"({"ticker": "AAPL", "resultado": 1050.00, "dividendos": 500.00})")),
                 qPrintable(s.saida));
        const auto j = nlohmann::ordered_json::parse(s.saida.toStdString(), nullptr, false);
        QVERIFY(j.is_object());
        std::vector<std::string> chaves;
        // The keys are collected in printed order and compared as a list, so a missing, extra or
        // moved key fails.
        for (const auto& [k, v] : j["exterior"].items()) chaves.push_back(k);
        QCOMPARE(chaves, (std::vector<std::string>{"ganhos", "dividendos", "impostoPagoExterior",
                                                   "prejuizoAnterior", "base", "imposto", "credito",
                                                   "devido", "prejuizoCompensar", "ativos"}));
        // AAPL alone is listed as an asset, and the single notice is the one about MSFT: an entry
        // without a rate is left out openly and does not stop the year's calculation.
        QCOMPARE(j["exterior"]["ativos"].size(), size_t(1));
        QCOMPARE(j["avisos"].size(), size_t(1));
        QCOMPARE(QString::fromStdString(j["avisos"][0].get<std::string>()),
                 u("MSFT: compra de 1 em 20/01/2024 fica de fora: sem cotação PTAX em 20/01/2024 "
                   "nem nos 10 dias anteriores."));
        QVERIFY(QString::fromStdString(j["regraCambio"].get<std::string>())
                    .startsWith(u("Regra usada: cotação PTAX de venda")));
    }
};

// Gives the test a QCoreApplication, which is enough for QEventLoop and QProcess and needs no
// display, just like the options under test.
QTEST_GUILESS_MAIN(TesteComandosDiario)
#include "teste_comandos_diario.moc"
