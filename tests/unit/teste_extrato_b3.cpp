// B3's extracts read from sheets built here cell by cell, and what they bring to a journal:
// the preview's matching, the opening balance, the custody events, and the write.

#include <QtTest>

#include "importacao/celulas_b3.h"
#include "importacao/extrato_b3.h"
#include "importacao/previa_b3.h"
#include "portfolio/razao.h"

using namespace lumetra;
using namespace lumetra::extrato_b3;
using planilha::Celula;

namespace {

// A fixed today keeps the tests independent of the clock. Dates after it count as future, which
// the 01/07/2024 row in negociacao relies on.
const QDate kHoje(2024, 6, 28);

// A cell: "#36.92" is a number cell holding "36.92", "" is empty, anything else a text.
Celula celula(const QString& t) {
    if (t.isEmpty()) return {};
    if (t.startsWith(QLatin1Char('#'))) return {Celula::Tipo::Numero, t.mid(1)};
    return {Celula::Tipo::Texto, t};
}

// A sheet from rows of cells ('|' between cells), numbered from `primeira`; an empty string
// skips a row number (a row the sheet does not have).
planilha::Tabela tabela(const QStringList& linhas, int primeira = 1) {
    // Builds the sheet the way a file reader would deliver it, each row carrying its own number,
    // because the reader's messages and the import choices refer to rows by that number.
    planilha::Tabela t;
    int numero = primeira;
    for (const QString& l : linhas) {
        if (!l.isEmpty()) {
            planilha::Linha linha{numero, {}};
            for (const QString& c : l.split(QLatin1Char('|'))) linha.celulas << celula(c);
            t.linhas << linha;
        }
        // Counts skipped rows too, so the rows after a gap keep the numbers they would have in a
        // real sheet.
        ++numero;
    }
    return t;
}

// The headers are joined from the importer's own column lists, so the sheets built here follow its
// standard order.
const QString kCabNeg = kColunasNegociacao.join(QLatin1Char('|'));
const QString kCabMov = kColunasMovimentacao.join(QLatin1Char('|'));

// A Negociação row in the standard column order.
QString neg(const QString& data, const QString& tipo, const QString& codigo, const QString& qtd,
            const QString& preco, const QString& valor,
            const QString& corretora = QStringLiteral("XP INVESTIMENTOS CCTVM S/A"),
            const QString& mercado = QStringLiteral("Mercado à Vista")) {
    // The value is passed in separately and not computed, so a test can make it disagree with
    // quantity × price. A '|' inside an argument would split into two cells and shift the rest.
    return QStringList{data, tipo,  mercado, QStringLiteral("-"), corretora, codigo,
                       qtd,  preco, valor}
        .join(QLatin1Char('|'));
}

// A Movimentação row in the standard column order.
QString mov(const QString& data, const QString& movimentacao, const QString& produto,
            const QString& qtd, const QString& preco, const QString& valor,
            const QString& sentido = QStringLiteral("Credito")) {
    // The direction comes last in the parameters but first in the row; it defaults to a credit,
    // and the debit rows pass it explicitly.
    return QStringList{sentido,
                       data,
                       movimentacao,
                       produto,
                       QStringLiteral("NU INVEST CORRETORA DE VALORES S.A."),
                       qtd,
                       preco,
                       valor}
        .join(QLatin1Char('|'));
}

// Reads the rows at once and keeps the result with the file name. That name matters: it prefixes
// the problems and, with the row number, forms keys such as negociacao.xlsx:4 in the choices.
previa_b3::ArquivoLido arquivo(const QString& nome, const QStringList& linhas) {
    return {nome, ler(tabela(linhas), kHoje)};
}

// Turns problems into their sentences, so a whole list can be compared at once, order included.
QStringList textos(const QList<Problema>& ps) {
    QStringList t;
    for (const Problema& p : ps) t << p.texto();
    return t;
}

Diario vazio() {
    Diario d;
    razao::completar(d);
    return d;
}

// Imports the files into `d`, failing the test when the write is refused.
void importarTudo(Diario& d, const QList<previa_b3::ArquivoLido>& arquivos,
                  const previa_b3::Escolhas& escolhas = {}) {
    const importacao::Resultado r = previa_b3::importar(d, arquivos, escolhas, kHoje);
    // A failed check returns from this helper only, so the calling test goes on to its next line.
    // The message lists the reasons for the refusal, one per line.
    QVERIFY2(r.aceito(), qPrintable(r.problemas.join(QLatin1Char('\n'))));
}

// Dereferences the parse result without a check, so the literal must be a valid decimal with a
// dot.
Decimal dec(const char* t) {
    return *Decimal::ler(QString::fromLatin1(t));
}

}  // namespace

