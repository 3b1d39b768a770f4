/*
 * Takes a dividend's payment date, gross amount and withheld tax, checks them, and records them as
 * a ledger event for the ticker. The opener creates the dialog for one position, waits for it to
 * close and reloads the journal if the dividend was stored. registrar() does the checking itself,
 * builds the entry by hand and closes the dialog only after the store has accepted it.
 */
#include "shell/carteira/dialogo_dividendo.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QVBoxLayout>

#include "platform/plataforma.h"
#include "portfolio/campos_lancamento.h"
#include "portfolio/estado_carteira.h"
#include "portfolio/mudancas_diario.h"
#include "shell/carteira/campos_formulario.h"
#include "shell/carteira/mensagens_carteira.h"
#include "shell/carteira/resposta_mudanca.h"
#include "ui/barra_mensagem.h"
#include "ui/botao_dourado.h"
#include "ui/caixa_arredondada.h"
#include "ui/cores.h"

namespace lumetra {

using namespace campos_formulario;

namespace {
constexpr int kLarguraMaxima = 480;
}  // namespace

DialogoDividendo::DialogoDividendo(QWidget* contexto, const AtivoCarteira& ativo)
    : DialogoSobreposto(contexto, kLarguraMaxima), _ativo(ativo) {
    setObjectName("dialogoDividendo");
    const QString titulo = QStringLiteral("Dividendo de ") + ativo.ticker();
    setAccessibleName(titulo);
    const Esqueleto e =
        montarDialogo(painel(), icones::Icone::Adicionar, titulo, "tituloDividendo");
    auto* valores = linhaDeCampos(e.campos);
    _bruto = campo(valores, e.conteudo, QStringLiteral("Valor bruto (U$)"), "campoBrutoDividendo",
                   estilos::kCampoValor, QStringLiteral("O dividendo antes do imposto dos EUA"));
    _imposto = campo(valores, e.conteudo, QStringLiteral("Imposto retido (U$)"),
                     "campoImpostoDividendo", estilos::kCampoValor,
                     QStringLiteral("O imposto retido nos EUA (zero quando não houve)"));
    auto* quando = linhaDeCampos(e.campos);
    _data = campo(quando, e.conteudo, QStringLiteral("Data do Pagamento"), "campoDataDividendo",
                  estilos::kCampoValor,
                  QStringLiteral("Dia do pagamento (dd/mm/aaaa): escolhe a cotação do dólar"));
    auto* botao = adicionarBotoesConfirmacao(
        e.painel, QStringLiteral("Fechar sem registrar (Esc)"),
        QStringLiteral("Registrar Dividendo"),
        QStringLiteral("Guardar o dividendo para o imposto anual (Enter)"));
    botao->setObjectName("botaoRegistrarDividendo");
    connect(botao, &QPushButton::clicked, this,
            [this] { QCoro::connect(registrar(), this, [] {}); });
    // Date and tax have usable defaults, so the gross amount is the one field that must be typed;
    // it gets the focus for that reason.
    _data->setText(campos_lancamento::textoData(plataforma().relogio->hojeLocal()));
    _imposto->setText(QStringLiteral("0"));
    _bruto->setFocus();
}

QRect DialogoDividendo::geometriaPainel(const QRect& area) const {
    return geometriaLimitadaAJanela(area);
}

QCoro::Task<> DialogoDividendo::registrar() {
    // Blocks a second press both while the store works and after it succeeded; otherwise one
    // dividend could be entered twice.
    if (_gravando || _registrado) co_return;
    const auto data = campos_lancamento::lerData(_data->text());
    const auto bruto = Decimal::ler(_bruto->text());
    // A blank tax field, spaces included, counts as zero, while text that is not a number stays
    // empty and is refused below. The gross amount has no such default.
    const auto imposto = _imposto->text().trimmed().isEmpty() ? std::optional<Decimal>(Decimal())
                                                               : Decimal::ler(_imposto->text());
    QString erro;
    // Only the first problem is reported, in the order date, gross, tax: a bad date together with
    // a gross of 0 shows just the date message. Gross must be above zero, whereas a tax of 0
    // passes and -1 does not.
    if (!data)
        erro = campos_lancamento::kDataInvalida;
    else if (!bruto || !bruto->positivo())
        erro = QStringLiteral("Valor inválido: um número maior que zero, até 8 casas decimais.");
    else if (!imposto || imposto->negativo())
        erro = QStringLiteral("Imposto inválido: zero ou mais, até 8 casas decimais.");
    if (!erro.isEmpty()) {
        BarraMensagem::mostrar(this, erro, cores::kMensagemAviso);
        co_return;
    }
    // Neither quantity nor position id is filled in: the event belongs to the ticker. The gross
    // amount travels in preco, the field that holds the unit price in a trade.
    Lancamento l;
    l.ticker = _ativo.ticker();
    l.tipo = TipoLancamento::Dividendo;
    l.data = data;
    l.preco = bruto;
    l.impostoRetido = imposto;
    _gravando = true;
    // The await below may outlive the dialog, so the guard is tested before a member is touched
    // again.
    QPointer<DialogoDividendo> guarda(this);
    const ResultadoMudanca r =
        co_await mudancas_diario::registrarEvento(l, plataforma().relogio->hojeLocal());
    if (!guarda) co_return;
    _gravando = false;
    // When the change was not made, the dialog stays open with its fields intact and _registrado
    // still false, so the user can correct them and press again.
    if (!mostrarSeNaoFeita(this, r, mensagens_carteira::kFalhaLancamento)) co_return;
    _registrado = true;
    if (isVisible()) done(QDialog::Accepted);
}

QCoro::Task<bool> abrirDialogDividendo(QWidget* contexto, EstadoCarteira* estado, int indice) {
    if (!estado || indice < 0 || indice >= estado->carteira().size()) co_return false;
    QPointer<EstadoCarteira> guardaEstado(estado);
    QPointer<DialogoDividendo> dialogo =
        new DialogoDividendo(contexto, estado->carteira()[indice]);
    co_await abrirEEsperar(dialogo);
    if (!dialogo || !dialogo->registrado()) co_return false;
    // The state may have gone while the dialog was open; that skips the reload but does not alter
    // the answer, because the dividend is already stored.
    if (guardaEstado) co_await guardaEstado->recarregar();
    co_return true;
}

}  // namespace lumetra
