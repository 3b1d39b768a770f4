#pragma once

#include <QByteArray>
#include <QString>
#include <memory>

// The zip archive of a workbook, read from memory with minizip: the workbook reader's only way
// to its parts. Internal to the spreadsheet readers.
namespace lumetra::planilha::detalhe {

// Why the workbook cannot be read, as the sentence for the person: thrown anywhere inside the
// reader and caught where it answers.
struct Falha {
    QString mensagem;
};

// "O arquivo está danificado: <detalhe>."
Falha danificado(const QString& detalhe);
// A file over kTamanhoMaximo, refused unread.
QString mensagemGrandeDemais();

// The parts are read one at a time, each inflated in pieces. The bytes inflated across all the
// parts read may not pass `maximoDescompactado`, whatever the archive's headers claim: a part
// whose header claims more than is left is refused before it is opened, and the count of bytes
// actually inflated stops the rest.
class Zip {
  public:
    // Null when the bytes are not a zip archive; throws Falha when its list of parts is damaged.
    // The bytes must outlive the reader.
    static std::unique_ptr<Zip> abrir(const QByteArray& bytes, qint64 maximoDescompactado);
    ~Zip();
    Zip(const Zip&) = delete;
    Zip& operator=(const Zip&) = delete;

    // Whether the archive has the part; no part may be open. Throws Falha when the archive's
    // list of parts cannot be read to its end.
    bool existe(const QString& nome);
    // Opens a part by its name (ASCII letters compared without case, as the package format
    // asks) for ler(). Throws Falha when the part is missing, encrypted, compressed with another
    // method than deflate or none, or would pass the bound.
    void abrirParte(const QString& nome);
    // The next piece of the open part, at most `maximo` bytes; empty at its end, once its size
    // and checksum were found right. Throws Falha when the data is damaged or passes the bound.
    QByteArray ler(qint64 maximo);
    // Leaves the open part (read to its end or not).
    void fecharParte();

  private:
    struct Estado;
    explicit Zip(std::unique_ptr<Estado> estado);
    std::unique_ptr<Estado> _e;
};

}  // namespace lumetra::planilha::detalhe
