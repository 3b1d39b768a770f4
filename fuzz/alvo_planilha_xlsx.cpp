// The workbook reader of the imports on any bytes: the zip (minizip over the bytes in memory) and
// the XML of its parts. Whatever comes in, the answer is a whole table or one sentence.
#include "alvo.h"
#include "apoio_fuzz.h"
#include "importacao/planilha.h"

using namespace lumetra;

LUMETRA_ALVO_FUZZ(planilha_xlsx)(const std::uint8_t* dados, std::size_t tamanho) {
    const planilha::Leitura lida = planilha::lerXlsx(fuzz::bytes(dados, tamanho));
    fuzz::exigir(lida.tabela.has_value() == lida.erro.isEmpty(), "uma tabela ou uma mensagem");
    if (!lida.tabela) {
        fuzz::exigir(lida.erro.endsWith(QLatin1Char('.')) && !lida.erro.contains(QLatin1Char('\n')),
                     "a mensagem é uma frase");
        return 0;
    }
    int anterior = 0;
    for (const planilha::Linha& linha : lida.tabela->linhas) {
        fuzz::exigir(linha.numero > anterior && linha.numero <= 1'048'576,
                     "as linhas vêm em ordem, com números de planilha");
        anterior = linha.numero;
        fuzz::exigir(!linha.celulas.isEmpty() && !linha.celulas.last().vazia(),
                     "uma linha tem células, e nenhuma vazia no fim");
        for (const planilha::Celula& c : linha.celulas)
            fuzz::exigir(c.vazia() == c.texto.isEmpty(), "uma célula vazia, e só ela, sem texto");
    }
    return 0;
}
