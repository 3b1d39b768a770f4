/*
 * Turns one side of the journal into a text, wraps it in a share link and tries to open WhatsApp
 * with it. An empty side ends the function before a text or link is made.
 */
#include "shell/carteira/compartilhar_carteira.h"

#include <QUrl>

#include "platform/compartilhamento.h"
#include "platform/plataforma.h"
#include "portfolio/estado_carteira.h"
#include "portfolio/textos_compartilhamento.h"
#include "shell/carteira/mensagens_carteira.h"
#include "ui/barra_mensagem.h"

namespace lumetra {

void compartilharCarteira(QWidget* origem, const EstadoCarteira& estado, bool historico) {
    const Configuracao& config = plataforma().config;
    QString texto;
    if (historico) {
        if (estado.historico().isEmpty()) return;
        texto = textoCompartilharHistorico(estado.historico(), config.paginaProdutoUrl);
    } else {
        if (estado.carteira().isEmpty()) {
            BarraMensagem::mostrar(origem, mensagens_carteira::kNadaParaCompartilhar,
                                   cores::kMensagemAviso);
            return;
        }
        texto = textoCompartilharCarteira(estado.carteira(), estado.cotacoes(),
                                          config.paginaProdutoUrl);
    }
    // The share address's root path carries the text.
    const QUrl link(linkCompartilhamento(config.whatsappUrl, texto), QUrl::StrictMode);
    // Under StrictMode a malformed address leaves the link invalid instead of being repaired, and
    // it is passed on as it is; a false result leads to the bar.
    if (!compartilharNoWhatsApp(texto, link)) {
        BarraMensagem::mostrar(origem, mensagens_carteira::kResumoCopiado, cores::kMensagemSucesso);
    }
}

}  // namespace lumetra
