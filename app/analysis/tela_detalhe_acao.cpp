/*
 * Builds the page of one symbol: a title bar on top and empty space below. The back button and the
 * Esc shortcut both end in the same closing method, which asks the application root to close the
 * page.
 */
#include "analysis/tela_detalhe_acao.h"

#include <QShortcut>
#include <QVBoxLayout>

#include "shell/my_app.h"
#include "ui/barra_titulo.h"
#include "ui/botao_icone.h"
#include "ui/cores.h"
#include "ui/rotulo_elidido.h"
#include "ui/tema.h"

namespace lumetra {

TelaDetalheAcao::TelaDetalheAcao(const QString& simbolo, QWidget* parent)
    : QWidget(parent), _simbolo(simbolo) {
    setObjectName("TelaDetalheAcao");
    tema::pintarFundoDeTela(this);

    auto* titulo = new RotuloElidido(simbolo);
    tema::estilizarRotulo(titulo, 18, 700, cores::kBranco, 1.0);
    titulo->setObjectName("tituloDetalhe");
    auto* barra = new BarraTitulo(titulo, this);
    auto* voltar =
        new BotaoIcone(icones::Icone::Voltar, cores::kBranco, QStringLiteral("Voltar"), barra);
    voltar->setObjectName("botaoVoltar");
    connect(voltar, &QToolButton::clicked, this, &TelaDetalheAcao::fechar);
    barra->definirInicio(voltar);

    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(barra);
    // The stretch takes the spare height, which keeps the bar at the top.
    l->addStretch();

    auto* esc = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(esc, &QShortcut::activated, this, &TelaDetalheAcao::fechar);
}

void TelaDetalheAcao::fechar() {
    // Without a root above this widget, closing does nothing.
    if (MyApp* raiz = MyApp::de(this)) raiz->fecharPagina();
}

}  // namespace lumetra