// The tests climb from a single cell to a whole import. Cell readers come first, then ler() on a
// sheet, and then the two calls a user's import goes through: montar() works out what each row
// would do to a journal, and importar() writes it or refuses. Tests that import start from an
// empty journal and often feed the same files twice, because extracts for overlapping periods must
// not add a trade again.
class TesteExtratoB3 : public QObject {
    Q_OBJECT

  private slots:
    // A number cell is read with a decimal dot and an optional exponent, as spreadsheets store it.
    // A text cell is read the Brazilian way, with dots grouping thousands and a comma before the
    // decimals.
    void numerosDasCelulas_data() {
        QTest::addColumn<QString>("celula");
        QTest::addColumn<QString>("esperado");  // exact text, "" for nothing, "!" refused
        QTest::newRow("número inteiro") << "#3692"
                                        << "3692";
        // Number cells can carry binary floating-point residue; rounding to eight decimals removes
        // it.
        QTest::newRow("ruído binário") << "#36.920000000000002"
                                       << "36.92";
        // This is half a unit of the eighth decimal, so it rounds up to 0.00000001 and does not
        // vanish.
        QTest::newRow("metade arredonda para longe do zero") << "#0.000000005"
                                                             << "0.00000001";
        QTest::newRow("expoente") << "#1.5E-3"
                                  << "0.0015";
        QTest::newRow("expoente positivo") << "#1E+2"
                                           << "100";
        QTest::newRow("texto brasileiro") << "1.234,56"
                                          << "1234.56";
        QTest::newRow("com R$") << "R$ 36,92"
                                << "36.92";
        // In text a dot followed by three digits is a thousands separator, so this is one thousand
        // and not 1.
        QTest::newRow("R$ e milhar sem decimais") << "R$ 1.000"
                                                  << "1000";
        QTest::newRow("negativo") << "-1.234,5"
                                  << "-1234.5";
        QTest::newRow("só dígitos") << "100"
                                    << "100";
        // The extracts write a dash where a column does not apply, so it reads as no value and not
        // as an error.
        QTest::newRow("traço") << "-"
                               << "";
        QTest::newRow("vazia") << ""
                               << "";
        // The same digits are fine in a number cell. In text the dot has to group thousands and 92
        // is not a group of three, so the cell is refused, not guessed at.
        QTest::newRow("ponto decimal em texto") << "36.92"
                                                << "!";
        QTest::newRow("duas vírgulas") << "12,3,4"
                                       << "!";
        QTest::newRow("milhar mal agrupado") << "1.23,4"
                                             << "!";
        QTest::newRow("palavra") << "abc"
                                 << "!";
        QTest::newRow("número da planilha inválido") << "#1e"
                                                     << "!";
    }
    void numerosDasCelulas() {
        QFETCH(QString, celula);
        QFETCH(QString, esperado);
        // The result holds either a refusal as text or an optional number, which is empty for a
        // blank cell. The leading :: is needed because the fetched variable named celula hides the
        // helper function.
        const auto v = numero(::celula(celula));
        if (esperado == QLatin1String("!")) {
            QVERIFY(std::holds_alternative<QString>(v));
            return;
        }
        QVERIFY(std::holds_alternative<std::optional<Decimal>>(v));
        const std::optional<Decimal> d = std::get<std::optional<Decimal>>(v);
        QCOMPARE(d ? d->texto() : QString(), esperado);
    }

