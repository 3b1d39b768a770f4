// The journal's backup file as "Restaurar backup" and --restaurar read it (a file from
// anywhere), and back through the writer.
#include <QDateTime>

#include "alvo.h"
#include "apoio_fuzz.h"
#include "portfolio/backup_diario.h"

using namespace lumetra;

LUMETRA_ALVO_FUZZ(backup_diario)(const std::uint8_t* dados, std::size_t tamanho) {
    const backup::Leitura lida = backup::ler(fuzz::bytes(dados, tamanho));
    // Either a journal or the reason there is none, never both nor neither.
    fuzz::exigir(lida.diario.has_value() != !lida.erro.isEmpty(), "diário ou erro");
    if (!lida.diario) return 0;
    fuzz::exigir(lida.feitoEm.isValid(), "a data de um backup aceito é válida");
    // What is restored can be backed up again and restored to the same journal.
    const backup::Leitura relida = backup::ler(backup::codificar(*lida.diario, lida.feitoEm));
    fuzz::exigir(relida.diario.has_value(), "o backup escrito é lido de volta");
    fuzz::exigir(*relida.diario == *lida.diario, "o diário relido é igual ao lido");
    fuzz::exigir(relida.feitoEm == lida.feitoEm, "a data relida é a lida");
    return 0;
}
