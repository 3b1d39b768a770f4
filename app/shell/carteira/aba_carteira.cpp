/*
 * Shows one side of the portfolio at a time (open positions, closed trades or tax) under a
 * three-part selector, and rebuilds that side from EstadoCarteira when its lists change. The
 * content widgets hold no way to change the journal here: they emit signals, which this tab turns
 * into dialogs, journal operations, or signals of its own for the parent screen. `_desatualizada`
 * ties it together: changes that arrive while the tab is hidden only set it, and showEvent does
 * the pending build. Work that waits on a dialog or a price request runs in coroutines, which
 * check that the tab still exists before touching it again.
 */
#include "shell/carteira/aba_carteira.h"

#include <QPointer>
#include <QVBoxLayout>

#include "portfolio/carteira_storage.h"
#include "portfolio/cotacoes_locais.h"
#include "portfolio/estado_carteira.h"
#include "portfolio/mudancas_diario.h"
#include "platform/plataforma.h"
#include "platform/relogio.h"
#include "shell/carteira/compartilhar_carteira.h"
#include "shell/carteira/conteudo_em_aberto.h"
#include "shell/carteira/conteudo_historico.h"
#include "shell/carteira/conteudo_imposto.h"
#include "shell/carteira/dialogo_adicionar_carteira.h"
#include "shell/carteira/dialogo_comprar_mais.h"
#include "shell/carteira/dialogo_dividendo.h"
#include "shell/carteira/dialogo_evento_societario.h"
#include "shell/carteira/dialogo_lancamentos.h"
#include "shell/carteira/mensagens_carteira.h"
#include "shell/carteira/operacoes_diario.h"
#include "ui/area_atualizavel.h"
#include "ui/barra_mensagem.h"
#include "ui/seletor_segmentado.h"

namespace lumetra {

namespace {

// Positions in the selector, which is built with three segments. They are used both to label
// segments and to read the `atualMudou` value, so order and count must stay in step.
constexpr int kLadoEmAberto = 0;
constexpr int kLadoHistorico = 1;
constexpr int kLadoImposto = 2;

}  // namespace

AbaCarteira::AbaCarteira(EstadoCarteira* estado, QWidget* parent)
    : QWidget(parent), _estado(estado), _operacoesDiario(new OperacoesDiario(estado, this)) {
    setObjectName("abaCarteira");
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    _area = new AreaAtualizavel(this);
    _area->setObjectName("areaCarteira");
    l->addWidget(_area);

    auto* coluna = new QWidget();
    _coluna = new QVBoxLayout(coluna);
    _coluna->setContentsMargins(16, 14, 16, 24);
    _coluna->setSpacing(14);
    _seletor = new SeletorSegmentado(3, coluna);
    _seletor->setObjectName("seletorCarteira");
    _seletor->segmento(kLadoEmAberto)->setToolTip(QStringLiteral("Posições em aberto"));
    _seletor->segmento(kLadoHistorico)->setToolTip(QStringLiteral("Operações encerradas"));
    _seletor->definirTexto(kLadoImposto, QStringLiteral("Imposto"));
    _seletor->segmento(kLadoImposto)
        ->setToolTip(QStringLiteral("Imposto mensal das vendas na B3, DARFs e declaração"));
    _coluna->addWidget(_seletor);
    _coluna->addStretch();
    _area->setWidget(coluna);
    coluna->setAutoFillBackground(false);  // setWidget turned it on

    connect(_seletor, &SeletorSegmentado::atualMudou, this,
            [this](int lado) {
                if (lado == kLadoImposto)
                    definirMostrarImposto();
                else
                    definirMostrarHistorico(lado == kLadoHistorico);
            });
    // The pull starts the coroutine and returns at once; _atualizarCotacoes switches the refresh
    // indicator off when the prices are done.
    connect(_area, &AreaAtualizavel::atualizacaoSolicitada, this,
            [this] { QCoro::connect(_atualizarCotacoes(), this, [] {}); });
    connect(_estado, &EstadoCarteira::listasMudaram, this, &AbaCarteira::atualizar);
    connect(_estado, &EstadoCarteira::cotacoesMudaram, this, &AbaCarteira::aoMudaremCotacoes);
    // Only the open side shows the loading state; the cast gives null for the other sides. A side
    // built later reads the flag from the state in its constructor, so nothing is missed.
    connect(_estado, &EstadoCarteira::carregandoCotacoesMudou, this, [this](bool carregando) {
        if (auto* aberto = qobject_cast<ConteudoEmAberto*>(_conteudo))
            aberto->definirCarregandoCotacoes(carregando);
    });
    // With no content yet, this call builds even though the tab is not visible, so `_conteudo` is
    // set from here on.
    atualizar();
}

// Clears the history flag as well, so at most one of the two flags is true; both false means the
// open positions.
void AbaCarteira::definirMostrarImposto() {
    _mostrarHistorico = false;
    _mostrarImposto = true;
    _seletor->definirAtual(kLadoImposto);
    _desatualizada = true;
    atualizar();
}

void AbaCarteira::definirMostrarHistorico(bool historico) {
    _mostrarHistorico = historico;
    _mostrarImposto = false;
    _seletor->definirAtual(historico ? kLadoHistorico : kLadoEmAberto);
    _desatualizada = true;
    atualizar();
}

// Qt already reports the widget as visible when this event arrives, so atualizar() gets past its
// hidden-tab return and builds the pending content.
void AbaCarteira::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    if (_desatualizada) atualizar();
}