    void datasDasCelulas() {
        // Folds the three possible outcomes into one string: an ISO date, vazia for a cell with no
        // date, and ! for a refusal.
        const auto dia = [](const QString& c, bool d1904) {
            const auto v = data(celula(c), d1904);
            if (const auto* d = std::get_if<std::optional<QDate>>(&v))
                return *d ? (*d)->toString(Qt::ISODate) : QStringLiteral("vazia");
            return QStringLiteral("!");
        };
        QCOMPARE(dia(QStringLiteral("15/03/2024"), false), QStringLiteral("2024-03-15"));
        // 2024-01-01 is day 45292 of the 1900 system: 45292 + 31 + 29 + 14.
        QCOMPARE(dia(QStringLiteral("#45366"), false), QStringLiteral("2024-03-15"));
        // The fraction is the time of day, here 18:00, and is dropped.
        QCOMPARE(dia(QStringLiteral("#45366.75"), false), QStringLiteral("2024-03-15"));
        // The 1904 system starts 1462 days later.
        QCOMPARE(dia(QStringLiteral("#43904"), true), QStringLiteral("2024-03-15"));
        QCOMPARE(dia(QStringLiteral("2024-03-15 00:00:00"), false), QStringLiteral("2024-03-15"));
        QCOMPARE(dia(QStringLiteral("-"), false), QStringLiteral("vazia"));
        // An impossible day is refused; it does not roll over into March.
        QCOMPARE(dia(QStringLiteral("31/02/2024"), false), QStringLiteral("!"));
        QCOMPARE(dia(QStringLiteral("#-3"), false), QStringLiteral("!"));
    }

    // The header anywhere, columns in any order, extra columns; trades read in both cell forms;
    // other markets counted; each bad row named by its row, column and reason.
    void negociacao() {
        // Three title rows, a blank row 4, the header on row 5 with its columns shuffled.
        QStringList colunas = kColunasNegociacao;
        // Reversing the columns and adding an unknown one means they can only be found by their
        // header text, not by position.
        std::reverse(colunas.begin(), colunas.end());
        const QString cabecalho = colunas.join(QLatin1Char('|')) + QStringLiteral("|Observação");
        // Rows are reversed in the same way as the header, so each cell still falls under its own
        // column. They end one cell short, under the extra column, which must do no harm.
        const auto invertida = [](const QString& linha) {
            QStringList c = linha.split(QLatin1Char('|'));
            std::reverse(c.begin(), c.end());
            return c.join(QLatin1Char('|'));
        };
        const Extrato e =
            ler(tabela({QStringLiteral("Extrato de Negociação"),
                        QStringLiteral("Período: 01/03/2024 a 31/03/2024"),
                        QStringLiteral("|Investidor"), QString(), cabecalho,
                        invertida(neg("#45366", "Compra", "PETR4", "#100", "#36.92", "#3692",
                                      "  XP INVESTIMENTOS CCTVM S/A  ")),
                        invertida(neg("18/03/2024", "Venda", "PETR4F", "5", "R$ 37,10", "185,50",
                                      "XP INVESTIMENTOS CCTVM S/A", "Mercado Fracionário")),
                        invertida(neg("19/03/2024", "Compra", "PETRC400", "#100", "#0.5", "#50",
                                      "XP INVESTIMENTOS CCTVM S/A", "Opção de Compra")),
                        invertida(neg("20/03/2024", "Compra", "VALE3", "#10", "#60", "#601")),
                        invertida(neg("21/03/2024", "Doação", "VALE3", "abc", "#60", "#600")),
                        invertida(neg("01/07/2024", "Compra", "VALE", "#10", "#60", "#600"))}),
                kHoje);
        QVERIFY2(e.ok(), qPrintable(e.erro));
        QCOMPARE(e.tipo, Tipo::Negociacao);
        QCOMPARE(e.linhaCabecalho, 5);
        // The six data rows split three ways: rows 6 and 7 are trades, row 8 belongs to a market
        // that is not imported, and rows 9 to 11 have problems.
        QCOMPARE(e.negocios.size(), 2);
        const Negocio& compra = e.negocios.at(0);
        QCOMPARE(compra.linha, 6);
        QCOMPARE(compra.data, QDate(2024, 3, 15));
        QCOMPARE(compra.tipo, TipoLancamento::Compra);
        QCOMPARE(compra.ticker, QStringLiteral("PETR4.SA"));
        // The cell had two spaces on each side, which are trimmed.
        QCOMPARE(compra.corretora, QStringLiteral("XP INVESTIMENTOS CCTVM S/A"));
        QCOMPARE(compra.quantidade, dec("100"));
        QCOMPARE(compra.preco, dec("36.92"));
        const Negocio& venda = e.negocios.at(1);
        QCOMPARE(venda.ticker, QStringLiteral("PETR4.SA"));  // the odd lot is the share
        QCOMPARE(venda.tipo, TipoLancamento::Venda);
        QCOMPARE(venda.preco, dec("37.1"));
        QCOMPARE(e.naoImportados.size(), 1);
        QVERIFY(e.naoImportados.at(0).motivo.startsWith(
            QStringLiteral("Opção de Compra: mercado não importado")));
        // Rows left out are still reported by their sheet number, so that the user can find them.
        QCOMPARE(e.naoImportados.at(0).linhas, QList<int>{8});
        // One row can report several problems, as rows 10 and 11 do, and they follow the standard
        // column order although this sheet is reversed. Row 9 fails because 10 × 60 is 600 and the
        // sheet says 601. Row 10 has no complaint about its value, since without a readable
        // quantity there is no product to compare.
        QCOMPARE(
            textos(e.problemas),
            (QStringList{
                QStringLiteral("linha 9, coluna Valor: Quantidade × Preço dá 600.00, não 601"),
                QStringLiteral(
                    "linha 10, coluna Tipo de Movimentação: «Doação» não é Compra nem Venda"),
                QStringLiteral("linha 10, coluna Quantidade: «abc» não é um número"),
                QStringLiteral("linha 11, coluna Data do Negócio: 01/07/2024 é uma data futura"),
                QStringLiteral("linha 11, coluna Código de Negociação: «VALE» não é o código de "
                               "uma ação da B3")}));
        QCOMPARE(e.primeiraData, QDate(2024, 3, 15));
    }

