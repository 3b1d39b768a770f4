// The workbook (.xlsx) reader: the zip through minizip (planilha_zip), each XML part through
// QXmlStreamReader as it is inflated, so that memory holds the file, the table and one piece of
// XML at a time.
#include <QDir>
#include <QLocale>
#include <QUrl>
#include <QVarLengthArray>
#include <QXmlStreamReader>

#include "importacao/planilha.h"
#include "importacao/planilha_zip.h"

namespace lumetra::planilha {

namespace {

using detalhe::danificado;
using detalhe::Falha;
using detalhe::Zip;
using Token = QXmlStreamReader::TokenType;

// The bytes fed to the XML reader at a time.
constexpr qint64 kPedaco = 64 * 1024;
// Excel's own limits: its last row, and the longest text a cell holds.
constexpr int kUltimaLinha = 1'048'576;
// Applied by ParteXml::texto while a text is being gathered, so shared, inline and cached texts
// all obey it.
constexpr qsizetype kMaximoCaracteresCelula = 32'767;
// An extract has about ten columns and a lifetime of trades some hundred thousand rows: the
// bounds below are far beyond both and keep a hostile file's table to some hundred megabytes.
constexpr int kMaximoColunas = 1024;
// Gaps count too, because they take up places in a row's list: a row filled only in its 1024th
// column counts 1024, and 3,906 such rows fit.
constexpr qint64 kMaximoCelulas = 4'000'000;
// The count and the total length are bounded apart, since a million texts of the longest size
// allowed would go far beyond the second bound.
constexpr qint64 kMaximoTextos = 1'000'000;
// In UTF-16 units of two bytes each, so the texts' characters take up to 128 MiB.
constexpr qint64 kMaximoCaracteresTextos = 64LL * 1024 * 1024;

// Its presence in the archive is what lerXlsx takes as the mark of a workbook.
const QString kLivro = QStringLiteral("xl/workbook.xml");
const QString kRelacoesLivro = QStringLiteral("xl/_rels/workbook.xml.rels");
// Tried only when the workbook's relationships name no part for the shared texts.
const QString kTextosPadrao = QStringLiteral("xl/sharedStrings.xml");

// Groups digits as the messages' readers expect: 4000000 becomes "4.000.000".
QString milhares(qint64 n) {
    return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(n);
}

Falha muitasCelulas(const QString& oque, qint64 maximo) {
    return {QStringLiteral("A planilha tem mais de %1 %2, mais do que um extrato pode ter; o "
                           "arquivo não foi lido.")
                .arg(milhares(maximo), oque)};
}

// "A", "Z", "AA"…: the column's name for a person (0 is A).
QString nomeColuna(int coluna) {
    QString r;
    // Base 26 without a zero digit, hence the 1 taken off before both the remainder and the
    // division. For column 27, c is 28: 27 % 26 = 1 gives B, then 27 / 26 = 1 gives A, so the name
    // is "AB".
    for (int c = coluna + 1; c > 0; c = (c - 1) / 26) r.prepend(QChar(u'A' + (c - 1) % 26));
    return r;
}

QString referencia(int coluna, int linha) {
    return nomeColuna(coluna) + QString::number(linha);
}

// What a number cell may hold: the decimal text a spreadsheet writes ("36.92", "-1.5E-3").
bool numeroValido(QStringView t) {
    // One scan from left to right, which accepts the text only if it ends exactly at the last
    // character. Blanks, commas and currency signs therefore fail, as do digits other than 0 to 9.
    qsizetype i = 0;
    const qsizetype n = t.size();
    const auto digitos = [&] {
        const qsizetype inicio = i;
        while (i < n && t[i] >= u'0' && t[i] <= u'9') ++i;
        return i - inicio;
    };
    if (i < n && (t[i] == u'-' || t[i] == u'+')) ++i;
    qsizetype algarismos = digitos();
    if (i < n && t[i] == u'.') {
        ++i;
        algarismos += digitos();
    }
    // Digits on both sides of the point are counted together: "5." and ".5" pass, while "." and
    // "-" alone do not.
    if (algarismos == 0) return false;
    if (i < n && (t[i] == u'E' || t[i] == u'e')) {
        ++i;
        if (i < n && (t[i] == u'-' || t[i] == u'+')) ++i;
        if (digitos() == 0) return false;
    }
    return i == n;
}

// One XML part of the workbook, fed to the XML reader piece by piece as it is inflated.
class ParteXml {
  public:
    // The zip's reading calls name no part, they act on the one that is open, so two ParteXml over
    // the same Zip must not be alive together. If opening throws, the destructor does not run and
    // nothing is closed.
    ParteXml(Zip& zip, const QString& nome) : _zip(zip), _nome(nome) { _zip.abrirParte(nome); }
    ~ParteXml() { _zip.fecharParte(); }
    // A copy would close the part a second time.
    ParteXml(const ParteXml&) = delete;
    ParteXml& operator=(const ParteXml&) = delete;

