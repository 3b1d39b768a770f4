/*
 * Shows a form for a further buy, previews what it does to the holding, and records it. The opener
 * copies the position, its current price and the ledger entries out of the state, hands them to
 * the dialog, waits for it to close and reloads the journal only after a recorded buy. Preview and
 * save read the four fields through the same parser, but the preview works on the entries taken at
 * opening while the save goes through mudancas_diario. The two flags keep a buy from being
 * recorded twice and tell the opener how it ended.
 */
#include "shell/carteira/dialogo_comprar_mais.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QVBoxLayout>

#include "platform/formatacao.h"
#include "platform/plataforma.h"
#include "platform/ticker.h"
#include "portfolio/campos_lancamento.h"
#include "portfolio/carteira_storage.h"
#include "portfolio/estado_carteira.h"
#include "portfolio/mudancas_diario.h"
#include "portfolio/razao.h"
#include "portfolio/textos_lancamentos.h"
#include "portfolio/valores_posicao.h"
#include "shell/carteira/campos_formulario.h"
#include "shell/carteira/mensagens_carteira.h"
#include "shell/carteira/resposta_mudanca.h"
#include "ui/barra_mensagem.h"
#include "ui/botao_dourado.h"
#include "ui/caixa_arredondada.h"
#include "ui/cores.h"