    void outrosLeiautesRecusados_data() {
        QTest::addColumn<QStringList>("linhas");
        QTest::addColumn<QString>("trecho");
        // The per-period summary has totals and average prices but no date for each trade, so it
        // gets a message of its own.
        QTest::newRow("resumo por período")
            << QStringList{QStringLiteral(
                               "Código de Negociação|Período (Inicial)|Período (Final)|Instituição|"
                               "Quantidade (Compra)|Quantidade (Venda)|Quantidade (Líquida)|"
                               "Preço Médio (Compra)|Preço Médio (Venda)"),
                           QStringLiteral("PETR4|01/03/2024|31/03/2024|XP|#100|#0|#100|#36.92|#0")}
            << QStringLiteral(
                   "é o resumo da negociação por período (linha 1: Código de Negociação, "
                   "Período (Inicial)");
        // Eight of the nine columns are enough to recognise the layout, so the message names the
        // missing one and does not call the sheet unknown.
        QTest::newRow("falta uma coluna")
            << QStringList{QStringLiteral(
                   "Data do Negócio|Tipo de Movimentação|Mercado|Prazo/Vencimento|"
                   "Instituição|Código de Negociação|Quantidade|Valor")}
            << QStringLiteral(
                   "parece o de um extrato de Negociação da B3, mas faltam as colunas Preço.");
        // With too little in common with either extract, the message quotes the header that was
        // found.
        QTest::newRow("outra planilha")
            << QStringList{QStringLiteral("Ativo|Quantidade|Preço médio"),
                           QStringLiteral("PETR4|#100|#30")}
            << QStringLiteral(
                   "A planilha não é um extrato da B3 (a linha 1 traz Ativo, Quantidade, Preço "
                   "médio)");
        QTest::newRow("vazia") << QStringList{} << QStringLiteral("a planilha está vazia");
    }
    void outrosLeiautesRecusados() {
        QFETCH(QStringList, linhas);
        QFETCH(QString, trecho);
        const Extrato e = ler(tabela(linhas), kHoje);
        QVERIFY2(e.erro.contains(trecho), qPrintable(e.erro));
        // An unknown layout is reported only through erro: no rows are read from it and no row
        // problems are raised.
        QVERIFY(e.negocios.isEmpty() && e.movimentos.isEmpty() && e.problemas.isEmpty());
    }