    // Every walk through a part goes by this method, so callers only see valid tokens: bad XML and
    // document types throw, and running out of bytes is dealt with inside. That is also why the
    // callers' loops end on a truncated part.
    Token proximo() {
        for (;;) {
            const Token t = _xml.readNext();
            if (t == Token::EndDocument) {
                // The rest of the part is inflated too, so that its size and checksum are
                // checked.
                while (!_fimDados) _fimDados = _zip.ler(kPedaco).isEmpty();
            }
            if (t == Token::Invalid) {
                // The XML reader reports a premature end whenever it has used up the bytes fed so
                // far, the very first call included. While the zip may still have data, that means
                // feed a piece and read again; after the zip's empty piece it is a real error and
                // falls to the throw below.
                if (_xml.error() == QXmlStreamReader::PrematureEndOfDocumentError && !_fimDados) {
                    const QByteArray pedaco = _zip.ler(kPedaco);
                    if (pedaco.isEmpty())
                        _fimDados = true;
                    else
                        _xml.addData(pedaco);
                    continue;
                }
                throw danificado(QStringLiteral("o XML da parte %1 tem um erro na linha %2, "
                                                "coluna %3")
                                     .arg(_nome)
                                     .arg(_xml.lineNumber())
                                     .arg(_xml.columnNumber()));
            }
            // A workbook's parts never declare a document type: entities are not expanded.
            if (t == Token::DTD)
                throw danificado(QStringLiteral("a parte %1 declara um tipo de documento, que "
                                                "uma planilha não tem")
                                     .arg(_nome));
            return t;
        }
    }

    QXmlStreamReader& xml() { return _xml; }
    QStringView nome() const { return _xml.name(); }
    // The view belongs to the element just read, so use or copy it before the next proximo(). A
    // missing attribute gives an empty view.
    QStringView atributo(const char* nome) const {
        return _xml.attributes().value(QLatin1StringView(nome));
    }

