/*
 * Writes ledger entries as semicolon-separated text and reads such text back into entries. Reading
 * goes from bytes to records, then to a header check, then row by row through lerLinha, which
 * converts the cells with LeitorLinha and passes the finished entry to razao::conferir. Problems
 * from all rows gather in one list, and a single problem empties the result, so an import is all
 * or nothing. Writer and reader share the column names and the Coluna order, and must change
 * together.
 */
#include "portfolio/csv_lancamentos.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include "platform/registros_csv.h"
#include "platform/ticker.h"
#include "portfolio/exportacao_csv.h"
#include "portfolio/razao.h"

namespace lumetra::csv {

namespace {

const QString kFimLinha = QStringLiteral("\r\n");
const QString kFormatoData = QStringLiteral("dd/MM/yyyy");

// These values index both the cells of a row and kColunasLancamentos, so their order must match
// that list and the order in which tabelaLancamentos fills its cells. kNumeroColunas comes last
// and so equals the number of columns, 10.
enum Coluna {
    cData,
    cTicker,
    cTipo,
    cQuantidade,
    cPreco,
    cCustos,
    cImposto,
    cCorretora,
    cFator,
    cObservacao,
    kNumeroColunas
};

// An exact 12.5 becomes 12,5 with no thousands separator, the form LeitorLinha::numero accepts; a
// point left in place would be refused on reading.
QString numeroLancamento(const std::optional<Decimal>& d) {
    return d ? d->texto().replace(QLatin1Char('.'), QLatin1Char(',')) : QString();
}

bool ehSplit(TipoLancamento t) {
    return t == TipoLancamento::Desdobramento || t == TipoLancamento::Grupamento;
}

// The apostrophe the writer puts before a text a spreadsheet would run as a formula.
QString semApostrofo(const QString& campo) {
    // The apostrophe goes only when the text after it would count as a formula, so one that
    // belongs to an ordinary text survives.
    if (campo.startsWith(QLatin1Char('\'')) && comecaComoFormula(QStringView(campo).sliced(1)))
        return campo.mid(1);
    return campo;
}

// Cells holding only blanks count as empty, and so does a record without any cells.
bool vazio(const Registro& reg) {
    for (const QString& c : reg.campos)
        if (!c.trimmed().isEmpty()) return false;
    return true;
}

QString citado(const QString& texto) {
    // Keeps a message readable when a cell is very long: 61 characters are shown as the first 60
    // and an ellipsis.
    constexpr qsizetype kMaximo = 60;
    const QString t = texto.size() > kMaximo ? texto.left(kMaximo) + QStringLiteral("…") : texto;
    return QLatin1Char('"') + t + QLatin1Char('"');
}

// The first letter in lower case and no final period: the journal's checks speak in sentences,
// a file's problem is one clause after its place.
QString comoClausula(QString frase) {
    if (frase.endsWith(QLatin1Char('.'))) frase.chop(1);
    if (!frase.isEmpty()) frase[0] = frase[0].toLower();
    return frase;
}

// The column a refusal of razao::conferir is about, in the order it checks.
QString colunaDaConferencia(const Lancamento& l, const QDate& hoje) {
    // razao::conferir gives back a sentence without a column, so its tests are repeated here to
    // find the cell. A check added or moved there needs the same change here, or the message will
    // point to the wrong column. Call it only for an entry already refused: the last return of
    // each case takes whatever refusal is left.
    const QStringList& c = kColunasLancamentos;
    if (l.data && *l.data > hoje) return c[cData];
    if (l.custos && l.custos->negativo()) return c[cCustos];
    if (l.impostoRetido && l.impostoRetido->negativo()) return c[cImposto];
    if (l.preco && l.preco->negativo()) return c[cPreco];
    switch (l.tipo) {
        case TipoLancamento::Compra:
        case TipoLancamento::Venda:
            if (!l.quantidade || !l.quantidade->positivo()) return c[cQuantidade];
            if (!l.preco) return c[cPreco];
            return c[cQuantidade];
        case TipoLancamento::Desdobramento:
        case TipoLancamento::Grupamento:
            if (l.fatorNovas <= 0 || l.fatorAntigas <= 0 || l.fatorNovas == l.fatorAntigas)
                return c[cFator];
            return c[cData];
        case TipoLancamento::Bonificacao:
            if (!l.quantidade || !l.quantidade->positivo()) return c[cQuantidade];
            return c[cData];
        case TipoLancamento::Dividendo:
            if (!l.data) return c[cData];
            if (!l.preco || !l.preco->positivo()) return c[cPreco];
            return c[cQuantidade];
    }
    // An empty column name makes ProblemaLinha::texto name the line alone.
    return {};
}

// Converts the cells of one row, adding each failure to the caller's list. An empty optional is
// ambiguous: a blank number or date is an accepted unknown, while an unreadable one also lowers
// _ok, so callers must consult ok(). The row must already have all its columns, because cells are
// fetched by index, and both the row and the list must outlive the reader, which holds references
// to them.
class LeitorLinha {
  public:
    LeitorLinha(const Registro& reg, QList<ProblemaLinha>& problemas)
        : _reg(reg), _problemas(problemas) {}

