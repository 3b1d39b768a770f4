/*
 * Reads a ';' separated file in two calls: decodificar() makes text of the bytes, then registros()
 * splits it in one forward pass. A single index moves through the text, and the line counter
 * follows it at each line break, inside quotes or out, so a record's line number matches the file.
 */
#include "platform/registros_csv.h"

#include <QStringDecoder>

namespace lumetra::csv {

QList<Registro> registros(QStringView t) {
    QList<Registro> r;
    int linha = 1;
    qsizetype i = 0;
    const qsizetype n = t.size();
    const auto fimDeLinha = [&](qsizetype k) { return t[k] == u'\n' || t[k] == u'\r'; };
    // Steps over CRLF as one break, so it counts as one line.
    const auto pularFimDeLinha = [&] {
        if (t[i] == u'\r' && i + 1 < n && t[i + 1] == u'\n') ++i;
        ++i;
        ++linha;
    };
    while (i < n) {
        Registro reg;
        reg.linha = linha;
        QString campo;
        bool fim = false;
        while (!fim) {
            campo.clear();
            if (i < n && t[i] == u'"') {
                ++i;
                bool fechado = false;
                while (i < n) {
                    if (t[i] == u'"') {
                        // Two quotes in a row stand for one in the content: "a""b" reads as a"b.
                        if (i + 1 < n && t[i + 1] == u'"') {
                            campo += u'"';
                            i += 2;
                            continue;
                        }
                        ++i;
                        fechado = true;
                        break;
                    }
                    if (fimDeLinha(i)) {
                        const bool crlf = t[i] == u'\r' && i + 1 < n && t[i + 1] == u'\n';
                        campo += crlf ? QStringLiteral("\r\n") : QString(t[i]);
                        pularFimDeLinha();
                        continue;
                    }
                    campo += t[i++];
                }
                if (!fechado) {
                    reg.erro = QStringLiteral("aspas abertas e não fechadas até o fim do arquivo");
                    reg.campos << campo;
                    r << reg;
                    return r;
                }
                // The record keeps its first error, and splitting goes on: "ab"x;c still gives the
                // fields ab and c.
                if (i < n && t[i] != u';' && !fimDeLinha(i) && reg.erro.isEmpty())
                    reg.erro = QStringLiteral("texto depois das aspas que fecham um campo");
                // What follows the closing quote up to the separator is not part of the field.
                while (i < n && t[i] != u';' && !fimDeLinha(i)) ++i;
            } else {
                while (i < n && t[i] != u';' && !fimDeLinha(i)) campo += t[i++];
            }
            reg.campos << campo;
            if (i >= n) {
                fim = true;
            } else if (t[i] == u';') {
                // Another pass follows even at the end of the text, so "a;" without its quotes
                // gives two fields, the second empty.
                ++i;
            } else {
                pularFimDeLinha();
                fim = true;
            }
        }
        r << reg;
    }
    return r;
}

QString decodificar(const QByteArray& bytes) {
    QByteArrayView b(bytes);
    if (b.startsWith("\xEF\xBB\xBF")) b = b.sliced(3);
    // Stateless makes a sequence cut off at the end an error too, instead of a remainder kept for
    // a next call.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    // The decoding runs when the result becomes a QString, so hasError() has its answer only after
    // this line.
    QString t = utf8.decode(b);
    if (!utf8.hasError()) return t;
    return QString::fromLatin1(b);
}

}  // namespace lumetra::csv