    // The text of the element just started, up to its end: the characters of its `t` and `v`
    // elements (itself included), rich-text runs joined, phonetic runs (`rPh`) left out.
    QString texto() {
        enum Tipo : char { Outro, Texto, Fonetico };
        const auto tipo = [](QStringView n) {
            if (n == u"t" || n == u"v") return Texto;
            return n == u"rPh" ? Fonetico : Outro;
        };
        // A stack with the kind of each open element, starting with the one the caller has just
        // met. It becomes empty when that element closes, so the end tag is consumed and the
        // caller goes on after it.
        QVarLengthArray<Tipo, 8> abertos{tipo(nome())};
        // A count and not a flag, so that text at any depth inside a phonetic run is left out.
        int foneticos = 0;
        QString r;
        while (!abertos.isEmpty()) {
            switch (proximo()) {
                case Token::StartElement:
                    abertos.append(tipo(nome()));
                    if (abertos.last() == Fonetico) ++foneticos;
                    break;
                case Token::EndElement:
                    if (abertos.last() == Fonetico) --foneticos;
                    abertos.removeLast();
                    break;
                case Token::Characters:
                    // Only text directly inside a `t` or `v` counts, which drops the blanks
                    // between elements. An `si` holding runs "Merca" and "do" and an `rPh` with
                    // its own `t` gives "Mercado".
                    if (foneticos == 0 && abertos.last() == Texto) {
                        r += _xml.text();
                        // Tested after each piece, so an overlong text is refused before the rest
                        // of it is gathered.
                        if (r.size() > kMaximoCaracteresCelula)
                            throw danificado(QStringLiteral("a parte %1 tem, na linha %2, um "
                                                            "texto mais longo do que o Excel "
                                                            "permite numa célula")
                                                 .arg(_nome)
                                                 .arg(_xml.lineNumber()));
                    }
                    break;
                default:
                    break;
            }
        }
        return r;
    }

    // Skips the element just started.
    void pular() {
        // Counts open elements from 1, the one just started, and returns with its end tag
        // consumed, as texto() does.
        for (int abertos = 1; abertos > 0;) {
            const Token t = proximo();
            if (t == Token::StartElement) ++abertos;
            if (t == Token::EndElement) --abertos;
        }
    }

