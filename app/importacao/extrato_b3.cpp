/*
 * Finds the header row of a plain table of cells and turns the rows below it into trades or
 * custody movements. The header search settles the layout and the position of each column, or
 * gives the message that refuses the whole sheet. Each later row with some text then goes to the
 * row reader of that layout, which appends a complete record, notes the row's problems or counts
 * it under a reason for not importing it. A small reader object made per row writes to the
 * result's shared problem list and remembers whether its row has failed, so a record is appended
 * only after its checks. The earliest date is gathered on the way, from rows left out too.
 */
#include "importacao/extrato_b3.h"

#include <QFileInfo>
#include <QHash>
#include <algorithm>

#include "importacao/celulas_b3.h"
#include "platform/ticker.h"

namespace lumetra::extrato_b3 {

namespace {

using planilha::Celula;
using planilha::Linha;
using planilha::Tabela;

// Blanks and case are evened out, so " PREÇO  Médio" and "preço médio" give the same key. Accents
// stay, so a caller that takes a word with and without its accent must compare with both.
QString chave(const QString& nome) {
    return nome.simplified().toCaseFolded();
}

// The columns of B3's summary by period: a file people download by mistake.
const QStringList kColunasResumo{QStringLiteral("Período (Inicial)"),
                                 QStringLiteral("Quantidade (Compra)"),
                                 QStringLiteral("Preço Médio (Compra)")};

const QStringList& colunasDe(Tipo t) {
    return t == Tipo::Negociacao ? kColunasNegociacao : kColunasMovimentacao;
}

QString lista(const QStringList& nomes) {
    return nomes.join(QStringLiteral(", "));
}

// The texts of a row's cells that are not empty.
QStringList textos(const Linha& l) {
    // Cells holding only blanks add nothing, so an empty list also means a blank row, which is how
    // ler skips one.
    QStringList t;
    for (const Celula& c : l.celulas)
        if (const QString s = texto(c); !s.isEmpty()) t << s;
    return t;
}

// Once returned by acharCabecalho, `colunas` has an entry for every name of the layout's list.
// LeitorLinha::celula counts on that.
struct Cabecalho {
    Tipo tipo = Tipo::Negociacao;
    qsizetype indice = -1;              // in the table's rows
    QHash<QString, qsizetype> colunas;  // expected name → column
};

// The columns of `l` that are among `nomes` (first occurrence of each).
QHash<QString, qsizetype> colunasPresentes(const Linha& l, const QStringList& nomes) {
    // A repeated title adds no second entry, so the map's size is the number of distinct expected
    // names found. acharCabecalho compares that size with the length of the list to tell a full
    // header from a partial one.
    QHash<QString, qsizetype> r;
    for (qsizetype c = 0; c < l.celulas.size(); ++c) {
        const QString k = chave(l.celulas.at(c).texto);
        if (k.isEmpty()) continue;
        for (const QString& n : nomes)
            if (chave(n) == k && !r.contains(n)) r.insert(n, c);
    }
    return r;
}

// The header row, or why there is none: the other layout by what it shows, a header short of some
// columns by those columns, any other sheet by the columns of both extracts.
std::variant<Cabecalho, QString> acharCabecalho(const Tabela& t) {
    // The best incomplete header so far, kept only to word the refusal if no row turns out to be
    // complete.
    struct Parcial {
        Tipo tipo;
        qsizetype indice;
        qsizetype achadas = 0;
    };
    std::optional<Parcial> melhor;
    for (qsizetype i = 0; i < t.linhas.size(); ++i) {
        const Linha& l = t.linhas.at(i);
        // One title of the summary is enough to refuse the sheet, and the test comes before the
        // layouts are tried on the same row. Rows below a complete header are not tested, as the
        // search has ended by then.
        if (!colunasPresentes(l, kColunasResumo).isEmpty()) {
            // The number is put in first and the two lists together in one call, so a cell text
            // that happens to contain "%3" is not taken for a place to fill.
            return QStringLiteral(
                       "A planilha é o resumo da negociação por período (linha %1: %2), não o "
                       "extrato dos negócios. Na Área do Investidor da B3, baixe o extrato de "
                       "Negociação, com as colunas %3.")
                .arg(l.numero)
                .arg(lista(textos(l)), lista(kColunasNegociacao));
        }
        for (Tipo tipo : {Tipo::Negociacao, Tipo::Movimentacao}) {
            const QHash<QString, qsizetype> achadas = colunasPresentes(l, colunasDe(tipo));
            // Only presence counts: the columns may stand in any order and with others between
            // them.
            if (achadas.size() == colunasDe(tipo).size()) return Cabecalho{tipo, i, achadas};
            // The two layouts share two titles, Instituição and Quantidade, so at least three are
            // needed before a row says which extract it resembles. On a tie the earlier row stays,
            // and within a row Negociação, which is tried first.
            if (achadas.size() >= 3 && (!melhor || achadas.size() > melhor->achadas))
                melhor = Parcial{tipo, i, achadas.size()};
        }
    }
    if (melhor) {
        const Linha& l = t.linhas.at(melhor->indice);
        // Parcial keeps only the count, so the names are looked up again to list those that are
        // missing.
        const QHash<QString, qsizetype> achadas = colunasPresentes(l, colunasDe(melhor->tipo));
        QStringList faltam;
        for (const QString& n : colunasDe(melhor->tipo))
            if (!achadas.contains(n)) faltam << n;
        return QStringLiteral(
                   "O cabeçalho da linha %1 (%2) parece o de um extrato de %3 da B3, mas faltam "
                   "as colunas %4. Nada foi lido.")
            .arg(l.numero)
            .arg(lista(textos(l)), nomeTipo(melhor->tipo), lista(faltam));
    }
    // The first row kept in the table is quoted with its own number, which is above 1 when the
    // sheet starts with blank rows.
    const QString encontrado = t.linhas.isEmpty() ? QStringLiteral("a planilha está vazia")
                                                  : QStringLiteral("a linha %1 traz %2")
                                                        .arg(t.linhas.first().numero)
                                                        .arg(lista(textos(t.linhas.first())));
    return QStringLiteral(
               "A planilha não é um extrato da B3 (%1). Esperado o extrato de Negociação, com as "
               "colunas %2, ou o de Movimentação, com as colunas %3.")
        .arg(encontrado, lista(kColunasNegociacao), lista(kColunasMovimentacao));
}

// Reads one row's cells by column name, noting each problem.
class LeitorLinha {
  public:
    // Only references are kept, so the row, header, table, date and problem list must outlive the
    // reader. One reader serves one row: a second row read through it would inherit the first
    // one's failure.
    LeitorLinha(const Linha& l, const Cabecalho& c, const Tabela& t, const QDate& hoje,
                QList<Problema>& problemas)
        : _l(l), _c(c), _t(t), _hoje(hoje), _problemas(problemas) {}

