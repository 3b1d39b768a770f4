#pragma once

#include <QByteArray>
#include <QDate>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include "portfolio/ativo_carteira.h"
#include "portfolio/diario.h"
#include "portfolio/operacao_historico.h"

// The journal as spreadsheet files, in the form Brazilian spreadsheets open without an import
// step: UTF-8 with a byte-order mark, ';' between fields, a decimal comma, dates as dd/MM/yyyy,
// one header row, CRLF line ends, quoting as RFC 4180 asks.
namespace lumetra::csv {

// One field: quoted when it holds ';', '"', a line break or a blank at either end (quotes
// doubled). A text that a spreadsheet would run as a formula (first character '=', '+', '-',
// '@', a tab or a carriage return) gets a leading apostrophe, so it shows as text; so does one
// that has apostrophes before such a character, so that a reader that drops one apostrophe where
// comecaComoFormula holds after it gets the text back.
QString campo(const QString& texto);
// The first character after any apostrophes is one of those above.
bool comecaComoFormula(QStringView texto);

// A real with a decimal comma and no grouping: record fields in their shortest exact form (40
// gives 40, 0.1 gives 0,1), derived values with a fixed number of decimals.
QString numeroExato(double valor);
QString numero(double valor, int casas);

// The files' texts, header row first, without the byte-order mark. Positions carry every field
// of the record and what their card shows (current price, result in % and money, status);
// closed trades every field and the realised result, and what holding would give today where a
// price is known (blank otherwise). `cotacoes` are the last known prices.
QString tabelaPosicoes(const QList<AtivoCarteira>& carteira,
                       const QHash<QString, double>& cotacoes);
QString tabelaOperacoes(const QList<OperacaoHistorico>& historico,
                        const QHash<QString, double>& cotacoes);

// The bytes of a file: byte-order mark then UTF-8.
QByteArray bytesArquivo(const QString& tabela);

// The names of the files of an export made on `dia` (the ledger's: nomeArquivoLancamentos).
QString nomeArquivoPosicoes(const QDate& dia);
QString nomeArquivoOperacoes(const QDate& dia);

struct ResultadoExportacao {
    bool ok = false;
    QStringList arquivos;  // full paths written
    QString mensagem;      // one line for the user, success or failure
};

// Writes the three files (positions, closed trades, the ledger) into `pasta` (which must exist);
// each file is written whole or not at all. An existing file of the same name is replaced.
ResultadoExportacao exportarCsv(const QString& pasta, const Diario& diario,
                                const QHash<QString, double>& cotacoes, const QDate& dia);

}  // namespace lumetra::csv