  private:
    Zip& _zip;
    QString _nome;
    QXmlStreamReader _xml;
    // Set when the zip gives an empty piece; no more is asked of it after that.
    bool _fimDados = false;
};

// `idFolha` is a relationship's id and not a part's name: lerRelacoes turns one into the other.
struct Livro {
    QString nomeFolha;
    QString idFolha;
    bool datas1904 = false;
};

// Takes the first sheet but reads to the end of the document all the same, since only there does
// proximo() have the part's size and checksum checked.
Livro lerLivro(Zip& zip) {
    ParteXml p(zip, kLivro);
    Livro livro;
    bool achouFolha = false;
    for (Token t; (t = p.proximo()) != Token::EndDocument;) {
        if (t != Token::StartElement) continue;
        if (p.nome() == u"workbookPr") {
            const QStringView v = p.atributo("date1904");
            // Without the attribute the setting stays false, and the days count from 1899-12-30.
            livro.datas1904 = v == u"1" || v == u"true";
        } else if (p.nome() == u"sheet" && !achouFolha) {
            achouFolha = true;
            livro.nomeFolha = p.atributo("name").toString();
            // r:id, whatever the relationships' namespace is called (transitional or strict).
            for (const QXmlStreamAttribute& a : p.xml().attributes())
                if (a.name() == u"id" && !a.namespaceUri().isEmpty())
                    livro.idFolha = a.value().toString();
        }
    }
    if (!achouFolha) throw Falha{QStringLiteral("A planilha não tem nenhuma folha.")};
    if (livro.idFolha.isEmpty())
        throw danificado(QStringLiteral("a folha %1 não diz onde está").arg(livro.nomeFolha));
    return livro;
}

// A relationship's target as the part's name in the archive: relative to xl/, or absolute.
QString parteDoAlvo(const QString& alvo) {
    // Decoded before cleaning, so an escaped ".." is judged like a plain one.
    // "worksheets/sheet1.xml" and "/xl/worksheets/sheet1.xml" both give
    // "xl/worksheets/sheet1.xml".
    const QString decodificado = QUrl::fromPercentEncoding(alvo.toUtf8());
    const QString caminho = QDir::cleanPath(
        decodificado.startsWith(u'/') ? decodificado.mid(1) : QStringLiteral("xl/") + decodificado);
    // The cleaned path is what counts: "../a.xml" becomes "a.xml", still within the archive, and
    // passes, while "../../a.xml" becomes "../a.xml" and is refused.
    if (caminho.isEmpty() || caminho.startsWith(QStringLiteral("..")) || caminho.startsWith(u'/'))
        throw danificado(QStringLiteral("a planilha aponta para %1, fora dela").arg(alvo));
    return caminho;
}

// An empty `textos` means the workbook has no shared texts, which is not an error in itself.
struct Partes {
    QString folha;
    QString textos;
};

Partes lerRelacoes(Zip& zip, const Livro& livro) {
    Partes partes;
    bool achouTextos = false;
    {
        // The inner block closes this part before the archive is asked about another one below.
        ParteXml p(zip, kRelacoesLivro);
        for (Token t; (t = p.proximo()) != Token::EndDocument;) {
            if (t != Token::StartElement || p.nome() != u"Relationship") continue;
            // An external target lies outside the archive, so it can be neither the sheet nor the
            // texts.
            if (p.atributo("TargetMode") == u"External") continue;
            const QString alvo = p.atributo("Target").toString();
            // The first relationship with the sheet's id wins; later ones with that id do not
            // replace it.
            if (p.atributo("Id") == livro.idFolha && partes.folha.isEmpty()) {
                partes.folha = parteDoAlvo(alvo);
            } else if (p.atributo("Type").endsWith(u"/sharedStrings") && !achouTextos) {
                achouTextos = true;
                partes.textos = parteDoAlvo(alvo);
            }
        }
    }
    if (partes.folha.isEmpty())
        throw danificado(QStringLiteral("não se acha a parte da folha %1").arg(livro.nomeFolha));
    // A workbook of numbers and inline texts alone may lack this part, hence the check that it
    // exists.
    if (!achouTextos && zip.existe(kTextosPadrao)) partes.textos = kTextosPadrao;
    return partes;
}

// A text's place in the list is the index that the sheet's cells use, so an `si` without text is
// still added, as an empty string. Skipping it would shift every text after it.
QList<QString> lerTextos(Zip& zip, const QString& parte) {
    QList<QString> textos;
    if (parte.isEmpty()) return textos;
    ParteXml p(zip, parte);
    qint64 caracteres = 0;
    for (Token t; (t = p.proximo()) != Token::EndDocument;) {
        if (t != Token::StartElement || p.nome() != u"si") continue;
        // Tested before adding, so exactly kMaximoTextos texts pass and the next one is refused.
        if (textos.size() == kMaximoTextos)
            throw muitasCelulas(QStringLiteral("textos"), kMaximoTextos);
        textos.append(p.texto());
        caracteres += textos.last().size();
        if (caracteres > kMaximoCaracteresTextos)
            throw muitasCelulas(QStringLiteral("caracteres de texto"), kMaximoCaracteresTextos);
    }
    return textos;
}

// The sheet, row by row as its XML is inflated.
class LeitorFolha {
  public:
    // Opens the sheet's part at once, so no other part may be open by then. `textos` is kept by
    // reference and must outlive the reader.
    LeitorFolha(Zip& zip, const QString& parte, const QList<QString>& textos)
        : _p(zip, parte), _textos(textos) {}

    // To be called once: it reads the part to its end and moves the gathered rows out.
    QList<Linha> ler() {
        // A `row` counts only inside `sheetData`; elsewhere in the part it is passed over.
        bool dados = false;
        for (Token t; (t = _p.proximo()) != Token::EndDocument;) {
            if (t == Token::StartElement && _p.nome() == u"sheetData")
                dados = true;
            else if (t == Token::EndElement && _p.nome() == u"sheetData")
                dados = false;
            else if (t == Token::StartElement && dados && _p.nome() == u"row")
                lerLinha();
        }
        return std::move(_linhas);
    }

