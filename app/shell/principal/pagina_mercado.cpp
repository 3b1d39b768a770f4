#include "shell/principal/pagina_mercado.h"

#include <QLabel>
#include <QStackedLayout>
#include <QVBoxLayout>

#include "ui/area_atualizavel.h"
#include "ui/botao_dourado.h"
#include "ui/cores.h"
#include "ui/icones.h"
#include "ui/indicador_progresso.h"
#include "ui/tema.h"
#include "ui/vista_central.h"

namespace lumetra {

PaginaMercado::PaginaMercado(ListaMercado::FabricaCard fabrica, QWidget* parent)
    : QWidget(parent), _fabrica(std::move(fabrica)) {
    _pilha = new QStackedLayout(this);
}

QWidget* PaginaMercado::construirConvite() {
    auto* convite = new QWidget(this);
    convite->setObjectName("vistaConvite");
    auto* l = colunaCentral(convite);
    l->addWidget(icones::rotulo(icones::Icone::Escudo, 48, cores::kOuro, convite), 0,
                 Qt::AlignHCenter);
    l->addSpacing(12);
    l->addWidget(textoCentral(
        QStringLiteral("Aceite o aviso legal para visualizar as oportunidades do dia."),
        cores::kCinzaSuave, convite));
    l->addSpacing(16);
    auto* botao = new BotaoDourado(QStringLiteral("Ler Aviso Legal"), 700, 10, convite);
    botao->setObjectName("botaoLerAvisoLegal");
    connect(botao, &QPushButton::clicked, this, &PaginaMercado::lerAvisoLegal);
    l->addWidget(botao, 0, Qt::AlignHCenter);
    l->addStretch();
    return convite;
}

QWidget* PaginaMercado::construirCarregando() {
    auto* carregando = new QWidget(this);
    carregando->setObjectName("vistaCarregando");
    auto* l = colunaCentral(carregando);
    l->addWidget(new IndicadorProgresso(36, 4, cores::kOuro, carregando), 0, Qt::AlignHCenter);
    l->addSpacing(14);
    l->addWidget(textoCentral(QStringLiteral("Carregando sinais do servidor..."),
                              cores::kCinzaSuave, carregando));
    l->addStretch();
    return carregando;
}

QWidget* PaginaMercado::construirErro() {
    auto* erro = new QWidget(this);
    erro->setObjectName("vistaErro");
    auto* l = colunaCentral(erro);
    l->addWidget(icones::rotulo(icones::Icone::SemSinal, 46, cores::kVermelho, erro), 0,
                 Qt::AlignHCenter);
    l->addSpacing(12);
    _textoErro = textoCentral(QString(), cores::kTextoClaro, erro);
    _textoErro->setObjectName("textoErro");
    l->addWidget(_textoErro);
    l->addSpacing(16);
    auto* botao = new BotaoDourado(QStringLiteral("Tentar novamente"), 700, 10, erro);
    botao->setObjectName("botaoTentarNovamente");
    botao->definirIcone(icones::Icone::Atualizar);
    connect(botao, &QPushButton::clicked, this, &PaginaMercado::tentarNovamente);
    l->addWidget(botao, 0, Qt::AlignHCenter);
    l->addSpacing(10);
    auto* local = new BotaoContornoDourado(QStringLiteral("Calcular neste computador"), erro);
    local->setObjectName("botaoCalcularLocal");
    local->definirIcone(icones::Icone::Raio);
    local->setToolTip(
        QStringLiteral("Calcula as listas do dia aqui, consultando as cotações ação por ação"));
    connect(local, &QPushButton::clicked, this, &PaginaMercado::calcularNesteComputador);
    l->addWidget(local, 0, Qt::AlignHCenter);
    _botaoLocal = local;
    l->addStretch();
    return erro;
}

AreaAtualizavel* PaginaMercado::area() {
    if (!_area) {
        _area = new AreaAtualizavel(this);
        _area->setObjectName("vistaLista");
        _lista = new ListaMercado(_fabrica);
        _area->setWidget(_lista);
        _lista->setAutoFillBackground(false);  // setWidget turned it on
        connect(_area, &AreaAtualizavel::atualizacaoSolicitada, this,
                &PaginaMercado::atualizacaoSolicitada);
        _pilha->addWidget(_area);
    }
    return _area;
}

ListaMercado* PaginaMercado::lista() {
    area();
    return _lista;
}

void PaginaMercado::definirAtualizando(bool atualizando) {
    if (_area) _area->definirAtualizando(atualizando);
}

void PaginaMercado::mostrarConvite() {
    _vista = Vista::Convite;
    exibirVista();
}

void PaginaMercado::mostrarCarregando() {
    _vista = Vista::Carregando;
    exibirVista();
}

void PaginaMercado::mostrarErro(const QString& mensagem, bool oferecerLocal) {
    _vista = Vista::Erro;
    _mensagemErro = mensagem;
    _oferecerLocal = oferecerLocal;
    exibirVista();
}

void PaginaMercado::mostrarLista() {
    _vista = Vista::Lista;
    exibirVista();
}

void PaginaMercado::exibirVista() {
    QWidget* vista = nullptr;
    switch (_vista) {
        case Vista::Convite:
            if (!_convite) _pilha->addWidget(_convite = construirConvite());
            vista = _convite;
            break;
        case Vista::Carregando:
            if (!_carregando) _pilha->addWidget(_carregando = construirCarregando());
            vista = _carregando;
            break;
        case Vista::Erro:
            if (!_erro) _pilha->addWidget(_erro = construirErro());
            _textoErro->setText(_mensagemErro);
            _botaoLocal->setVisible(_oferecerLocal);
            vista = _erro;
            break;
        case Vista::Lista:
            vista = area();
            break;
    }
    _pilha->setCurrentWidget(vista);
}

}  // namespace lumetra
