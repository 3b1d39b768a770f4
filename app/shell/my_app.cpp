/*
 * Keeps a stack of pages over the home screen, which is the first one added and stays at the
 * bottom; later pages are appended and made current, so the last index is the one on show. The
 * journal object is created first because the home screen, the background alerts and each detail
 * page receive a pointer to it. Signals from the home screen open detail pages and the alerts
 * menu, and the alerts can in turn send the home screen to the portfolio.
 */
#include "shell/my_app.h"

#include "platform/produto.h"
#include "platform/rastro_inicio.h"
#include "portfolio/estado_carteira.h"
#include "scan/estado_varredura.h"
#include "shell/detalhe/tela_detalhe_acao.h"
#include "shell/principal/tela_principal.h"
#include "shell/segundo_plano/alertas_segundo_plano.h"
#include "shell/segundo_plano/menu_segundo_plano.h"
#include "ui/pilha_paginas.h"

namespace lumetra {

MyApp::MyApp(QWidget* parent, bool emEtapas) : QWidget(parent) {
    setObjectName("MyApp");
    setWindowTitle(QString::fromUtf8(kNomeProduto));
    setAutoFillBackground(true);
    _pilha = new PilhaPaginas(this);
    _pilha->setContentsMargins(0, 0, 0, 0);
    _estado = new EstadoCarteira(this);
    _varredura = new EstadoVarredura(this);
    rastro::marcar("journal and scan state objects");
    const auto construcao =
        emEtapas ? TelaPrincipal::Construcao::EmEtapas : TelaPrincipal::Construcao::Imediata;
    _telaPrincipal = new TelaPrincipal(_estado, _varredura, this, construcao);
    // With an immediate build the home screen is already whole here, so `construido` is never
    // emitted and "emConstrucao" stays unset. In the staged case the property is cleared before
    // the signal, so a listener reading it sees the finished state.
    if (!_telaPrincipal->estaConstruida()) {
        setProperty("emConstrucao", true);
        connect(_telaPrincipal, &TelaPrincipal::construida, this, [this] {
            setProperty("emConstrucao", false);
            emit construido();
        });
    }
    _pilha->addWidget(_telaPrincipal);
    connect(_telaPrincipal, &TelaPrincipal::detalheSolicitado, this, &MyApp::abrirDetalhe);
    rastro::marcar("root and home screen started");

    _segundoPlano = new AlertasSegundoPlano(_estado, this);
    connect(_telaPrincipal, &TelaPrincipal::menuSegundoPlanoSolicitado, this,
            [this](QWidget* botao) { abrirMenuSegundoPlano(_segundoPlano, botao); });
    connect(_segundoPlano, &AlertasSegundoPlano::carteiraSolicitada, _telaPrincipal,
            &TelaPrincipal::mostrarCarteira);
}

void MyApp::definirIniciarMinimizado(bool minimizado) {
    // The tray condition is read once, at this call; a later change in it does not update the
    // property.
    setProperty("iniciarNaBandeja", minimizado && _segundoPlano->podeFicarNaBandeja());
}

void MyApp::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    // The host places the root in its window after construction: follow the window it has now.
    _segundoPlano->vigiarJanela(window());
}

void MyApp::abrirDetalhe(const QString& simbolo) {
    auto* tela = new TelaDetalheAcao(simbolo, _estado);
    connect(tela, &TelaDetalheAcao::fechamentoSolicitado, this, &MyApp::fecharPagina);
    // Each open detail page hears `paginaFechada`, so the pointer check lets only the closed one
    // refresh the home screen. With `tela` as context, the connection ends when the page is
    // deleted.
    connect(this, &MyApp::paginaFechada, tela, [this, tela](QWidget* pagina) {
        if (pagina == tela) _telaPrincipal->aoVoltarDoDetalhe();
    });
    abrirPagina(tela);
}

void MyApp::abrirPagina(QWidget* pagina) {
    pagina->setParent(this);
    _pilha->addWidget(pagina);
    _pilha->setCurrentWidget(pagina);
    // A page deleted by other means: the layout drops it itself; show the new top. (The layout
    // as context: while the root itself is torn down there is nothing to show.)
    connect(pagina, &QObject::destroyed, _pilha,
            [pilha = _pilha] { pilha->setCurrentIndex(pilha->count() - 1); });
}

void MyApp::fecharPagina() {
    if (_pilha->count() <= 1) return;
    QWidget* topo = _pilha->widget(_pilha->count() - 1);
    _pilha->removeWidget(topo);
    // With home and two pages the count is 3: index 2 is removed and index 1 shows.
    _pilha->setCurrentIndex(_pilha->count() - 1);
    emit paginaFechada(topo);
    // Deletion is deferred because the close request usually comes from a signal of this very
    // page, whose code is still on the call stack.
    topo->deleteLater();
}

int MyApp::paginasAbertas() const {
    return _pilha->count() - 1;
}

}  // namespace lumetra