  private:
    void lerLinha() {
        Linha linha;
        // The number is optional in the file: a row without one follows the previous row, so after
        // row 7 it is row 8, and the first row is 1.
        const QStringView r = _p.atributo("r");
        if (r.isEmpty()) {
            linha.numero = _numeroAnterior + 1;
        } else {
            bool ok = false;
            linha.numero = r.toInt(&ok);
            if (!ok || linha.numero < 1 || linha.numero > kUltimaLinha)
                throw danificado(QStringLiteral("a folha tem uma linha de número %1").arg(r));
        }
        // Numbers must rise strictly, which refuses repeated rows too and keeps the table in the
        // sheet's order.
        if (linha.numero <= _numeroAnterior)
            throw danificado(QStringLiteral("a linha %1 da folha vem depois da linha %2")
                                 .arg(linha.numero)
                                 .arg(_numeroAnterior));
        // Set even if the row turns out to be empty and is dropped, so that an unnumbered row
        // after it still gets the right number.
        _numeroAnterior = linha.numero;
        int colunaAnterior = -1;
        // The first end tag seen here is taken for the row's own. That holds because lerCelula and
        // pular each consume the end tag of the element they are given.
        for (Token t; (t = _p.proximo()) != Token::EndElement;) {
            if (t != Token::StartElement) continue;
            if (_p.nome() == u"c")
                colunaAnterior = lerCelula(linha, colunaAnterior);
            else
                _p.pular();
        }
        while (!linha.celulas.isEmpty() && linha.celulas.last().vazia()) linha.celulas.removeLast();
        if (!linha.celulas.isEmpty()) _linhas.append(std::move(linha));
    }

    // The column of a cell's reference ("B7"), whose row must be the row's.
    static int coluna(QStringView r, int numero) {
        // Letters are base 26 digits with A as 1: in "AB7", A gives 1 and B gives 1 × 26 + 2 = 28,
        // returned as column 27. With three letters at most the value stays under 18,279, and a
        // fourth makes the row number unreadable, so the reference is refused.
        int c = 0;
        qsizetype i = 0;
        for (; i < r.size() && i < 3 && r[i] >= u'A' && r[i] <= u'Z'; ++i)
            c = c * 26 + (r[i].unicode() - u'A' + 1);
        bool ok = i > 0;
        // A reference of letters alone is accepted, as there is no row in it to compare.
        if (ok && i < r.size()) {
            const int linha = r.sliced(i).toInt(&ok);
            ok = ok && linha == numero;
        }
        if (!ok)
            throw danificado(
                QStringLiteral("a linha %1 da folha tem uma célula chamada %2").arg(numero).arg(r));
        return c - 1;
    }

    enum class Tipo { Numero, Compartilhado, Embutido, Formula, Logico, Erro, Data, Outro };

    // A cell without a type is a number. An unknown type is not refused here, because such a cell
    // is still read as empty when it has no value.
    static Tipo tipoDe(QStringView t) {
        if (t.isEmpty() || t == u"n") return Tipo::Numero;
        if (t == u"s") return Tipo::Compartilhado;
        if (t == u"inlineStr") return Tipo::Embutido;
        if (t == u"str") return Tipo::Formula;
        if (t == u"b") return Tipo::Logico;
        if (t == u"e") return Tipo::Erro;
        if (t == u"d") return Tipo::Data;
        return Tipo::Outro;
    }

