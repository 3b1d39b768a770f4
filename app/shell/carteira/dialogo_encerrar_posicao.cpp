/*
 * Closes a position in whole or in part: it collects the sale's price, quantity, date and costs
 * plus a self-assessment of discipline, and records the sale with the reason for the exit. For B3
 * tickers the opener also supplies a simulator, and each edit then reruns a trial sale to show its
 * effect on the month's tax. The opener waits for the dialog and reads its resultado, which is
 * empty unless the sale was stored or the position turned out to be gone. In both of those cases
 * it reloads the journal, but it returns true only for a stored sale.
 */
#include "shell/carteira/dialogo_encerrar_posicao.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QVBoxLayout>

#include "platform/formatacao.h"
#include "platform/plataforma.h"
#include "portfolio/campos_lancamento.h"
#include "portfolio/encerramento.h"
#include "portfolio/estado_carteira.h"
#include "portfolio/mudancas_diario.h"
#include "portfolio/razao.h"
#include "portfolio/valores_posicao.h"
#include "platform/ticker.h"
#include "tax/classe_ticker.h"
#include "tax/imposto_mensal.h"
#include "tax/relatorio_imposto.h"
#include "shell/carteira/campos_formulario.h"
#include "shell/carteira/mensagens_carteira.h"
#include "shell/carteira/resposta_mudanca.h"
#include "ui/barra_mensagem.h"
#include "ui/botao_dourado.h"
#include "ui/campo_texto.h"
#include "ui/chip.h"
#include "ui/cores.h"
#include "ui/icones.h"
#include "ui/layout_fluxo.h"
#include "ui/rolagem_ajustada.h"
#include "ui/tema.h"

