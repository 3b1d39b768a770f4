#pragma once

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include "portfolio/lancamento.h"

// The ledger as a spreadsheet file, in the form of the journal's other CSV files (byte-order mark,
// ';', decimal comma, dd/MM/yyyy, CRLF), and its reader: a file the person keeps, edits by hand
// or brings from another computer, and imports back.
namespace lumetra::csv {

// The columns, in this order, as the header row writes them.
inline const QStringList kColunasLancamentos{
    QStringLiteral("data"),           QStringLiteral("ticker"),    QStringLiteral("tipo"),
    QStringLiteral("quantidade"),     QStringLiteral("preco"),     QStringLiteral("custos"),
    QStringLiteral("imposto_retido"), QStringLiteral("corretora"), QStringLiteral("fator"),
    QStringLiteral("observacao")};

// Files larger than this are refused unread: a lifetime of trades is a small fraction of it.
inline constexpr qint64 kTamanhoMaximoLancamentos = 32LL * 1024 * 1024;

// The file's text, header row first, without the byte-order mark. Numbers are exact; an empty
// cell is an unknown value (a known zero is written "0"); a split's ratio is "novas:antigas" and
// its quantity and price are empty.
QString tabelaLancamentos(const QList<Lancamento>& lancamentos);
QString nomeArquivoLancamentos(const QDate& dia);

// One thing wrong in a file: its line (the header is line 1; a quoted field may span lines, a row
// is named by the line it starts on), its column (empty for the row as a whole), what is wrong.
struct ProblemaLinha {
    int linha = 0;
    QString coluna;
    QString motivo;
    // "linha 4, coluna preco: \"12,3,4\" não é um número".
    QString texto() const;
    bool operator==(const ProblemaLinha&) const = default;
};

struct LeituraLancamentos {
    // The rows, in the file's order, and the line each starts on; empty unless ok().
    QList<Lancamento> lancamentos;
    QList<int> linhas;
    // The file as a whole cannot be read (too large, not a ledger file).
    QString erro;
    // Every bad row's problems.
    QList<ProblemaLinha> problemas;

    bool ok() const { return erro.isEmpty() && problemas.isEmpty(); }
    // The error or every problem, one a line.
    QStringList mensagens() const;
};

// Checks every row before anything is kept: the header must be exactly the columns above; each
// cell must read (RFC 4180 quotes, an apostrophe put against formulas dropped, decimal comma,
// dd/MM/yyyy or empty for an unknown date) and each row pass the journal's own checks of a typed
// line as of `hoje`. Tickers are normalised (PETR4F is PETR4.SA). Bytes that are not UTF-8 are
// read as Latin-1 (a spreadsheet saved in the system's code page).
LeituraLancamentos lerLancamentos(const QByteArray& bytes, const QDate& hoje);
LeituraLancamentos lerArquivoLancamentos(const QString& caminho, const QDate& hoje);

}  // namespace lumetra::csv