    // Returns the cell's column, which lerLinha hands back for the next cell: it is the base for a
    // cell without a reference and the bound for one that has it.
    int lerCelula(Linha& linha, int colunaAnterior) {
        const QStringView r = _p.atributo("r");
        const int c = r.isEmpty() ? colunaAnterior + 1 : coluna(r, linha.numero);
        // Strictly rising columns also rule out two cells in one place, and the resize further
        // down needs them.
        if (c <= colunaAnterior)
            throw danificado(
                QStringLiteral("a célula %1 vem depois da célula %2")
                    .arg(referencia(c, linha.numero), referencia(colunaAnterior, linha.numero)));
        if (c >= kMaximoColunas) {
            throw Falha{QStringLiteral("A linha %1 da planilha tem células além da coluna %2, "
                                       "mais do que um extrato tem; o arquivo não foi lido.")
                            .arg(linha.numero)
                            .arg(nomeColuna(kMaximoColunas - 1))};
        }
        const QStringView t = _p.atributo("t");
        const Tipo tipo = tipoDe(t);
        // Copied now, because `t` views the current element and the loop below moves the reader
        // on. The cut keeps the message short.
        const QString nomeTipo = tipo == Tipo::Outro ? t.left(40).toString() : QString();
        std::optional<QString> valor;
        std::optional<QString> embutido;
        for (Token k; (k = _p.proximo()) != Token::EndElement;) {
            if (k != Token::StartElement) continue;
            if (_p.nome() == u"v")
                valor = _p.texto();
            else if (_p.nome() == u"is")
                embutido = _p.texto();
            else
                _p.pular();  // the formula (its cached value is `v`), extensions
        }
        // interpretar knows the content but not the place, so this function adds the cell's
        // reference to its complaint. For an unknown type the type itself is the complaint and the
        // argument is ignored.
        const Celula celula = interpretar(tipo, valor, embutido, [&](const QString& oque) {
            return danificado(
                QStringLiteral("a célula %1 traz %2")
                    .arg(referencia(c, linha.numero),
                         tipo == Tipo::Outro
                             ? QStringLiteral("um tipo desconhecido (%1)").arg(nomeTipo)
                             : oque));
        });
        // An empty cell is not stored, but its column still counts for the order and for the next
        // cell without a reference.
        if (celula.vazia()) return c;
        // Adds the gap before the cell as well as the cell: with 2 cells in the row and c = 5 it
        // adds 4, for columns 2 to 5. The bound is tested before the list grows.
        _celulas += c + 1 - linha.celulas.size();
        if (_celulas > kMaximoCelulas)
            throw muitasCelulas(QStringLiteral("células"), kMaximoCelulas);
        // Fills the gap with empty cells, so that the cell appended next has index c. Nothing is
        // cut off, since the row's cells so far all lie before c.
        linha.celulas.resize(c);
        linha.celulas.append(celula);
        return c;
    }

    template <typename Ruim>
    Celula interpretar(Tipo tipo, const std::optional<QString>& valor,
                       const std::optional<QString>& embutido, const Ruim& ruim) const {
        // An empty text becomes an empty cell, so a Texto cell from here always has characters.
        const auto texto = [](const QString& t) {
            return t.isEmpty() ? Celula{} : Celula{Celula::Tipo::Texto, t};
        };
        // Handled before the test of `valor`, because an inline text normally has no `v`; if it
        // has one and no `is`, that is used.
        if (tipo == Tipo::Embutido) return texto(embutido.value_or(valor.value_or(QString())));
        // No cached value: an empty cell, or a formula never calculated.
        if (!valor) return {};
        switch (tipo) {
            case Tipo::Numero: {
                // The text goes on as written apart from outer blanks, with no conversion to
                // floating point, so "36.920000000000002" reaches the importer whole.
                const QString n = valor->trimmed();
                if (n.isEmpty()) return {};
                if (!numeroValido(n))
                    throw ruim(QStringLiteral("\"%1\" como número").arg(n.left(40)));
                return {Celula::Tipo::Numero, n};
            }
            case Tipo::Compartilhado: {
                bool ok = false;
                const qint64 i = valor->trimmed().toLongLong(&ok);
                // With 10 shared texts the valid indexes are 0 to 9. A workbook without shared
                // texts refuses any cell that points to one.
                if (!ok || i < 0 || i >= _textos.size())
                    throw ruim(QStringLiteral("o texto %1, e a planilha tem %2")
                                   .arg(valor->left(40))
                                   .arg(_textos.size()));
                return texto(_textos.at(i));
            }
            // These pass on as texts, as the file has them, for the importer to accept or refuse.
            case Tipo::Formula:
            case Tipo::Erro:
            case Tipo::Data:
                return texto(*valor);
            // Written out as the words a Brazilian spreadsheet shows; a value other than these
            // four is refused.
            case Tipo::Logico: {
                const QString b = valor->trimmed();
                if (b == u"1" || b == u"true") return texto(QStringLiteral("VERDADEIRO"));
                if (b == u"0" || b == u"false") return texto(QStringLiteral("FALSO"));
                throw ruim(QStringLiteral("\"%1\" como verdadeiro ou falso").arg(b.left(40)));
            }
            case Tipo::Embutido:
            // Embutido has returned above, so what gets here is an unknown type with a value,
            // which the throw after the switch refuses.
            case Tipo::Outro:
                break;
        }
        throw ruim(QString());
    }