    // Identical trades in one file are two trades; the same file again adds nothing; a trade typed
    // by hand at another price is a possible duplicate, left out unless ticked.
    void repeticoesEDuplicatas() {
        const QList<previa_b3::ArquivoLido> arquivos{
            arquivo(QStringLiteral("negociacao.xlsx"),
                    {kCabNeg, neg("15/03/2024", "Compra", "PETR4", "#100", "#36.92", "#3692"),
                     neg("15/03/2024", "Compra", "PETR4", "#100", "#36.92", "#3692"),
                     neg("20/03/2024", "Compra", "VALE3", "#10", "#60", "#600")})};
        Diario d = vazio();
        // VALE3 typed by hand the same day, same quantity, at the note's price with costs.
        Lancamento digitada;
        digitada.data = QDate(2024, 3, 20);
        digitada.quantidade = dec("10");
        digitada.preco = dec("60.01");
        digitada.custos = dec("4.9");
        digitada.corretora = QStringLiteral("XP");
        // An empty optional means the position was accepted; otherwise the result holds something
        // to report.
        QCOMPARE(
            razao::adicionarPosicao(d, AtivoCarteira(QStringLiteral("VALE3.SA"), 60.01, 10, 55, 70),
                                    digitada, kHoje),
            std::nullopt);

        previa_b3::Previa p = previa_b3::montar(d, arquivos, {}, kHoje);
        // Matching is by count and not just by content: the two identical PETR4 rows find no
        // partner in the journal, so both are new.
        QCOMPARE(p.contar(previa_b3::Situacao::Nova), 2);
        QCOMPARE(p.contar(previa_b3::Situacao::PossivelDuplicata), 1);
        // Preview lines follow the sheet, so index 2 is the VALE3 row. Its parecida is the journal
        // entry it resembles, here the typed one at 60.01.
        const previa_b3::LinhaPrevia& dup = p.linhas.at(2);
        QCOMPARE(dup.situacao, previa_b3::Situacao::PossivelDuplicata);
        QCOMPARE(dup.parecida->preco, dec("60.01"));
        // A possible duplicate does not count towards the import until it is ticked, and it does
        // not block the other rows.
        QCOMPARE(p.aImportar(), 2);
        QVERIFY(p.podeImportar());

        importarTudo(d, arquivos);
        // Index 0 is the imported PETR4, which stands ahead of the VALE3 typed earlier: 100 + 100
        // = 200.
        QCOMPARE(razao::apurarPosicoes(d.lancamentos).value(d.carteira.at(0).id()).quantidade,
                 dec("200"));  // both identical buys, in a position of their own
        QCOMPARE(d.carteira.size(), 2);

        p = previa_b3::montar(d, arquivos, {}, kHoje);
        QCOMPARE(p.contar(previa_b3::Situacao::NoDiario), 2);
        // VALE3 was left out of the import above, so it is still only a possible duplicate.
        QCOMPARE(p.contar(previa_b3::Situacao::PossivelDuplicata), 1);
        QCOMPARE(p.aImportar(), 0);
        QCOMPARE(p.impedimento(), QStringLiteral("Nada a importar: tudo já está no diário."));

        // Ticked in, the VALE3 row goes in beside the typed one.
        previa_b3::Escolhas escolhas;
        // The key is the file name and the sheet row. The header is row 1, so the third trade is
        // row 4.
        escolhas.duplicatasMarcadas.insert(QStringLiteral("negociacao.xlsx:4"));
        importarTudo(d, arquivos, escolhas);
        const Diario antes = d;
        const QList<Lancamento> vale =
            razao::linhasDoTicker(d.lancamentos, QStringLiteral("VALE3.SA"));
        QCOMPARE(vale.size(), 2);
        // Both entries have the same date, and the imported one comes after the typed one.
        QCOMPARE(vale.at(1).preco, dec("60"));
        QVERIFY(!vale.at(1).custos);  // B3's extract has no costs: left to be filled in
        // And once in, it is the same trade: a third import adds nothing.
        const importacao::Resultado r = previa_b3::importar(d, arquivos, escolhas, kHoje);
        QVERIFY(!r.aceito());
        QCOMPARE(d, antes);
    }

