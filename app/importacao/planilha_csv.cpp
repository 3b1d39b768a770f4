// The table saved as CSV: the journal's own splitter and decoding (platform/registros_csv), each
// field a text cell.
#include "importacao/planilha.h"
#include "importacao/planilha_zip.h"
#include "platform/registros_csv.h"

namespace lumetra::planilha {

Leitura lerCsv(const QByteArray& bytes) {
    if (bytes.size() > kTamanhoMaximo) return {std::nullopt, detalhe::mensagemGrandeDemais()};
    // No text file holds a zero byte: a binary file, or text in UTF-16 ("texto Unicode").
    if (bytes.contains('\0')) {
        return {std::nullopt,
                QStringLiteral("O arquivo não é uma planilha do Excel (.xlsx) nem um CSV.")};
    }
    Tabela tabela;
    for (const csv::Registro& reg : csv::registros(csv::decodificar(bytes))) {
        if (!reg.erro.isEmpty()) {
            return {std::nullopt, QStringLiteral("O CSV não pode ser lido: na linha %1, %2.")
                                      .arg(reg.linha)
                                      .arg(reg.erro)};
        }
        Linha linha;
        linha.numero = reg.linha;
        for (const QString& campo : reg.campos)
            linha.celulas.append(campo.isEmpty() ? Celula{} : Celula{Celula::Tipo::Texto, campo});
        while (!linha.celulas.isEmpty() && linha.celulas.last().vazia()) linha.celulas.removeLast();
        if (!linha.celulas.isEmpty()) tabela.linhas.append(std::move(linha));
    }
    return {std::move(tabela), QString()};
}

}  // namespace lumetra::planilha
