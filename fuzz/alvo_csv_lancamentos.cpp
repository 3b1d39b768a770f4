// The ledger's CSV file as "Importar lançamentos" and --importar-lancamentos read it (a file from
// anywhere, edited by hand or by a spreadsheet), and back through the writer.
#include "alvo.h"
#include "apoio_fuzz.h"
#include "portfolio/csv_lancamentos.h"
#include "portfolio/exportacao_csv.h"
#include "portfolio/importacao_lancamentos.h"

using namespace lumetra;

LUMETRA_ALVO_FUZZ(csv_lancamentos)(const std::uint8_t* dados, std::size_t tamanho) {
    const QDate hoje(2026, 6, 30);
    const csv::LeituraLancamentos lida = csv::lerLancamentos(fuzz::bytes(dados, tamanho), hoje);
    fuzz::exigir(lida.ok() || lida.lancamentos.isEmpty(), "um arquivo recusado não dá linhas");
    fuzz::exigir(lida.lancamentos.size() == lida.linhas.size(),
                 "uma linha do arquivo por lançamento");
    int anterior = 2;
    for (const csv::ProblemaLinha& p : lida.problemas) {
        fuzz::exigir(p.linha >= anterior, "os problemas vêm na ordem do arquivo, após o cabeçalho");
        anterior = p.linha;
    }
    if (!lida.ok()) return 0;
    // What was read is written and read back the same.
    const csv::LeituraLancamentos relida =
        csv::lerLancamentos(csv::bytesArquivo(csv::tabelaLancamentos(lida.lancamentos)), hoje);
    fuzz::exigir(relida.ok(), "o arquivo escrito é lido de volta");
    fuzz::exigir(relida.lancamentos == lida.lancamentos, "as linhas relidas são as lidas");
    // Into an empty journal: taken whole or refused with reasons, nothing in between.
    Diario diario;
    const importacao::Resultado r =
        importacao::importar(diario, lida.lancamentos, hoje, lida.linhas);
    fuzz::exigir(r.aceito() == (r.adicionados == lida.lancamentos.size()), "tudo ou nada");
    fuzz::exigir(r.aceito() || diario == Diario{}, "um arquivo recusado não muda o diário");
    return 0;
}