    void problema(int coluna, const QString& motivo) {
        _problemas.append({_reg.linha, kColunasLancamentos.at(coluna), motivo});
        _ok = false;
    }
    bool ok() const { return _ok; }
    QString campo(int coluna) const { return semApostrofo(_reg.campos.at(coluna)); }

    std::optional<Decimal> numero(int coluna) {
        const QString t = campo(coluna).trimmed();
        if (t.isEmpty()) return std::nullopt;
        // A point is a thousands separator in a Brazilian spreadsheet: 1.234 must not pass as a
        // little more than one.
        static const QRegularExpression muitasCasas(QStringLiteral("^[-+]?[0-9]*,[0-9]{9,}$"));
        // Decimal::ler takes a point as a decimal mark, so this test has to come before it.
        if (t.contains(QLatin1Char('.'))) {
            problema(coluna,
                     QStringLiteral("%1 não é um número: os decimais vêm depois da vírgula, sem "
                                    "separador de milhar")
                         .arg(citado(t)));
        } else if (muitasCasas.match(t).hasMatch()) {
            // Decimal::ler would refuse these too, but with the general message. 0,12345678 goes
            // on to be read; 0,123456789 stops here, and so does 1,000000000.
            problema(coluna, QStringLiteral("%1 tem mais de 8 casas decimais").arg(citado(t)));
        } else if (auto d = Decimal::ler(t)) {
            return d;
        } else {
            problema(coluna, QStringLiteral("%1 não é um número").arg(citado(t)));
        }
        return std::nullopt;
    }

    std::optional<QDate> data() {
        const QString t = campo(cData).trimmed();
        if (t.isEmpty()) return std::nullopt;
        // d/M also reads what a spreadsheet rewrites without leading zeros.
        const QDate d = QDate::fromString(t, QStringLiteral("d/M/yyyy"));
        // Days that do not exist, such as 31/02/2024, fail here as well as text that is no date at
        // all.
        if (!d.isValid()) {
            problema(cData, QStringLiteral("%1 não é uma data dd/mm/aaaa").arg(citado(t)));
            return std::nullopt;
        }
        return d;
    }

    std::optional<TipoLancamento> tipo() {
        QString t = campo(cTipo).trimmed().toUpper();
        // The writer's form has no accents; this lets a hand-typed "bonificação" through, already
        // in capitals at this point.
        if (t == QStringLiteral("BONIFICAÇÃO")) t = QStringLiteral("BONIFICACAO");
        const auto tipo = tipoDeNome(t);
        if (!tipo) {
            problema(cTipo, t.isEmpty() ? QStringLiteral("falta o tipo")
                                        : QStringLiteral("%1 não é COMPRA, VENDA, DESDOBRAMENTO, "
                                                         "GRUPAMENTO, BONIFICACAO nem DIVIDENDO")
                                              .arg(citado(campo(cTipo).trimmed())));
        }
        return tipo;
    }