namespace lumetra {

namespace {

constexpr int kLarguraMaxima = 500;
// Same name as the shared helper, with the value style fixed, so the fields below need not repeat
// it.
QLineEdit* campo(QBoxLayout* destino, QWidget* parent, const QString& rotulo, const char* nome,
                 const QString& dica) {
    return campos_formulario::campo(destino, parent, rotulo, nome, estilos::kCampoValor, dica);
}

using campos_formulario::linhaDeCampos;

}  // namespace

// The exit reason is derived once, from the price at opening; typing another exit price later does
// not recompute it. _atual keeps that price unrounded as the fallback for an unreadable exit
// price.
DialogoEncerrarPosicao::DialogoEncerrarPosicao(QWidget* contexto, const AtivoCarteira& ativo,
                                               double atual, Decimal mantida)
    : DialogoSobreposto(contexto, kLarguraMaxima),
      _ativo(ativo),
      _atual(atual),
      _motivo(motivoEncerramento(ativo, atual)) {
    setObjectName("dialogoEncerrarPosicao");
    const QString titulo = QStringLiteral("Encerrar ") + ativo.ticker();
    setAccessibleName(titulo);

    auto* l = new QVBoxLayout(painel());
    l->setContentsMargins(24, 22, 24, 18);
    l->setSpacing(0);
    auto* cabecalho = new QHBoxLayout();
    cabecalho->setSpacing(10);
    cabecalho->addWidget(icones::rotulo(icones::Icone::Sucesso, 24, cores::kOuro, painel()));
    auto* textoTitulo = tema::rotulo(titulo, estilos::kTituloDialogo, painel());
    textoTitulo->setObjectName("tituloEncerrar");
    cabecalho->addWidget(textoTitulo);
    cabecalho->addStretch();
    l->addLayout(cabecalho);
    l->addSpacing(18);

    auto* rolagem = _rolagem = new RolagemAjustada(painel());
    rolagem->setObjectName("rolagemEncerrar");
    auto* conteudo = new QWidget();
    auto* c = new QVBoxLayout(conteudo);
    c->setContentsMargins(0, 0, 4, 0);
    c->setSpacing(0);
    auto* venda = linhaDeCampos(c);
    _precoSaida = campo(venda, conteudo, QStringLiteral("Preço de Saída"), "campoPrecoSaida",
                        QStringLiteral("Preço da venda (aceita vírgula ou ponto); vazio usa a "
                                       "cotação atual"));
    // Only the displayed text is rounded to two decimals. If left as it is, this rounded text is
    // what gets read as the exit price; clearing the field brings back the unrounded one.
    _precoSaida->setText(formatarNumero(atual, 2));
    _quantidade = campo(venda, conteudo, QStringLiteral("Quantidade"), "campoQuantidadeVenda",
                        QStringLiteral("Ações vendidas; menos que a posição deixa o restante "
                                       "na carteira"));
    // The whole holding is proposed, as the exact decimal text and not a rounded display, so
    // accepting it leaves no fraction behind.
    _quantidade->setText(mantida.texto());
    c->addSpacing(14);
    auto* quando = linhaDeCampos(c);
    _data = campo(quando, conteudo, QStringLiteral("Data da Venda"), "campoDataVenda",
                  QStringLiteral("Dia do negócio (dd/mm/aaaa)"));
    _data->setText(campos_lancamento::textoData(plataforma().relogio->hojeLocal()));
    _custos = campo(quando, conteudo, QStringLiteral("Custos"), "campoCustosVenda",
                    QStringLiteral("Corretagem e taxas da venda, na moeda do ativo"));
    _custos->setText(QStringLiteral("0"));
    c->addSpacing(10);
    _imposto = campos_formulario::linhaInformativa(c, conteudo, "linhaImpostoVenda",
                                                   estilos::kLegenda);
    _imposto->setToolTip(QStringLiteral("Imposto mensal das vendas na B3, pelas mesmas regras "
                                        "da página Imposto da carteira"));
    // Wrapped to the fields' width, never widening the column it sits in.
    _imposto->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    // Hidden until definirSimulador() supplies something to calculate with; positions without a
    // simulator never show an empty tax line.
    _imposto->hide();
    for (QLineEdit* e : {_precoSaida, _quantidade, _data, _custos})
        connect(e, &QLineEdit::textChanged, this, &DialogoEncerrarPosicao::atualizarImposto);
    c->addSpacing(10);
    auto* diario = tema::rotulo(QStringLiteral("DIÁRIO COMPORTAMENTAL (DISCIPLINA)"),
                                estilos::kTituloCalculadora, conteudo);
    diario->setObjectName("tituloDiario");
    c->addWidget(diario);
    c->addSpacing(10);
    auto* opcoes = new QWidget(conteudo);
    auto* fluxo = new LayoutFluxo(8, 8, opcoes);
    // The chip's place in _chips equals its index in kOpcoesDisciplina, and the click handler
    // captures that index by value. disciplina() and the highlighting both depend on the two lists
    // staying in step.
    for (int i = 0; i < kOpcoesDisciplina.size(); ++i) {
        auto* chip = new ChipOpcao(kOpcoesDisciplina[i], opcoes);
        connect(chip, &CaixaArredondada::clicado, this, [this, i] { escolherDisciplina(i); });
        fluxo->addWidget(chip);
        _chips.append(chip);
    }
    c->addWidget(opcoes);
    c->addStretch();
    rolagem->definirConteudo(conteudo);
    l->addWidget(rolagem, 1);
    l->addSpacing(20);

    _mover = adicionarBotoesConfirmacao(
        l, QStringLiteral("Fechar sem encerrar (Esc)"), QStringLiteral("Mover para Histórico"),
        QStringLiteral("Tirar a posição da carteira e registrar no histórico"));
    _mover->setObjectName("botaoMoverHistorico");
    connect(_mover, &QPushButton::clicked, this,
            [this] { QCoro::connect(moverParaHistorico(), this, [] {}); });

    // Must come after the loop that creates the chips: it marks the first one and gives
    // disciplina() a valid index even if the user never picks an option.
    escolherDisciplina(0);
    _precoSaida->selectAll();
    _precoSaida->setFocus();
}

QRect DialogoEncerrarPosicao::geometriaPainel(const QRect& area) const {
    return geometriaLimitadaAJanela(area);
}

// Accepts null, which hides the tax line and makes later updates return at once. The line is made
// visible before it is updated because layouts ignore hidden widgets, and the new height would
// otherwise leave it out.
void DialogoEncerrarPosicao::definirSimulador(
    std::shared_ptr<const imposto::SimuladorVenda> simulador) {
    _simulador = std::move(simulador);
    _imposto->setVisible(_simulador != nullptr);
    atualizarImposto();
}

void DialogoEncerrarPosicao::ajustarAltura() {
    // The tax line comes and changes after the panel was placed: the panel grows with it, so the
    // fields do not scroll (nor sit under a scroll bar) while the window has room.
    _rolagem->widget()->adjustSize();
    // The order matters: the content already has its new size, this tells the surrounding layout
    // that the size hint may have changed, and only then is the panel placed again.
    _rolagem->updateGeometry();
    posicionar();
}

QString DialogoEncerrarPosicao::textoImposto() const {
    return _imposto->text();
}

// Builds a trial sale from the current fields and asks the simulator about it; nothing is stored.
// The ticker is not set on it because the simulator was created for that ticker.
void DialogoEncerrarPosicao::atualizarImposto() {
    if (!_simulador) return;
    Lancamento venda;
    venda.tipo = TipoLancamento::Venda;
    // Fields that cannot be read stay empty here instead of raising an error, since the user may
    // be halfway through typing; the simulator then gives no result and the line asks for the
    // missing values.
    venda.quantidade = Decimal::ler(_quantidade->text());
    // Goes through the same price rule as the save, so the tax shown belongs to the price that
    // would be recorded.
    venda.preco = Decimal::deReal(precoSaidaDigitado(_precoSaida->text(), _atual));
    venda.custos = Decimal::ler(_custos->text());
    const QDate dia = QDate::fromString(_data->text().trimmed(), QStringLiteral("dd/MM/yyyy"));
    if (dia.isValid()) venda.data = dia;
    const auto s = _simulador->simular(venda);
    if (!s) {
        _imposto->setText(QStringLiteral("Imposto: preencha quantidade, preço e data da venda."));
        return;
    }
    QString texto = QStringLiteral("Vendas de ações no mês: %1 sem esta venda, %2 com ela, de %3 "
                                   "isentos. ")
                        .arg(imposto::textoReais(s->vendasAcoesSem),
                             imposto::textoReais(s->vendasAcoesCom),
                             imposto::textoReais(imposto::kLimiteIsencao));
    // The order of the cases matters: exemption is tested first, then a positive increase. The
    // last branch takes what remains, a sale that is not exempt and yet adds nothing to the month.
    // The asset class is named only when it is not a plain share, to explain why the exemption
    // does not apply.
    if (s->isenta())
        texto += QStringLiteral("Venda isenta: o mês fica dentro do limite.");
    else if (s->acrescimo().positivo())
        texto += QStringLiteral("Esta venda acrescenta %1 ao imposto do mês%2.")
                     .arg(imposto::textoReais(s->acrescimo()),
                          s->classe == ClasseAtivo::Acao
                              ? QString()
                              : QStringLiteral(" (%1: sem isenção)").arg(textoClasse(s->classe)));
    else
        texto += QStringLiteral("Esta venda não acrescenta imposto ao mês.");
    _imposto->setText(texto);
    ajustarAltura();
}

QString DialogoEncerrarPosicao::disciplina() const {
    return kOpcoesDisciplina[_disciplina];
}

// Unmarks every other chip as it marks the chosen one, so exactly one is highlighted for a valid
// index.
void DialogoEncerrarPosicao::escolherDisciplina(int indice) {
    _disciplina = indice;
    for (int i = 0; i < _chips.size(); ++i) _chips[i]->definirEscolhido(i == indice);
}

QCoro::Task<> DialogoEncerrarPosicao::moverParaHistorico() {
    // One close per dialog: a press while the store works, or after it, does nothing.
    if (_gravando || _resultado) co_return;
    // The exit price as before: typed, or the unrounded current price when it cannot be read.
    const auto preco = Decimal::deReal(precoSaidaDigitado(_precoSaida->text(), _atual));
    // The settled price is turned back into text so that all four fields pass through one parser
    // with the sale's rules. If the price could not be converted, an empty text is passed and the
    // parser decides what to report.
    const auto lida = campos_lancamento::ler({.data = _data->text(),
                                              .quantidade = _quantidade->text(),
                                              .preco = preco ? preco->texto() : QString(),
                                              .custos = _custos->text()},
                                             TipoLancamento::Venda, _ativo.ticker());
    if (!lida.lancamento) {
        BarraMensagem::mostrar(this, lida.erro, cores::kMensagemAviso);
        co_return;
    }
    // The flag stops repeated calls by any route, and disabling the button shows that work is in
    // progress. A sale that is not made has to undo both.
    _gravando = true;
    _mover->setEnabled(false);
    QPointer<DialogoEncerrarPosicao> guarda(this);
    const QDate hoje = plataforma().relogio->hojeLocal();
    const ResultadoMudanca r = co_await mudancas_diario::registrarVenda(
        _ativo.id(), *lida.lancamento, _motivo, disciplina(), hoje);
    if (!guarda) co_return;
    _gravando = false;
    // This refusal is recognised by its text, so the ledger has to return that constant unchanged;
    // any other wording would fall into the branch that keeps the dialog open.
    if (r.resultado == ResultadoAlteracao::Recusada && r.mensagem == razao::kPosicaoNaoEncontrada) {
        // Another running copy closed it: nothing to sell here.
        _resultado = ResultadoAlteracao::ListaMudou;
    } else if (!mostrarSeNaoFeita(this, r, mensagens_carteira::kFalhaEncerrar)) {
        // _resultado stays empty and the button works again, so the user can correct the fields
        // and retry in the same dialog.
        _mover->setEnabled(true);
        co_return;
    } else {
        _resultado = ResultadoAlteracao::Feita;
    }
    // A stored sale and a position that was already gone both close as accepted; the difference is
    // only in _resultado, so callers must read that and not the dialog code. A dialog hidden
    // during the write is not finished again.
    if (isVisible()) done(QDialog::Accepted);
}

QCoro::Task<bool> abrirDialogEncerrarPosicao(QWidget* contexto, EstadoCarteira* estado,
                                             int indice) {
    if (!estado || indice < 0 || indice >= estado->carteira().size()) co_return false;
    const AtivoCarteira ativo = estado->carteira()[indice];
    const double atual = calcularPosicao(ativo, estado->cotacoes()).atual;
    // The quantity held comes from the ledger entries of this ticker, picked by position id, so
    // the dialog proposes the amount that the ledger itself works out.
    const Decimal mantida =
        razao::apurarPosicoes(razao::linhasDoTicker(estado->lancamentos(), ativo.ticker()))
            .value(ativo.id())
            .quantidade;
    // Several awaits follow, and state, window and dialog can each disappear during one of them,
    // so each is tested before it is used again.
    QPointer<EstadoCarteira> guardaEstado(estado);
    QPointer<QWidget> guardaContexto(contexto);
    QPointer<DialogoEncerrarPosicao> dialogo =
        new DialogoEncerrarPosicao(contexto, ativo, atual, mantida);
    // The tax line covers monthly tax on B3 sales; for other tickers no simulator is set and the
    // line stays hidden.
    if (_isB3(ativo.ticker())) {
        // The store answers at once, before the dialog opens.
        QCoro::Task<AjustesImposto> leitura = CarteiraStorage::carregarAjustesImposto();
        const AjustesImposto ajustes = co_await leitura;
        // The dialog has not been opened at this point, so ending here simply means that no sale
        // took place.
        if (!dialogo || !guardaEstado) co_return false;
        dialogo->definirSimulador(std::make_shared<const imposto::SimuladorVenda>(
            guardaEstado->lancamentos(), ativo.ticker(), ajustes));
    }
    co_await abrirEEsperar(dialogo);
    // No result means that the dialog was cancelled or destroyed, or that no attempt to sell
    // succeeded; the journal is then left as it is.
    if (!dialogo || !dialogo->resultado()) co_return false;
    // Copied out now, because the dialog may no longer exist after the reload below.
    const ResultadoAlteracao resultado = *dialogo->resultado();
    // The message goes on the window and not on the dialog, which has already closed.
    if (resultado == ResultadoAlteracao::ListaMudou && guardaContexto) {
        BarraMensagem::mostrar(guardaContexto, mensagens_carteira::kDiarioAlterado,
                               cores::kMensagemAviso);
    }
    // Reloaded for a vanished position as well: the list on screen still shows it and has to catch
    // up, even though the answer below is false.
    if (guardaEstado) co_await guardaEstado->recarregar();
    co_return resultado == ResultadoAlteracao::Feita;
}

}  // namespace lumetra