void AbaCarteira::atualizar() {
    // Set before the early return below, so that a hidden tab remembers it still owes a build. It
    // is cleared only once the build really goes ahead.
    _desatualizada = true;
    // Both counts follow the lists even while the other side is shown.
    _seletor->definirTexto(kLadoEmAberto,
                           QStringLiteral("Em Aberto (%1)").arg(_estado->carteira().size()));
    _seletor->definirTexto(kLadoHistorico,
                           QStringLiteral("Histórico (%1)").arg(_estado->historico().size()));
    // Cards of a hidden tab are built when it shows; the first build happens at once.
    if (_conteudo && !isVisible()) return;
    _desatualizada = false;
    // The inner cast gives both branches the common type QWidget*, since the two content classes
    // are unrelated pointer types to the conditional operator. The widget has no parent until the
    // layout takes it in.
    QWidget* novo =
        _mostrarImposto
            ? new ConteudoImposto(_estado->lancamentos(), plataforma().relogio->hojeLocal())
        : _mostrarHistorico ? static_cast<QWidget*>(_construirConteudoHistorico())
                            : _construirConteudoEmAberto();
    // The old content leaves the layout before the new one goes in, so index 1 stays right. Hiding
    // it matters because deleteLater() keeps it alive, still a child of the column, until control
    // is back in the event loop.
    if (_conteudo) {
        _coluna->removeWidget(_conteudo);
        _conteudo->hide();
        // Later: a button of the old content may be the one whose click is being handled.
        _conteudo->deleteLater();
    }
    _conteudo = novo;
    // Index 0 is the selector and the last item is the stretch, so 1 puts the content between
    // them.
    _coluna->insertWidget(1, _conteudo);
    _conteudo->show();  // the layout alone would show it only on the next turn of the loop
}

// The cheap path needs all four conditions: the open side is shown, the tab is visible, no rebuild
// is pending, and the content accepts the new prices. Otherwise it falls back to a full build,
// which a hidden tab puts off.
void AbaCarteira::aoMudaremCotacoes() {
    auto* aberto = qobject_cast<ConteudoEmAberto*>(_conteudo);
    if (aberto && isVisible() && !_desatualizada &&
        aberto->atualizarCotacoes(_estado->carteira(), _estado->cotacoes())) {
        return;
    }
    atualizar();
}

// Connects a new open side to this tab. It runs at every rebuild, and the connections go away with
// the widget that emits them, so they do not pile up on the tab.
ConteudoEmAberto* AbaCarteira::_construirConteudoEmAberto() {
    auto* c = new ConteudoEmAberto(_estado->carteira(), _estado->cotacoes(),
                                   _estado->carregandoCotacoes());
    connect(c, &ConteudoEmAberto::adicionarSolicitado, this,
            [this] { QCoro::connect(_adicionarAtivo(), this, [] {}); });
    connect(c, &ConteudoEmAberto::compartilharSolicitado, this,
            &AbaCarteira::_compartilharCarteira);
    connect(c, &ConteudoEmAberto::encerramentoSolicitado, this,
            &AbaCarteira::encerramentoSolicitado);
    connect(c, &ConteudoEmAberto::detalheSolicitado, this, &AbaCarteira::detalheSolicitado);
    connect(c, &ConteudoEmAberto::acaoPosicaoSolicitada, this,
            [this](int indice, AcaoPosicao acao) { executarAcaoPosicao(indice, acao); });
    connect(c, &ConteudoEmAberto::acaoDiarioSolicitada, this,
            [this](AcaoDiario acao) { executarAcaoDiario(int(acao)); });
    return c;
}