namespace lumetra {

using namespace campos_formulario;
using textos_lancamentos::textoPosicao;

namespace {
constexpr int kLarguraMaxima = 480;
}  // namespace

DialogoComprarMais::DialogoComprarMais(QWidget* contexto, const AtivoCarteira& ativo, double atual,
                                       QList<Lancamento> lancamentos)
    : DialogoSobreposto(contexto, kLarguraMaxima),
      _ativo(ativo),
      _lancamentos(std::move(lancamentos)),
      _prefixo(lumetra::_moeda(ativo.ticker())) {
    setObjectName("dialogoComprarMais");
    const QString titulo = QStringLiteral("Comprar mais ") + ativo.ticker();
    setAccessibleName(titulo);
    const Esqueleto e =
        montarDialogo(painel(), icones::Icone::Adicionar, titulo, "tituloComprarMais");

    auto* negocio = linhaDeCampos(e.campos);
    _preco = campo(negocio, e.conteudo, QStringLiteral("Preço"), "campoPrecoCompra",
                   estilos::kCampoValor,
                   QStringLiteral("Preço pago por ação (aceita vírgula ou ponto)"));
    _quantidade = campo(negocio, e.conteudo, QStringLiteral("Quantidade"), "campoQuantidadeCompra",
                        estilos::kCampoValor, QStringLiteral("Ações compradas"));
    auto* quando = linhaDeCampos(e.campos);
    _data = campo(quando, e.conteudo, QStringLiteral("Data da Compra"), "campoDataCompra",
                  estilos::kCampoValor, QStringLiteral("Dia do negócio (dd/mm/aaaa)"));
    _custos = campo(quando, e.conteudo, QStringLiteral("Custos"), "campoCustosCompra",
                    estilos::kCampoValor,
                    QStringLiteral("Corretagem e taxas da compra, na moeda do ativo"));
    _previa = linhaInformativa(e.campos, e.conteudo, "previaCompra", estilos::kDetalheCard);

    auto* registrarBotao = adicionarBotoesConfirmacao(
        e.painel, QStringLiteral("Fechar sem registrar (Esc)"), QStringLiteral("Registrar Compra"),
        QStringLiteral("Somar a compra à posição: a quantidade e o preço médio mudam (Enter)"));
    registrarBotao->setObjectName("botaoRegistrarCompra");
    // A click handler cannot await, so the task goes to QCoro::connect with an empty continuation;
    // the outcome is read from _registrada, not from the task.
    connect(registrarBotao, &QPushButton::clicked, this,
            [this] { QCoro::connect(registrar(), this, [] {}); });

    // Without a price above zero the field starts empty, so no buy at zero is proposed. A known
    // price is proposed rounded to two decimals, and that text is what gets read back.
    _preco->setText(atual > 0 ? formatarNumero(atual, 2) : QString());
    _quantidade->setText(QStringLiteral("100"));
    _data->setText(campos_lancamento::textoData(plataforma().relogio->hojeLocal()));
    _custos->setText(QStringLiteral("0"));
    // Connected after the defaults are in place, so filling the four fields does not run the
    // preview on a half-filled form; the direct call below runs it once on the complete one.
    for (QLineEdit* c : {_preco, _quantidade, _data, _custos})
        connect(c, &QLineEdit::textChanged, this, &DialogoComprarMais::atualizarPrevia);
    atualizarPrevia();
    // The proposed quantity is selected, so the first digit typed replaces it instead of being
    // appended to it.
    _quantidade->selectAll();
    _quantidade->setFocus();
}

QRect DialogoComprarMais::geometriaPainel(const QRect& area) const {
    return geometriaLimitadaAJanela(area);
}

// Runs on each edit and stores nothing. The "after" text has three possible sources: the parser's
// error, the ledger's error, or the resulting position.
void DialogoComprarMais::atualizarPrevia() {
    const auto lida = campos_lancamento::ler({.data = _data->text(),
                                              .quantidade = _quantidade->text(),
                                              .preco = _preco->text(),
                                              .custos = _custos->text()},
                                             TipoLancamento::Compra, _ativo.ticker());
    // Starts as the parser's error and is replaced only when the fields could be read, so an
    // unreadable form explains itself in the preview.
    QString depois = lida.erro;
    if (lida.lancamento) {
        const razao::Previa p =
            razao::previa(_lancamentos, _ativo.id(), _ativo.ticker(), *lida.lancamento);
        // A buy that reads well can still break a ledger rule, for example through its date or
        // quantity; the last error reported is shown in place of the position.
        depois = p.depois.erros.isEmpty() ? textoPosicao(_prefixo, p.depois)
                                          : p.depois.erros.constLast().mensagem;
    }
    // Worked out from the ledger entries rather than from the stored position, so "before" and
    // "after" rest on the same data. Entries are narrowed by ticker, then the one position is
    // picked by id.
    const Apuracao antes =
        razao::apurarPosicoes(razao::linhasDoTicker(_lancamentos, _ativo.ticker()))
            .value(_ativo.id());
    // Both texts go in with a single arg() call, so a percent sign in the first is not taken for a
    // placeholder when the second is filled in.
    _previa->setText(QStringLiteral("Posição atual: %1\nDepois da compra: %2")
                         .arg(textoPosicao(_prefixo, antes), depois));
}

QCoro::Task<> DialogoComprarMais::registrar() {
    // The coroutine gives control back to the event loop while the store works, so a second press
    // can arrive before the first ends; it must not record the same buy again.
    if (_gravando || _registrada) co_return;
    const auto lida = campos_lancamento::ler({.data = _data->text(),
                                              .quantidade = _quantidade->text(),
                                              .preco = _preco->text(),
                                              .custos = _custos->text()},
                                             TipoLancamento::Compra, _ativo.ticker());
    if (!lida.lancamento) {
        BarraMensagem::mostrar(this, lida.erro, cores::kMensagemAviso);
        co_return;
    }
    _gravando = true;
    // The dialog can be destroyed during the await below. The guard lives in the coroutine frame,
    // so it can be tested afterwards without touching a member.
    QPointer<DialogoComprarMais> guarda(this);
    const QDate hoje = plataforma().relogio->hojeLocal();
    const ResultadoMudanca r =
        co_await mudancas_diario::registrarCompra(_ativo.id(), *lida.lancamento, hoje);
    if (!guarda) co_return;
    // Cleared before the result is looked at, so a refused or failed save leaves the form ready
    // for another try.
    _gravando = false;
    if (!mostrarSeNaoFeita(this, r, mensagens_carteira::kFalhaLancamento)) co_return;
    _registrada = true;
    // The dialog may have been closed while the write ran; one that is no longer visible is not
    // finished a second time.
    if (isVisible()) done(QDialog::Accepted);
}

QCoro::Task<bool> abrirDialogComprarMais(QWidget* contexto, EstadoCarteira* estado, int indice) {
    if (!estado || indice < 0 || indice >= estado->carteira().size()) co_return false;
    // A copy, because the list can be replaced while the dialog is open; the id is needed after
    // the reload to find the position again.
    const AtivoCarteira ativo = estado->carteira()[indice];
    const double atual = calcularPosicao(ativo, estado->cotacoes()).atual;
    QPointer<EstadoCarteira> guardaEstado(estado);
    QPointer<QWidget> guardaContexto(contexto);
    QPointer<DialogoComprarMais> dialogo =
        new DialogoComprarMais(contexto, ativo, atual, estado->lancamentos());
    co_await abrirEEsperar(dialogo);
    if (!dialogo || !dialogo->compraRegistrada()) co_return false;
    // From here on the answer is true whatever happens, since the buy is stored; a vanished state
    // or window only costs the reload or the message.
    if (!guardaEstado) co_return true;
    co_await guardaEstado->recarregar();
    if (!guardaEstado || !guardaContexto) co_return true;
    // Searched by id, not by the old index, because the reload may have changed the order. If the
    // position is no longer listed, no message appears.
    for (const AtivoCarteira& a : guardaEstado->carteira()) {
        if (a.id() != ativo.id()) continue;
        BarraMensagem::mostrar(guardaContexto,
                               QStringLiteral("Compra registrada: %1 com %2 un, preço médio %3.")
                                   .arg(a.ticker(), textoQuantidade(a.quantidade()),
                                        formatarMoeda(_moeda(a.ticker()), a.precoEntrada())),
                               cores::kMensagemSucesso);
    }
    co_return true;
}

}  // namespace lumetra