    // A name missing from the map would give 0, which is column A, with no error, so `coluna` must
    // be spelled as in the layout's list. A row shorter than the header gives an empty cell.
    Celula celula(const QString& coluna) const { return _l.celula(_c.colunas.value(coluna)); }
    QString texto(const QString& coluna) const { return extrato_b3::texto(celula(coluna)); }

    // Noting a problem does not stop the reading: callers go on to the other cells, so a row with
    // a bad date and a bad price yields two entries at once.
    void problema(const QString& coluna, const QString& motivo) {
        _problemas.append({_l.numero, coluna, motivo});
        _ok = false;
    }
    bool ok() const { return _ok; }

    // A future date is noted as a problem and still returned, so a value here does not mean the
    // row is good; ok() tells that. A row dated `hoje` itself passes.
    std::optional<QDate> data(const QString& coluna) {
        const auto v = extrato_b3::data(celula(coluna), _t.datas1904);
        if (const QString* erro = std::get_if<QString>(&v)) {
            problema(coluna, *erro);
            return std::nullopt;
        }
        const std::optional<QDate> d = std::get<std::optional<QDate>>(v);
        if (!d)
            problema(coluna, QStringLiteral("a data está vazia"));
        else if (*d > _hoje)
            problema(coluna, QStringLiteral("%1 é uma data futura").arg(textoData(*d)));
        return d;
    }

    // The date of a row that is not imported: it still tells where the extract starts.
    std::optional<QDate> dataSemConferir(const QString& coluna) const {
        // An unreadable date gives nullopt without a problem, since a row that is left out must
        // not also be reported as bad.
        const auto v = extrato_b3::data(celula(coluna), _t.datas1904);
        const auto* d = std::get_if<std::optional<QDate>>(&v);
        return d ? *d : std::nullopt;
    }