    ParteXml _p;
    const QList<QString>& _textos;
    QList<Linha> _linhas;
    // 0 while no row has been read, which makes an unnumbered first row number 1.
    int _numeroAnterior = 0;
    // Runs over the whole sheet, gaps included, and not per row.
    qint64 _celulas = 0;
};

bool ehOle(const QByteArray& bytes) {
    return bytes.startsWith("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1");
}

Leitura falha(const QString& mensagem) {
    return {std::nullopt, mensagem};
}

// A zip that is not a workbook: an OpenDocument spreadsheet is worth naming.
QString zipSemLivro(Zip& zip) {
    // The part is opened and closed by hand because it holds plain text, not XML. The first 256
    // bytes are enough for a comparison with the start of the media type.
    if (zip.existe(QStringLiteral("mimetype"))) {
        zip.abrirParte(QStringLiteral("mimetype"));
        const QByteArray tipo = zip.ler(256);
        zip.fecharParte();
        if (tipo.startsWith("application/vnd.oasis.opendocument.spreadsheet"))
            return QStringLiteral(
                "O arquivo é uma planilha do LibreOffice (.ods): abra-a e "
                "salve-a como pasta de trabalho do Excel (.xlsx).");
    }
    return QStringLiteral(
        "O arquivo é compactado (.zip), mas não é uma planilha do Excel "
        "(.xlsx).");
}

}  // namespace

Leitura lerXlsx(const QByteArray& bytes, qint64 maximoDescompactado) {
    // Tested here too, since bytes can be passed in directly without going through lerArquivo.
    if (bytes.size() > kTamanhoMaximo) return falha(detalhe::mensagemGrandeDemais());
    // What Excel writes for an old workbook or one saved with a password to open: not a zip.
    if (ehOle(bytes)) {
        return falha(
            QStringLiteral("O arquivo é uma planilha do Excel no formato antigo (.xls) "
                           "ou protegida por senha: abra-a no Excel e salve-a como "
                           "pasta de trabalho do Excel (.xlsx), sem senha."));
    }
    // The order is fixed by what each step needs: the workbook gives the sheet's id, the
    // relationships turn it into part names, and the shared texts must be complete before the
    // cells that index them. The steps throw Falha, which becomes an ordinary Leitura here, so no
    // half-read table is returned.
    try {
        const std::unique_ptr<Zip> zip = Zip::abrir(bytes, maximoDescompactado);
        if (!zip) return falha(QStringLiteral("O arquivo não é uma planilha do Excel (.xlsx)."));
        if (!zip->existe(kLivro)) return falha(zipSemLivro(*zip));
        const Livro livro = lerLivro(*zip);
        const Partes partes = lerRelacoes(*zip, livro);
        const QList<QString> textos = lerTextos(*zip, partes.textos);
        Tabela tabela;
        tabela.nomeFolha = livro.nomeFolha;
        tabela.datas1904 = livro.datas1904;
        // The reader is a temporary, so the sheet's part is closed at the end of this statement,
        // while `zip` and `textos` are still alive.
        tabela.linhas = LeitorFolha(*zip, partes.folha, textos).ler();
        return {std::move(tabela), QString()};
    } catch (const Falha& f) {
        return falha(f.mensagem);
    }
}

}  // namespace lumetra::planilha
