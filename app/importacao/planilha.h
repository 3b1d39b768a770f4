#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>

// A spreadsheet's first sheet as plain cells, read from an Excel workbook (.xlsx) or from the same
// table saved as CSV (';', UTF-8): what the importers read before they know which extract it is.
// Nothing here interprets a cell; numbers keep the text the file wrote, so no binary floating
// point comes between the file and the exact value.
namespace lumetra::planilha {

struct Celula {
    enum class Tipo { Vazia, Numero, Texto };
    Tipo tipo = Tipo::Vazia;
    // A number as the workbook wrote it ("36.92", "1.5E-3", "45366"); a text as it stands (shared
    // and inline strings alike; a formula's cached value). A CSV's cells are all texts.
    QString texto;

    bool vazia() const { return tipo == Tipo::Vazia; }
    bool operator==(const Celula&) const = default;
};

struct Linha {
    // The row's number in the sheet (the first row is 1), or, for a CSV, the file's line the row
    // starts on: what a person sees beside the row in a spreadsheet or an editor.
    int numero = 0;
    // By column (A is 0). Cells the file leaves out are Vazia; empty cells at the end may be left
    // out.
    QList<Celula> celulas;

    Celula celula(qsizetype coluna) const {
        return coluna >= 0 && coluna < celulas.size() ? celulas.at(coluna) : Celula{};
    }
};

struct Tabela {
    // The sheet's name ("Negociação"); empty for a CSV.
    QString nomeFolha;
    // Date cells count days from 1904-01-01 instead of 1899-12-30 (a workbook setting).
    bool datas1904 = false;
    // The rows that have at least one cell, in the sheet's order.
    QList<Linha> linhas;
};

struct Leitura {
    std::optional<Tabela> tabela;
    // Why the file cannot be read, one sentence for a person ("O arquivo não é uma planilha do
    // Excel (.xlsx) nem um CSV."); empty when `tabela` holds the sheet.
    QString erro;
};

// Files larger than this are refused unread, and so is a workbook whose parts would unpack to
// more than kTamanhoMaximoDescompactado: a lifetime of trades is a small fraction of either.
inline constexpr qint64 kTamanhoMaximo = 64LL * 1024 * 1024;
inline constexpr qint64 kTamanhoMaximoDescompactado = 512LL * 1024 * 1024;

// The workbook's first sheet (in the workbook's order). The bound on the unpacked bytes is a
// parameter for the tests of it.
Leitura lerXlsx(const QByteArray& bytes,
                qint64 maximoDescompactado = kTamanhoMaximoDescompactado);
// A ';' table (RFC 4180 quotes), UTF-8 with or without a byte-order mark, Latin-1 when the bytes
// are not UTF-8.
Leitura lerCsv(const QByteArray& bytes);
// A file by its content: a zip is read as a workbook, anything else as a CSV.
Leitura lerArquivo(const QString& caminho);

}  // namespace lumetra::planilha