    // An empty cell gives nullopt; with `exigido`, a problem too.
    std::optional<Decimal> numero(const QString& coluna, bool exigido) {
        // Zero and negative numbers pass here; positivo adds that bound.
        const auto v = extrato_b3::numero(celula(coluna));
        if (const QString* erro = std::get_if<QString>(&v)) {
            problema(coluna, *erro);
            return std::nullopt;
        }
        const std::optional<Decimal> d = std::get<std::optional<Decimal>>(v);
        if (!d && exigido) problema(coluna, QStringLiteral("o valor está vazio"));
        return d;
    }

    // nullopt stands for an unreadable, an empty or a non-positive cell. Of these, only an empty
    // cell with `exigido` false leaves ok() as it was.
    std::optional<Decimal> positivo(const QString& coluna, bool exigido) {
        const std::optional<Decimal> d = numero(coluna, exigido);
        if (d && !d->positivo()) {
            problema(coluna, QStringLiteral("%1 não é maior que zero").arg(d->texto()));
            return std::nullopt;
        }
        return d;
    }

    // A B3 share's code: "PETR4", "PETR4F" (odd lot) or "PETR4 - PETROBRAS…" (a product).
    std::optional<QString> ticker(const QString& coluna, const QString& textoCodigo) {
        // The separator includes its blanks: "PETR4 - PETROBRAS" gives "PETR4", and a text without
        // it is taken whole, so both extracts can use this method.
        const QString codigo = textoCodigo.section(QStringLiteral(" - "), 0, 0).trimmed();
        const QString t = normalizarTickerNegociado(codigo);
        // The suffix is taken off for the check alone; the normalised ticker is what the caller
        // gets.
        if (codigo.isEmpty() || !_isB3(t) || !ehCodigoB3(codigoSemSufixo(t))) {
            problema(coluna,
                     codigo.isEmpty()
                         ? QStringLiteral("o código está vazio")
                         : QStringLiteral("«%1» não é o código de uma ação da B3").arg(codigo));
            return std::nullopt;
        }
        return t;
    }

