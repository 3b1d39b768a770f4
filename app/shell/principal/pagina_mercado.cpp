/*
 * Holds one market tab as a stack of four views and switches between them on request. The
 * constructor builds only the invitation; the other views come from guarded helpers that the
 * methods needing them call first, so callers can ask for any view in any order. Each switch sets
 * `_vista` together with the stack's current page. Buttons and the pull-to-refresh only emit
 * signals, leaving the scan and the disclaimer to whoever connects to them.
 */
#include "shell/principal/pagina_mercado.h"

#include <QLabel>
#include <QVBoxLayout>

#include "ui/area_atualizavel.h"
#include "ui/botao_dourado.h"
#include "ui/cores.h"
#include "ui/icones.h"
#include "ui/indicador_progresso.h"
#include "ui/pilha_paginas.h"
#include "ui/tema.h"
#include "ui/vista_central.h"

namespace lumetra {

PaginaMercado::PaginaMercado(ListaMercado::FabricaCard fabrica, FilaLotes* fila, QWidget* parent)
    : QWidget(parent), _fabrica(std::move(fabrica)), _fila(fila) {
    _pilha = new PilhaPaginas(this);

    _convite = new QWidget(this);
    _convite->setObjectName("vistaConvite");
    {
        auto* l = colunaCentral(_convite);
        l->addWidget(icones::rotulo(icones::Icone::Escudo, 48, cores::kOuro, _convite), 0,
                     Qt::AlignHCenter);
        l->addSpacing(12);
        l->addWidget(textoCentral(
            QStringLiteral("Aceite o aviso legal para visualizar as oportunidades do dia."),
            cores::kCinzaSuave, _convite));
        l->addSpacing(16);
        auto* botao = new BotaoDourado(QStringLiteral("Ler Aviso Legal"), 700, 10, _convite);
        botao->setObjectName("botaoLerAvisoLegal");
        connect(botao, &QPushButton::clicked, this, &PaginaMercado::lerAvisoLegal);
        l->addWidget(botao, 0, Qt::AlignHCenter);
        l->addStretch();
    }

    // The only page in the stack until another view is built, which matches the initial `_vista`.
    _pilha->addWidget(_convite);
}

// `_area` and `_lista` are set in the same call, so the one guard covers both and repeated calls
// cost nothing.
void PaginaMercado::construirVistaLista() {
    if (_area) return;
    _area = new AreaAtualizavel(this);
    _area->setObjectName("vistaLista");
    // The factory and the queue were kept as members for this late construction. The list is made
    // without a parent because `setWidget` takes it in next.
    _lista = new ListaMercado(_fabrica, _fila);
    _area->setWidget(_lista);
    _lista->setAutoFillBackground(false);  // setWidget turned it on
    connect(_area, &AreaAtualizavel::atualizacaoSolicitada, this,
            &PaginaMercado::atualizacaoSolicitada);
    _pilha->addWidget(_area);
}

AreaAtualizavel* PaginaMercado::area() {
    construirVistaLista();
    return _area;
}

ListaMercado* PaginaMercado::lista() {
    construirVistaLista();
    return _lista;
}

// Tests `_area` directly: going through `area()` would build the whole list view just to stop a
// spinner.
void PaginaMercado::definirAtualizando(bool atualizando) {
    if (_area) _area->definirAtualizando(atualizando);
}

// The loading and error views, which the first frame never shows: built when first needed, or
// while the window waits (prepararVistas).
void PaginaMercado::construirVistasRaras() {
    // One pointer guards both views: `_erro`, `_textoErro` and `_botaoLocal` are set in this same
    // call, so `mostrarErro` can use them unchecked.
    if (_carregando) return;
    _carregando = new QWidget(this);
    _carregando->setObjectName("vistaCarregando");
    {
        auto* l = colunaCentral(_carregando);
        l->addWidget(new IndicadorProgresso(36, 4, cores::kOuro, _carregando), 0, Qt::AlignHCenter);
        l->addSpacing(14);
        l->addWidget(textoCentral(QStringLiteral("Carregando sinais do servidor..."),
                                  cores::kCinzaSuave, _carregando));
        l->addStretch();
    }

    _erro = new QWidget(this);
    _erro->setObjectName("vistaErro");
    {
        auto* l = colunaCentral(_erro);
        l->addWidget(icones::rotulo(icones::Icone::SemSinal, 46, cores::kVermelho, _erro), 0,
                     Qt::AlignHCenter);
        l->addSpacing(12);
        _textoErro = textoCentral(QString(), cores::kTextoClaro, _erro);
        _textoErro->setObjectName("textoErro");
        l->addWidget(_textoErro);
        l->addSpacing(16);
        auto* botao = new BotaoDourado(QStringLiteral("Tentar novamente"), 700, 10, _erro);
        botao->setObjectName("botaoTentarNovamente");
        botao->definirIcone(icones::Icone::Atualizar);
        connect(botao, &QPushButton::clicked, this, &PaginaMercado::tentarNovamente);
        l->addWidget(botao, 0, Qt::AlignHCenter);
        l->addSpacing(10);
        auto* local = new BotaoContornoDourado(QStringLiteral("Calcular neste computador"), _erro);
        local->setObjectName("botaoCalcularLocal");
        local->definirIcone(icones::Icone::Raio);
        local->setToolTip(
            QStringLiteral("Calcula as listas do dia aqui, consultando as cotações ação por ação"));
        connect(local, &QPushButton::clicked, this, &PaginaMercado::calcularNesteComputador);
        l->addWidget(local, 0, Qt::AlignHCenter);
        // Kept because `mostrarErro` decides at each call whether the button is offered.
        _botaoLocal = local;
        l->addStretch();
    }
    _pilha->addWidget(_carregando);
    _pilha->addWidget(_erro);
}

// Both builders run first so that their pages are already in the stack when it readies the hidden
// ones. Later switches then have nothing left to build.
void PaginaMercado::prepararVistas() {
    construirVistaLista();
    construirVistasRaras();
    _pilha->prepararOcultas();
}

void PaginaMercado::mostrarConvite() {
    _vista = Vista::Convite;
    _pilha->setCurrentWidget(_convite);
}

void PaginaMercado::mostrarCarregando() {
    construirVistasRaras();
    _vista = Vista::Carregando;
    _pilha->setCurrentWidget(_carregando);
}

// Text and button are both set on every call, so nothing remains from the previous error: a call
// without `oferecerLocal` hides a button that an earlier one showed.
void PaginaMercado::mostrarErro(const QString& mensagem, bool oferecerLocal) {
    construirVistasRaras();
    _vista = Vista::Erro;
    _textoErro->setText(mensagem);
    _botaoLocal->setVisible(oferecerLocal);
    _pilha->setCurrentWidget(_erro);
}

// Leaves the content alone; the caller fills it through `lista()->mostrar` beforehand. A list
// never filled shows what its constructor left: a total of 0 and two empty sections.
void PaginaMercado::mostrarLista() {
    construirVistaLista();
    _vista = Vista::Lista;
    _pilha->setCurrentWidget(_area);
}

}  // namespace lumetra