    // "novas:antigas", both whole and above zero.
    std::optional<std::pair<qint64, qint64>> fator() {
        const QString t = campo(cFator).trimmed();
        // At most nine digits a side keeps toLongLong from overflowing. Zeros match the pattern
        // and are refused below; equal sides such as 2:2 pass and are left to razao::conferir.
        static const QRegularExpression forma(QStringLiteral("^([0-9]{1,9}):([0-9]{1,9})$"));
        const QRegularExpressionMatch m = forma.match(t);
        if (t.isEmpty()) {
            problema(cFator, QStringLiteral("falta a proporção novas:antigas (por exemplo 2:1)"));
        } else if (!m.hasMatch() || m.captured(1).toLongLong() == 0 ||
                   m.captured(2).toLongLong() == 0) {
            problema(cFator, QStringLiteral("%1 não é uma proporção novas:antigas (por exemplo "
                                            "2:1)")
                                 .arg(citado(t)));
        } else {
            return std::pair{m.captured(1).toLongLong(), m.captured(2).toLongLong()};
        }
        return std::nullopt;
    }

  private:
    const Registro& _reg;
    QList<ProblemaLinha>& _problemas;
    bool _ok = true;
};

// Reads every cell before deciding, so one pass reports all the unreadable cells of a row rather
// than just the first.
std::optional<Lancamento> lerLinha(const Registro& reg, const QDate& hoje,
                                   QList<ProblemaLinha>& problemas) {
    LeitorLinha f(reg, problemas);
    Lancamento l;
    l.data = f.data();
    l.ticker = normalizarTickerNegociado(f.campo(cTicker));
    if (l.ticker.isEmpty()) f.problema(cTicker, QStringLiteral("falta o ticker"));
    const auto tipo = f.tipo();
    // The fallback only fills the field: a missing type has already lowered ok(), so an entry with
    // it is not returned.
    l.tipo = tipo.value_or(TipoLancamento::Compra);
    l.quantidade = f.numero(cQuantidade);
    l.preco = f.numero(cPreco);
    l.custos = f.numero(cCustos);
    l.impostoRetido = f.numero(cImposto);
    l.corretora = f.campo(cCorretora);
    l.observacao = f.campo(cObservacao);
    if (tipo && ehSplit(*tipo)) {
        // Looks at the text and not at l.quantidade, which is also empty when the cell holds
        // something unreadable.
        if (!f.campo(cQuantidade).trimmed().isEmpty())
            f.problema(cQuantidade,
                       QStringLiteral("fica vazia num desdobramento ou grupamento (a proporção "
                                      "diz a nova quantidade)"));
        if (!f.campo(cPreco).trimmed().isEmpty())
            f.problema(cPreco, QStringLiteral("fica vazio num desdobramento ou grupamento"));
        if (const auto fator = f.fator()) {
            l.fatorNovas = fator->first;
            l.fatorAntigas = fator->second;
        }
    } else if (tipo && !f.campo(cFator).trimmed().isEmpty()) {
        f.problema(cFator, QStringLiteral("só desdobramentos e grupamentos têm proporção"));
    }
    // The journal's checks wait until all cells have been read; otherwise an unreadable price
    // would be reported a second time as a missing one.
    if (!f.ok()) return std::nullopt;
    if (const auto recusa = razao::conferir(l, hoje)) {
        problemas.append({reg.linha, colunaDaConferencia(l, hoje), comoClausula(*recusa)});
        return std::nullopt;
    }
    return l;
}

LeituraLancamentos grandeDemais() {
    LeituraLancamentos r;
    r.erro = QStringLiteral(
                 "O arquivo é grande demais para um arquivo de lançamentos (mais de "
                 "%1 MB).")
                 .arg(kTamanhoMaximoLancamentos / (1024 * 1024));
    return r;
}

}  // namespace

QString tabelaLancamentos(const QList<Lancamento>& lancamentos) {
    QString t = kColunasLancamentos.join(QLatin1Char(';')) + kFimLinha;
    for (const Lancamento& l : lancamentos) {
        // A split leaves quantity and price blank even if the entry holds values, because lerLinha
        // refuses a split row with either cell filled. Costs and tax are written for every type.
        const bool split = ehSplit(l.tipo);
        const QString fator =
            split ? QStringLiteral("%1:%2").arg(l.fatorNovas).arg(l.fatorAntigas) : QString();
        const QStringList campos{
            l.data ? l.data->toString(kFormatoData) : QString(),
            campo(l.ticker),
            nomeTipo(l.tipo),
            split ? QString() : numeroLancamento(l.quantidade),
            split ? QString() : numeroLancamento(l.preco),
            numeroLancamento(l.custos),
            numeroLancamento(l.impostoRetido),
            campo(l.corretora),
            fator,
            campo(l.observacao),
        };
        t += campos.join(QLatin1Char(';')) + kFimLinha;
    }
    return t;
}

QString nomeArquivoLancamentos(const QDate& dia) {
    // Year first, so that files sorted by name are also in date order.
    return QStringLiteral("lumetra_lancamentos_%1.csv")
        .arg(dia.toString(QStringLiteral("yyyy-MM-dd")));
}

QString ProblemaLinha::texto() const {
    if (coluna.isEmpty()) return QStringLiteral("linha %1: %2").arg(linha).arg(motivo);
    // The line number goes in first, then both texts in a single call. `motivo` may quote a cell
    // containing something like %2, which a separate later arg() would take for a placeholder.
    return QStringLiteral("linha %1, coluna %2: %3").arg(linha).arg(coluna, motivo);
}

QStringList LeituraLancamentos::mensagens() const {
    if (!erro.isEmpty()) return {erro};
    QStringList r;
    r.reserve(problemas.size());
    for (const ProblemaLinha& p : problemas) r << p.texto();
    return r;
}

// Ends in one of three ways: `erro` set and no rows looked at, `problemas` filled and no entries,
// or the entries alone. A file with just the header is valid and gives an empty list.
LeituraLancamentos lerLancamentos(const QByteArray& bytes, const QDate& hoje) {
    if (bytes.size() > kTamanhoMaximoLancamentos) return grandeDemais();
    LeituraLancamentos r;
    const QList<Registro> regs = registros(decodificar(bytes));
    const QString esperado = kColunasLancamentos.join(QLatin1Char(';'));
    if (regs.isEmpty() || vazio(regs.first())) {
        r.erro = QStringLiteral("O arquivo está vazio: a primeira linha deve ser o cabeçalho %1.")
                     .arg(citado(esperado));
        return r;
    }
    QStringList cabecalho = regs.first().campos;
    // Names, order and letter case must all match, since cells are later read by position: a
    // header with ticker before data would put each value in the wrong field.
    if (cabecalho != kColunasLancamentos) {
        r.erro = QStringLiteral(
                     "O arquivo não é de lançamentos: o cabeçalho é %1, e deveria ser "
                     "\"%2\".")
                     .arg(citado(cabecalho.join(QLatin1Char(';'))), esperado);
        return r;
    }
    for (qsizetype k = 1; k < regs.size(); ++k) {
        const Registro& reg = regs.at(k);
        // A record that could not be split is reported for the whole row, and the loop goes on so
        // that later rows are checked too.
        if (!reg.erro.isEmpty()) {
            r.problemas.append({reg.linha, QString(), reg.erro});
            continue;
        }
        // Blank lines, and the rows of separators alone a spreadsheet leaves after the data.
        if (vazio(reg)) continue;
        // Guards the access by index in LeitorLinha. It follows the blank test so that a row of
        // separators is skipped whatever its length.
        if (reg.campos.size() != kNumeroColunas) {
            r.problemas.append({reg.linha, QString(),
                                QStringLiteral("tem %1 colunas, e o cabeçalho tem %2")
                                    .arg(reg.campos.size())
                                    .arg(int(kNumeroColunas))});
            continue;
        }
        if (auto l = lerLinha(reg, hoje, r.problemas)) {
            // Both lists grow together: the entry at index i starts on the line at index i.
            r.lancamentos << *l;
            r.linhas << reg.linha;
        }
    }
    // With 99 good rows and one bad, no entry is returned, so a caller cannot import part of a
    // file by mistake.
    if (!r.problemas.isEmpty()) {
        r.lancamentos.clear();
        r.linhas.clear();
    }
    return r;
}

LeituraLancamentos lerArquivoLancamentos(const QString& caminho, const QDate& hoje) {
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly)) {
        LeituraLancamentos r;
        r.erro = QStringLiteral("Não foi possível abrir %1: %2")
                     .arg(QDir::toNativeSeparators(caminho), f.errorString());
        return r;
    }
    // Checked before readAll so that an oversized file is not loaded into memory; lerLancamentos
    // checks again on the bytes it is given.
    if (f.size() > kTamanhoMaximoLancamentos) return grandeDemais();
    return lerLancamentos(f.readAll(), hoje);
}

}  // namespace lumetra::csv