  private:
    const Linha& _l;
    const Cabecalho& _c;
    const Tabela& _t;
    const QDate& _hoje;
    QList<Problema>& _problemas;
    // Goes to false with the first problem and never back.
    bool _ok = true;
};

// The reason's exact text is the grouping key: two rows of one market share an entry that lists
// both row numbers, while a market spelled in another case gets its own.
void naoImportar(Extrato& e, const QString& motivo, int linha) {
    for (NaoImportado& n : e.naoImportados)
        if (n.motivo == motivo) {
            n.linhas << linha;
            return;
        }
    e.naoImportados.append({motivo, {linha}});
}

// nullopt changes nothing, so callers can pass on a date that could not be read.
void notarData(Extrato& e, const std::optional<QDate>& d) {
    if (d && (!e.primeiraData || *d < *e.primeiraData)) e.primeiraData = d;
}

// The market is judged first, because a row of another market is set aside without its other cells
// being checked. An empty market is a problem of the row, and the reading goes on to find the
// rest.
void lerNegocio(Extrato& e, LeitorLinha& r, int linha) {
    const QString mercado = r.texto(QStringLiteral("Mercado"));
    const QString m = chave(mercado);
    if (m.isEmpty()) {
        r.problema(QStringLiteral("Mercado"), QStringLiteral("o mercado está vazio"));
    } else if (m != chave(QStringLiteral("Mercado à Vista")) &&
               m != chave(QStringLiteral("Mercado Fracionário"))) {
        notarData(e, r.dataSemConferir(QStringLiteral("Data do Negócio")));
        naoImportar(e,
                    QStringLiteral("%1: mercado não importado (só Mercado à Vista e Mercado "
                                   "Fracionário)")
                        .arg(mercado),
                    linha);
        return;
    }
    Negocio n;
    n.linha = linha;
    const std::optional<QDate> data = r.data(QStringLiteral("Data do Negócio"));
    const QString tipo = chave(r.texto(QStringLiteral("Tipo de Movimentação")));
    // chave has folded the text, so these words must be written in lower case.
    if (tipo == QLatin1String("compra"))
        n.tipo = TipoLancamento::Compra;
    else if (tipo == QLatin1String("venda"))
        n.tipo = TipoLancamento::Venda;
    else
        r.problema(QStringLiteral("Tipo de Movimentação"),
                   QStringLiteral("«%1» não é Compra nem Venda")
                       .arg(r.texto(QStringLiteral("Tipo de Movimentação"))));
    // Taken from the cell and not through r.texto, so blanks inside the broker's name stay as the
    // file has them.
    n.corretora = r.celula(QStringLiteral("Instituição")).texto.trimmed();
    if (n.corretora.isEmpty())
        r.problema(QStringLiteral("Instituição"), QStringLiteral("a instituição está vazia"));
    const std::optional<QString> ticker = r.ticker(QStringLiteral("Código de Negociação"),
                                                   r.texto(QStringLiteral("Código de Negociação")));
    const std::optional<Decimal> qtd = r.positivo(QStringLiteral("Quantidade"), true);
    // The quantity stays set after this problem, so the check of the total below still runs.
    if (qtd && !qtd->ehInteiro())
        r.problema(QStringLiteral("Quantidade"),
                   QStringLiteral("%1 não é um número inteiro de ações").arg(qtd->texto()));
    const std::optional<Decimal> preco = r.positivo(QStringLiteral("Preço"), true);
    const std::optional<Decimal> valor = r.numero(QStringLiteral("Valor"), true);
    // The file's total may differ from the product by one centavo either way: 3 × 36,92 is 110,76,
    // so 110,75 and 110,77 pass and 110,78 is a problem. With one of the three missing there is
    // nothing to compare, and its own problem is already noted.
    if (qtd && preco && valor) {
        const Montante calculado = Montante::produto(*qtd, *preco);
        const Montante diferenca = calculado - Montante::de(*valor);
        if (max(diferenca, -diferenca) > Montante::deCentavos(1))
            r.problema(QStringLiteral("Valor"), QStringLiteral("Quantidade × Preço dá %1, não %2")
                                                    .arg(calculado.textoFixo(2), valor->texto()));
    }
    // Comes before the return below, so a row with some other problem still counts for the
    // earliest date.
    notarData(e, data);
    // Every cell read above is required, so a missing one has already made ok() false; the
    // optionals are tested as well because they are dereferenced next.
    if (!r.ok() || !data || !ticker || !qtd || !preco) return;
    n.data = *data;
    n.ticker = *ticker;
    n.quantidade = *qtd;
    n.preco = *preco;
    e.negocios.append(n);
}

struct TipoMovimento {
    QString nome;
    std::optional<Evento> evento;  // nullopt: the settlement of trades
};

// One static list for all calls: lerMovimento compares iterators taken from separate calls, which
// is valid only within the same list. Three names lead to Rendimento, and Movimento::nome keeps
// them apart.
const QList<TipoMovimento>& tiposMovimento() {
    static const QList<TipoMovimento> t{
        {QStringLiteral("Desdobro"), Evento::Desdobro},
        {QStringLiteral("Grupamento"), Evento::Grupamento},
        {QStringLiteral("Bonificação em Ativos"), Evento::Bonificacao},
        {QStringLiteral("Fração em Ativos"), Evento::Fracao},
        {QStringLiteral("Leilão de Fração"), Evento::LeilaoFracao},
        {QStringLiteral("Dividendo"), Evento::Rendimento},
        {QStringLiteral("Juros Sobre Capital Próprio"), Evento::Rendimento},
        {QStringLiteral("Rendimento"), Evento::Rendimento},
        {QStringLiteral("Transferência - Liquidação"), std::nullopt},
    };
    return t;
}

void lerMovimento(Extrato& e, LeitorLinha& r, int linha) {
    const QString nome = r.texto(QStringLiteral("Movimentação"));
    const auto tipo =
        std::find_if(tiposMovimento().cbegin(), tiposMovimento().cend(),
                     [&](const TipoMovimento& t) { return chave(t.nome) == chave(nome); });
    if (nome.isEmpty()) {
        r.problema(QStringLiteral("Movimentação"), QStringLiteral("a movimentação está vazia"));
        return;
    }
    // Both kinds of row that are left out give their date here, ahead of the two returns. The end
    // test must come first, since `tipo` cannot be dereferenced when no name matched.
    if (tipo == tiposMovimento().cend() || !tipo->evento)
        notarData(e, r.dataSemConferir(QStringLiteral("Data")));
    if (tipo == tiposMovimento().cend()) {
        naoImportar(e, QStringLiteral("%1: movimentação não importada").arg(nome), linha);
        return;
    }
    if (!tipo->evento) {
        // The list's spelling of the name is used, so rows that differ only in case fall under one
        // reason.
        naoImportar(e,
                    QStringLiteral("%1: liquidação de negócios, que vêm do extrato de Negociação")
                        .arg(tipo->nome),
                    linha);
        return;
    }
    // Both spellings are accepted, with and without the accent. The direction is only checked:
    // Movimento has no field for it.
    const QString sentido = chave(r.texto(QStringLiteral("Entrada/Saída")));
    if (sentido != QLatin1String("credito") && sentido != chave(QStringLiteral("Crédito")) &&
        sentido != QLatin1String("debito") && sentido != chave(QStringLiteral("Débito")))
        r.problema(QStringLiteral("Entrada/Saída"),
                   QStringLiteral("«%1» não é Credito nem Debito")
                       .arg(r.texto(QStringLiteral("Entrada/Saída"))));
    const std::optional<QDate> data = r.data(QStringLiteral("Data"));
    notarData(e, data);
    Movimento m;
    m.linha = linha;
    m.evento = *tipo->evento;
    m.nome = tipo->nome;
    // May stay empty: unlike in a trade, a missing institution is not a problem here.
    m.corretora = r.celula(QStringLiteral("Instituição")).texto.trimmed();
    const std::optional<QString> ticker =
        r.ticker(QStringLiteral("Produto"), r.texto(QStringLiteral("Produto")));
    // Income and auction proceeds need an amount and the other events a quantity. A Desdobro with
    // "-" as its value passes, but with "-" as its quantity it is a problem. A quantity that is
    // present must be above zero for either kind.
    const bool comQuantidade = m.evento != Evento::Rendimento && m.evento != Evento::LeilaoFracao;
    const bool comValor = m.evento == Evento::Rendimento || m.evento == Evento::LeilaoFracao;
    m.quantidade = r.positivo(QStringLiteral("Quantidade"), comQuantidade);
    m.precoUnitario = r.numero(QStringLiteral("Preço unitário"), false);
    m.valor = comValor ? r.positivo(QStringLiteral("Valor da Operação"), true)
                       : r.numero(QStringLiteral("Valor da Operação"), false);
    if (!r.ok() || !data || !ticker) return;
    m.data = *data;
    m.ticker = *ticker;
    e.movimentos.append(m);
}

}  // namespace

QString Problema::texto() const {
    if (coluna.isEmpty()) return QStringLiteral("linha %1: %2").arg(linha).arg(motivo);
    return QStringLiteral("linha %1, coluna %2: %3").arg(linha).arg(coluna, motivo);
}

QString nomeTipo(Tipo tipo) {
    return tipo == Tipo::Negociacao ? QStringLiteral("Negociação") : QStringLiteral("Movimentação");
}

// When the sheet is refused only `erro` is set, so `tipo` is then just its default and says
// nothing of the file.
Extrato ler(const Tabela& tabela, const QDate& hoje) {
    Extrato e;
    const auto achado = acharCabecalho(tabela);
    if (const QString* erro = std::get_if<QString>(&achado)) {
        e.erro = *erro;
        return e;
    }
    const Cabecalho& cab = std::get<Cabecalho>(achado);
    e.tipo = cab.tipo;
    e.linhaCabecalho = tabela.linhas.at(cab.indice).numero;
    // Rows above the header, such as a title, are neither read nor counted.
    for (qsizetype i = cab.indice + 1; i < tabela.linhas.size(); ++i) {
        const Linha& l = tabela.linhas.at(i);
        if (textos(l).isEmpty()) continue;
        LeitorLinha r(l, cab, tabela, hoje, e.problemas);
        if (cab.tipo == Tipo::Negociacao)
            lerNegocio(e, r, l.numero);
        else
            lerMovimento(e, r, l.numero);
    }
    return e;
}

// A file that cannot be read and a sheet that is refused reach the caller the same way, as an
// Extrato whose `erro` is set.
Extrato lerArquivo(const QString& caminho, const QDate& hoje) {
    const planilha::Leitura lida = planilha::lerArquivo(caminho);
    if (!lida.tabela) {
        Extrato e;
        e.erro = lida.erro;
        return e;
    }
    return ler(*lida.tabela, hoje);
}

}  // namespace lumetra::extrato_b3
