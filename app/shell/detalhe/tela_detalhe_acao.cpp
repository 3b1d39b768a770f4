#include "shell/detalhe/tela_detalhe_acao.h"

#include <QShortcut>
#include <QVBoxLayout>

#include "ui/barra_titulo.h"
#include "ui/botao_icone.h"
#include "ui/cores.h"
#include "ui/rotulo_elidido.h"
#include "ui/tema.h"

namespace lumetra {

TelaDetalheAcao::TelaDetalheAcao(const QString& simbolo, EstadoCarteira* estado, QWidget* parent)
    : QWidget(parent), _simbolo(simbolo), _estado(estado) {
    setObjectName("TelaDetalheAcao");
    tema::pintarFundoDeTela(this);

    auto* titulo = new RotuloElidido(simbolo);
    tema::estilizarRotulo(titulo, estilos::kTituloPagina);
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
    l->addStretch();

    auto* esc = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(esc, &QShortcut::activated, this, &TelaDetalheAcao::fechar);
}

void TelaDetalheAcao::fechar() {
    emit fechamentoSolicitado();
}

}  // namespace lumetra
