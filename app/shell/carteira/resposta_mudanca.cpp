/*
 * Picks the message bar for a change that was not made; whatever is neither made nor refused
 * counts as a failed write.
 */
#include "shell/carteira/resposta_mudanca.h"

#include "ui/barra_mensagem.h"
#include "ui/cores.h"

namespace lumetra {

bool mostrarSeNaoFeita(QWidget* onde, const ResultadoMudanca& r, const QString& falha) {
    if (r.feita()) return true;
    if (r.resultado == ResultadoAlteracao::Recusada)
        BarraMensagem::mostrar(onde, r.mensagem, cores::kMensagemAviso);
    else
        BarraMensagem::mostrar(onde, falha, cores::kMensagemFalha);
    return false;
}

}  // namespace lumetra