ConteudoHistorico* AbaCarteira::_construirConteudoHistorico() {
    auto* c = new ConteudoHistorico(_estado->historico(), _estado->cotacoes());
    connect(c, &ConteudoHistorico::exclusaoSolicitada, this,
            [this](int indice) { QCoro::connect(_excluirOperacao(indice), this, [] {}); });
    connect(c, &ConteudoHistorico::compartilharSolicitado, this,
            &AbaCarteira::_compartilharCarteira);
    connect(c, &ConteudoHistorico::acaoDiarioSolicitada, this,
            [this](AcaoDiario acao) { executarAcaoDiario(int(acao)); });
    return c;
}

// `indice` is a position in the open list and is passed on unchecked. The bool results are
// dropped: nothing is rebuilt here, and the content follows when the state emits its signals.
void AbaCarteira::executarAcaoPosicao(int indice, AcaoPosicao acao) {
    switch (acao) {
        case AcaoPosicao::ComprarMais:
            QCoro::connect(abrirDialogComprarMais(this, _estado, indice), this, [](bool) {});
            break;
        case AcaoPosicao::EventoSocietario:
            QCoro::connect(abrirDialogEventoSocietario(this, _estado, indice), this, [](bool) {});
            break;
        case AcaoPosicao::Dividendo:
            QCoro::connect(abrirDialogDividendo(this, _estado, indice), this, [](bool) {});
            break;
        case AcaoPosicao::Lancamentos:
            QCoro::connect(abrirDialogLancamentos(this, _estado, indice), this, [] {});
            break;
    }
}

// Callers cast the enum to int and it is cast back here; a value outside the listed cases does
// nothing.
void AbaCarteira::executarAcaoDiario(int acao) {
    switch (AcaoDiario(acao)) {
        case AcaoDiario::ExportarCsv:
            QCoro::connect(_operacoesDiario->exportarCsv(), this, [] {});
            break;
        case AcaoDiario::FazerBackup:
            QCoro::connect(_operacoesDiario->fazerBackup(), this, [] {});
            break;
        case AcaoDiario::RestaurarBackup:
            QCoro::connect(_operacoesDiario->restaurarBackup(), this, [] {});
            break;
        case AcaoDiario::ImportarLancamentos:
            QCoro::connect(_operacoesDiario->importarLancamentos(), this, [] {});
            break;
        case AcaoDiario::ImportarB3:
            QCoro::connect(_operacoesDiario->importarB3(), this, [] {});
            break;
    }
}

QCoro::Task<> AbaCarteira::_adicionarAtivo() {
    QPointer<AbaCarteira> self(this);
    const bool adicionada = co_await abrirDialogAdicionarCarteira(this);
    // `self` is tested first because the tab may have been destroyed while the dialog was open. A
    // cancelled dialog skips the reload.
    if (!self || !adicionada) co_return;
    co_await _estado->recarregar();
}

QCoro::Task<> AbaCarteira::_excluirOperacao(int indice) {
    // One deletion at a time: the index of a second card may be stale until the reload.
    if (_excluindo || indice < 0 || indice >= _estado->historico().size()) co_return;
    _excluindo = true;
    QPointer<AbaCarteira> self(this);
    // The trade itself goes along with its index, so the removal has more than a position to
    // identify it by.
    const ResultadoMudanca r =
        co_await mudancas_diario::removerOperacao(indice, _estado->historico()[indice]);
    if (!self) co_return;
    // A failed write leaves the lists as they are, with no reload. A removal not done for another
    // reason warns that the journal has changed and then reloads, as a successful one does, so the
    // cards get fresh indexes.
    if (r.resultado == ResultadoAlteracao::FalhaGravacao) {
        BarraMensagem::mostrar(this, mensagens_carteira::kFalhaExcluir, cores::kMensagemFalha);
    } else {
        if (!r.feita()) {
            BarraMensagem::mostrar(this, mensagens_carteira::kDiarioAlterado,
                                   cores::kMensagemAviso);
        }
        co_await _estado->recarregar();
        if (!self) co_return;
    }
    // Cleared only after the reload, so a click on a card with an old index is ignored until then.
    // The returns above that skip this happen when the tab is gone.
    _excluindo = false;
}

void AbaCarteira::_compartilharCarteira() {
    compartilharCarteira(this, *_estado, _mostrarHistorico);
}

// The guard covers `_area`, which belongs to the tab and may be gone by the time the prices
// arrive.
QCoro::Task<> AbaCarteira::_atualizarCotacoes() {
    QPointer<AbaCarteira> self(this);
    co_await atualizarCotacoesLocais(_estado);
    if (self) _area->definirAtualizando(false);
}

}  // namespace lumetra
