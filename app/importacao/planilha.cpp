#include "importacao/planilha.h"

#include <QDir>
#include <QFile>

#include "importacao/planilha_zip.h"

namespace lumetra::planilha {

Leitura lerArquivo(const QString& caminho) {
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly)) {
        return {std::nullopt, QStringLiteral("Não foi possível abrir %1: %2.")
                                  .arg(QDir::toNativeSeparators(caminho), f.errorString())};
    }
    if (f.size() > kTamanhoMaximo) return {std::nullopt, detalhe::mensagemGrandeDemais()};
    const QByteArray bytes = f.readAll();
    // A zip (a workbook, or not: the workbook reader says which) or an old Excel file (the
    // workbook reader names it); anything else is taken for text.
    const bool zip = bytes.startsWith("PK\x03\x04") || bytes.startsWith("PK\x05\x06");
    const bool ole = bytes.startsWith("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1");
    return zip || ole ? lerXlsx(bytes) : lerCsv(bytes);
}

}  // namespace lumetra::planilha
