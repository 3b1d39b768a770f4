#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

// The reading side of a ';' spreadsheet file, shared by every importer of one: the bytes made
// text, the text split into records. What the fields mean is each importer's business.
namespace lumetra::csv {

// One record of the file as split by the quoting rules.
struct Registro {
    // The line the record starts on (the first line is 1): a quoted field may span lines.
    int linha = 0;
    QStringList campos;
    // The quoting could not be followed ("aspas abertas e não fechadas até o fim do arquivo");
    // empty when it could.
    QString erro;
};

// Splits the text into records (RFC 4180: fields in quotes may hold ';', quotes doubled and line
// breaks). CRLF, LF and a lone CR end a record. After a record whose quotes never close nothing
// follows.
QList<Registro> registros(QStringView texto);

// The bytes as text: UTF-8 without its byte-order mark, or Latin-1 when they are not UTF-8 (a
// spreadsheet saved in the system's code page).
QString decodificar(const QByteArray& bytes);

}  // namespace lumetra::csv