    // A bad row refuses the whole import; a sale of more than is held asks for an opening balance.
    void linhasRuinsESaldoInicial() {
        Diario d = vazio();
        const Diario antes = d;
        const QList<previa_b3::ArquivoLido> ruim{
            arquivo(QStringLiteral("n.csv"),
                    {kCabNeg, neg("15/03/2024", "Compra", "PETR4", "#100", "#36.92", "#3692"),
                     neg("16/03/2024", "Compra", "VALE3", "#10", "#60", "#700")})};
        // Row 2 is good and still does not get in: importing is all or nothing. The problem starts
        // with the file name because one import can take several files.
        importacao::Resultado r = previa_b3::importar(d, ruim, {}, kHoje);
        QCOMPARE(r.problemas,
                 QStringList{QStringLiteral(
                     "n.csv, linha 3, coluna Valor: Quantidade × Preço dá 600.00, não 700")});
        QCOMPARE(d, antes);

        // 300 sold against the 100 bought in the extract: 200 came from before 10/03.
        const QList<previa_b3::ArquivoLido> vendas{
            arquivo(QStringLiteral("n.xlsx"),
                    {kCabNeg, neg("10/03/2024", "Compra", "PETR4", "#100", "#30", "#3000"),
                     neg("12/03/2024", "Venda", "PETR4", "#300", "#35", "#10500")})};
        previa_b3::Previa p = previa_b3::montar(d, vendas, {}, kHoje);
        // Selling more than is held is not a row problem. It becomes an opening balance to be
        // filled in, since the extract may simply start after the first purchase.
        QVERIFY(p.problemas.isEmpty());
        QCOMPARE(p.saldos.size(), 1);
        const previa_b3::SaldoInicial& s = p.saldos.at(0);
        QCOMPARE(s.ticker, QStringLiteral("PETR4.SA"));
        QCOMPARE(s.quantidade, dec("200"));
        // The opening balance is dated one day before the ticker's first trade, 10/03, so it comes
        // ahead of everything in the extract.
        QCOMPARE(s.data, QDate(2024, 3, 9));
        // Names the sale that could not be covered, so the user can see why a balance is asked
        // for.
        QCOMPARE(s.vendas, (QList<previa_b3::Origem>{{QStringLiteral("n.xlsx"), 3}}));
        QVERIFY(p.impedimento().contains(QStringLiteral("saldo inicial de PETR4.SA")));
        // Without a price the balance has no cost, so the import is refused and the journal stays
        // untouched.
        r = previa_b3::importar(d, vendas, {}, kHoje);
        QVERIFY(!r.aceito());
        QCOMPARE(d, antes);

        previa_b3::Escolhas escolhas;
        // The price is per share and keyed by the journal's ticker, so this balance costs 200 × 20
        // = 4000.
        escolhas.precoSaldoInicial.insert(QStringLiteral("PETR4.SA"), dec("20"));
        importarTudo(d, vendas, escolhas);
        // Average (200 × 20 + 100 × 30) ÷ 300 = 23.333…; the sale of all 300 at 35 gives
        // 10500 − 7000 = 3500.
        QVERIFY(d.carteira.isEmpty());
        // Selling the last share closes the position, which moves it from the portfolio to the
        // history.
        QCOMPARE(d.historico.size(), 1);
        QCOMPARE(d.historico.at(0).resultado(), std::optional(Montante::deCentavos(350000)));
    }

    // Custody events: a split with its fraction sold at auction, a reverse split, a bonus whose
    // cost is asked, income; settlement lines and other kinds counted, not imported.
    void movimentacao() {
        // The two files only work together: the purchases come from the trades extract, and the
        // custody events need those holdings to work out their ratios. Movement rows are numbered
        // from 2, below the header, which is how the row numbers further down arise.
        const QList<previa_b3::ArquivoLido> arquivos{
            arquivo(QStringLiteral("negociacao.xlsx"),
                    {kCabNeg, neg("10/01/2024", "Compra", "ITSA4", "#155", "#10", "#1550"),
                     neg("10/01/2024", "Compra", "MGLU3", "#150", "#2", "#300"),
                     neg("10/01/2024", "Compra", "BBAS3", "#100", "#50", "#5000")}),
            arquivo(
                QStringLiteral("movimentacao.xlsx"),
                {kCabMov,
                 mov("12/01/2024", "Transferência - Liquidação", "ITSA4 - ITAUSA S.A.", "#155",
                     "#10", "#1550"),
                 // 155 held; 77 credited and 0.5 taken to auction: 232.5 = 155 × 3 ÷ 2.
                 mov("01/02/2024", "Desdobro", "ITSA4 - ITAUSA S.A.", "#77", "-", "-"),
                 mov("01/02/2024", "Fração em Ativos", "ITSA4 - ITAUSA S.A.", "#0.5", "-", "-",
                     "Debito"),
                 mov("20/02/2024", "Leilão de Fração", "ITSA4 - ITAUSA S.A.", "-", "-", "#5.25"),
                 // 150 held, 15 after: 1 for 10.
                 mov("05/02/2024", "Grupamento", "MGLU3 - MAGAZINE LUIZA S.A.", "#15", "-", "-"),
                 mov("07/02/2024", "Bonificação em Ativos", "BBAS3 - BANCO DO BRASIL S.A.", "#10",
                     "-", "-"),
                 mov("08/02/2024", "Juros Sobre Capital Próprio", "BBAS3 - BANCO DO BRASIL S.A.",
                     "#100", "#0.5", "#42.5"),
                 mov("09/02/2024", "Empréstimo", "BBAS3 - BANCO DO BRASIL S.A.", "#10", "-", "-"),
                 mov("10/02/2024", "Empréstimo", "BBAS3 - BANCO DO BRASIL S.A.", "#10", "-", "-",
                     "Debito")})};
        Diario d = vazio();
        previa_b3::Previa p = previa_b3::montar(d, arquivos, {}, kHoje);
        QVERIFY2(p.problemas.isEmpty(),
                 qPrintable(p.problemas.isEmpty() ? QString() : p.problemas.at(0).texto()));
        QVERIFY(p.saldos.isEmpty());
        // Three purchases, plus the split, the auction, the reverse split, the bonus and the
        // income. The fraction row is not an entry of its own; it only completes the split and the
        // auction.
        QCOMPARE(p.aImportar(), 3 + 5);
        // The extract gives no cost for bonus shares, so the preview counts how many still need
        // one.
        QCOMPARE(p.bonificacoesSemCusto(), 1);
        QStringList naoImportados;
        for (const previa_b3::NaoImportado& n : p.naoImportados) naoImportados << n.texto();
        // Rows left out are grouped by kind with their row numbers, so both loan rows share one
        // line although one is a credit and the other a debit.
        QCOMPARE(naoImportados,
                 (QStringList{
                     QStringLiteral("movimentacao.xlsx: Transferência - Liquidação: liquidação de "
                                    "negócios, que vêm do extrato de Negociação — 1 linha (2)"),
                     QStringLiteral("movimentacao.xlsx: Empréstimo: movimentação não importada — 2 "
                                    "linhas (9, 10)")}));

        previa_b3::Escolhas escolhas;
        // The cost is per share: 10 × 12.34 adds 123.40 to the position. Row 7 is the bonus row in
        // the movements sheet.
        escolhas.custoBonificacao.insert(QStringLiteral("movimentacao.xlsx:7"), dec("12.34"));
        importarTudo(d, arquivos, escolhas);
        // Finds a ticker's first entry of one type. If there is none it returns a blank entry, so
        // the comparison that follows fails instead of reading past the list.
        const auto linha = [&](const QString& ticker, TipoLancamento tipo) {
            for (const Lancamento& l : razao::linhasDoTicker(d.lancamentos, ticker))
                if (l.tipo == tipo) return l;
            return Lancamento{};
        };
        const Lancamento desdobro =
            linha(QStringLiteral("ITSA4.SA"), TipoLancamento::Desdobramento);
        // The fraction has to be part of the sum: (155 + 77 + 0.5) ÷ 155 is exactly 3 ÷ 2, while
        // 232 ÷ 155 does not reduce to a plausible ratio.
        QCOMPARE(std::pair(desdobro.fatorNovas, desdobro.fatorAntigas),
                 std::pair(qint64(3), qint64(2)));
        const Lancamento leilao = linha(QStringLiteral("ITSA4.SA"), TipoLancamento::Venda);
        // The auction row has only a total, so the quantity comes from the earlier fraction row.
        // The sale carries the date of the auction, 20/02, and not that of the split.
        QCOMPARE(leilao.quantidade, dec("0.5"));
        QCOMPARE(leilao.preco, dec("10.5"));  // 5.25 ÷ 0.5
        QCOMPARE(leilao.data, QDate(2024, 2, 20));
        const Lancamento grupamento = linha(QStringLiteral("MGLU3.SA"), TipoLancamento::Grupamento);
        // A reverse split row gives the quantity held afterwards, while a split row gives only the
        // shares added. So this ratio is 15 ÷ 150, or 1 for 10.
        QCOMPARE(std::pair(grupamento.fatorNovas, grupamento.fatorAntigas),
                 std::pair(qint64(1), qint64(10)));
        const Lancamento bonus = linha(QStringLiteral("BBAS3.SA"), TipoLancamento::Bonificacao);
        QCOMPARE(bonus.quantidade, dec("10"));
        QCOMPARE(bonus.preco, dec("12.34"));
        const Lancamento jcp = linha(QStringLiteral("BBAS3.SA"), TipoLancamento::Dividendo);
        // For income the price field holds the whole amount from the value column. That is 42.5
        // and not 100 × 0.5 = 50, so quantity × price is not enforced on these rows as it is on
        // trades.
        QCOMPARE(jcp.preco, dec("42.5"));
        // Interest on capital is stored under the dividend type, so the note is what keeps the
        // original kind.
        QCOMPARE(jcp.observacao, QStringLiteral("Juros Sobre Capital Próprio"));

        // The holdings the ledger works out: 232 ITSA4 (cost 1550 less the fraction's 0.5 × 1550 ÷
        // 232.5), 15 MGLU3 at 300, 110 BBAS3 at 5000 + 123.40.
        QHash<QString, Apuracao> porTicker;
        // The ledger's results are keyed by position id, so they are mapped to tickers to make the
        // checks readable.
        const QHash<qint64, Apuracao> ap = razao::apurarPosicoes(d.lancamentos);
        for (const AtivoCarteira& a : d.carteira) porTicker.insert(a.ticker(), ap.value(a.id()));
        QCOMPARE(porTicker.value(QStringLiteral("ITSA4.SA")).quantidade, dec("232"));
        QCOMPARE(porTicker.value(QStringLiteral("MGLU3.SA")).quantidade, dec("15"));
        // A reverse split changes the number of shares but not what was paid: still 150 × 2 = 300.
        QCOMPARE(porTicker.value(QStringLiteral("MGLU3.SA")).custoTotal, Montante::de(dec("300")));
        QCOMPARE(porTicker.value(QStringLiteral("BBAS3.SA")).quantidade, dec("110"));
        QCOMPARE(porTicker.value(QStringLiteral("BBAS3.SA")).custoTotal,
                 Montante::de(dec("5123.4")));

        // Both files again: nothing new, the ratios worked out again the same.
        p = previa_b3::montar(d, arquivos, {}, kHoje);
        QCOMPARE(p.aImportar(), 0);
        // The eight are the same 3 + 5 as above. No choices are passed this time, and the bonus
        // entered at 12.34 is still recognised, so its cost is not needed for the match.
        QCOMPARE(p.contar(previa_b3::Situacao::NoDiario), 8);

        // A split with no shares before it cannot give its ratio.
        Diario outro = vazio();
        p = previa_b3::montar(outro,
                              {arquivo(QStringLiteral("m.xlsx"),
                                       {kCabMov, mov("01/02/2024", "Desdobro", "WEGE3 - WEG S.A.",
                                                     "#10", "-", "-")})},
                              {}, kHoje);
        // Ten shares credited to a holding of zero fit no ratio, so the row becomes a problem and
        // the preview does not make up a factor.
        QCOMPARE(p.problemas.size(), 1);
        QCOMPARE(p.problemas.at(0).texto(),
                 QStringLiteral(
                     "m.xlsx, linha 2: sem ações de WEGE3.SA antes de 01/02/2024: a proporção do "
                     "desdobro não pode ser calculada"));
    }
};

QTEST_GUILESS_MAIN(TesteExtratoB3)
#include "teste_extrato_b3.moc"
