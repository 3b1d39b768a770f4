/*
 * Lets the user enter a split, reverse split or share bonus for a position's ticker, shows its
 * effect as it is typed and sends it to be recorded. A chosen chip or an edited field leads to
 * atualizarPrevia, which parses the fields and applies the result to the entries received at
 * opening. registrar parses the same fields again, waits for the write and closes the dialog on
 * success. abrirDialogEventoSocietario opens the dialog, waits for it and has the state read again
 * if _registrado was set.
 */
#include "shell/carteira/dialogo_evento_societario.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QVBoxLayout>
#include <array>

#include "platform/plataforma.h"
#include "platform/ticker.h"
#include "portfolio/campos_lancamento.h"
#include "portfolio/carteira_storage.h"
#include "portfolio/estado_carteira.h"
#include "portfolio/mudancas_diario.h"
#include "portfolio/razao.h"
#include "portfolio/textos_lancamentos.h"
#include "shell/carteira/campos_formulario.h"
#include "shell/carteira/mensagens_carteira.h"
#include "shell/carteira/resposta_mudanca.h"
#include "ui/barra_mensagem.h"
#include "ui/botao_dourado.h"
#include "ui/caixa_arredondada.h"
#include "ui/chip.h"
#include "ui/cores.h"
#include "ui/layout_fluxo.h"

namespace lumetra {

using namespace campos_formulario;
using textos_lancamentos::textoPosicao;

namespace {

constexpr int kLarguraMaxima = 500;

struct Opcao {
    TipoLancamento tipo;
    const char* texto;
};
// The chips are created in this order and escolherTipo matches _chips[i] with kOpcoes[i]. An entry
// added here gets its chip, but also needs its texts and starting values there.
constexpr std::array<Opcao, 3> kOpcoes{{{TipoLancamento::Desdobramento, "Desdobramento"},
                                        {TipoLancamento::Grupamento, "Grupamento"},
                                        {TipoLancamento::Bonificacao, "Bonificação"}}};

}  // namespace

DialogoEventoSocietario::DialogoEventoSocietario(QWidget* contexto, const AtivoCarteira& ativo,
                                                 QList<Lancamento> lancamentos)
    : DialogoSobreposto(contexto, kLarguraMaxima),
      _ativo(ativo),
      _lancamentos(std::move(lancamentos)),
      _prefixo(lumetra::_moeda(ativo.ticker())) {
    setObjectName("dialogoEventoSocietario");
    const QString titulo = QStringLiteral("Evento societário • ") + ativo.ticker();
    setAccessibleName(titulo);
    const Esqueleto e = montarDialogo(painel(), icones::Icone::Balanca, titulo, "tituloEvento");

    auto* opcoes = new QWidget(e.conteudo);
    auto* fluxo = new LayoutFluxo(8, 8, opcoes);
    for (const Opcao& o : kOpcoes) {
        auto* chip = new ChipOpcao(QString::fromUtf8(o.texto), opcoes);
        connect(chip, &CaixaArredondada::clicado, this, [this, t = o.tipo] { escolherTipo(t); });
        fluxo->addWidget(chip);
        _chips.append(chip);
    }
    e.campos->addWidget(opcoes);
    _data = campo(e.campos, e.conteudo, QStringLiteral("Data do Evento"), "campoDataEvento",
                  estilos::kCampoValor,
                  QStringLiteral("Primeiro dia com as ações já ajustadas (dd/mm/aaaa)"));
    auto* valores = linhaDeCampos(e.campos);
    _a = campo(valores, e.conteudo, QString(), "campoEventoA", estilos::kCampoValor, QString());
    _b = campo(valores, e.conteudo, QString(), "campoEventoB", estilos::kCampoValor, QString());
    // The labels above the two fields change with the kind of event.
    _rotuloA = rotuloDoCampo(_a);
    _rotuloB = rotuloDoCampo(_b);
    _previa = linhaInformativa(e.campos, e.conteudo, "previaEvento", estilos::kDetalheCard);

    auto* botao = adicionarBotoesConfirmacao(
        e.painel, QStringLiteral("Fechar sem registrar (Esc)"), QStringLiteral("Registrar Evento"),
        QStringLiteral("Aplicar o evento a todas as posições de %1 (Enter)").arg(ativo.ticker()));
    botao->setObjectName("botaoRegistrarEvento");
    connect(botao, &QPushButton::clicked, this,
            [this] { QCoro::connect(registrar(), this, [] {}); });

    // Filled before textChanged is connected, so that today's date does not set off a preview
    // while the other two fields are still empty.
    _data->setText(campos_lancamento::textoData(plataforma().relogio->hojeLocal()));
    for (QLineEdit* c : {_data, _a, _b})
        connect(c, &QLineEdit::textChanged, this, &DialogoEventoSocietario::atualizarPrevia);
    // Needs the chips, both labels and _previa to exist: it writes to them and draws the first
    // preview, for a 2:1 split.
    escolherTipo(TipoLancamento::Desdobramento);
    _a->setFocus();
}

QRect DialogoEventoSocietario::geometriaPainel(const QRect& area) const {
    return geometriaLimitadaAJanela(area);
}

void DialogoEventoSocietario::escolherTipo(TipoLancamento tipo) {
    _tipo = tipo;
    for (size_t i = 0; i < kOpcoes.size(); ++i)
        _chips[int(i)]->definirEscolhido(kOpcoes[i].tipo == tipo);
    const bool bonificacao = tipo == TipoLancamento::Bonificacao;
    _rotuloA->setText(bonificacao ? QStringLiteral("Ações Recebidas")
                                  : QStringLiteral("Ações Novas"));
    _rotuloB->setText(bonificacao ? QStringLiteral("Custo por Ação")
                                  : QStringLiteral("Ações Antigas"));
    _a->setAccessibleName(_rotuloA->text());
    _b->setAccessibleName(_rotuloB->text());
    _a->setToolTip(bonificacao ? QStringLiteral("Quantas ações a posição recebeu")
                               : QStringLiteral("Ações depois do evento, para cada grupo de "
                                                "antigas (2 em um desdobramento 2:1)"));
    _b->setToolTip(bonificacao ? QStringLiteral("Custo atribuído pela empresa a cada ação "
                                                "recebida; vazio: a informar depois")
                               : QStringLiteral("Ações antes do evento (10 em um grupamento "
                                                "1:10)"));
    // A ratio that matches the kind, ready to be edited.
    switch (tipo) {
        case TipoLancamento::Desdobramento:
            _a->setText(QStringLiteral("2"));
            _b->setText(QStringLiteral("1"));
            break;
        case TipoLancamento::Grupamento:
            _a->setText(QStringLiteral("1"));
            _b->setText(QStringLiteral("10"));
            break;
        default:
            _a->clear();
            _b->clear();
            break;
    }
    // Called directly because setText emits nothing when the text is unchanged: choosing the bonus
    // again with empty fields would raise no signal. Going from 2:1 to 1:10, the signals preview
    // 1:1 and then 1:10, and this call repeats the last one.
    atualizarPrevia();
}

void DialogoEventoSocietario::atualizarPrevia() {
    const auto lido =
        campos_lancamento::lerEvento(_tipo, _data->text(), _a->text(), _b->text(), _ativo.ticker());
    // Worked out from the ticker's entries alone, then picked by the position's id; an id absent
    // from the result gives a default Apuracao.
    const Apuracao antes =
        razao::apurarPosicoes(razao::linhasDoTicker(_lancamentos, _ativo.ticker()))
            .value(_ativo.id());
    QString depois = lido.erro;
    if (lido.lancamento) {
        // The event is tried on the entries received at opening, not on a fresh read. If the
        // outcome has errors, the last one is shown in place of the new position.
        const razao::Previa p =
            razao::previa(_lancamentos, _ativo.id(), _ativo.ticker(), *lido.lancamento);
        depois = p.depois.erros.isEmpty() ? textoPosicao(_prefixo, p.depois)
                                          : p.depois.erros.constLast().mensagem;
    }
    _previa->setText(
        QStringLiteral("Antes: %1\nDepois: %2").arg(textoPosicao(_prefixo, antes), depois));
}

QCoro::Task<> DialogoEventoSocietario::registrar() {
    // A second press ends here while a write is pending or once one has succeeded, so one dialog
    // records at most one event.
    if (_gravando || _registrado) co_return;
    const auto lido =
        campos_lancamento::lerEvento(_tipo, _data->text(), _a->text(), _b->text(), _ativo.ticker());
    if (!lido.lancamento) {
        BarraMensagem::mostrar(this, lido.erro, cores::kMensagemAviso);
        co_return;
    }
    // Set before the first suspension: the event loop keeps running during co_await and can
    // deliver another press.
    _gravando = true;
    // The dialog can be destroyed while the write is pending, so after co_await this pointer is
    // tested before a member is touched.
    QPointer<DialogoEventoSocietario> guarda(this);
    const QDate hoje = plataforma().relogio->hojeLocal();
    const ResultadoMudanca r = co_await mudancas_diario::registrarEvento(*lido.lancamento, hoje);
    if (!guarda) co_return;
    // Cleared before the answer is examined, so that a refused or failed write leaves the button
    // working for another attempt.
    _gravando = false;
    if (!mostrarSeNaoFeita(this, r, mensagens_carteira::kFalhaLancamento)) co_return;
    // Set before done, because the opener reads it once the dialog has closed.
    _registrado = true;
    if (isVisible()) done(QDialog::Accepted);
}

QCoro::Task<bool> abrirDialogEventoSocietario(QWidget* contexto, EstadoCarteira* estado,
                                              int indice) {
    if (!estado || indice < 0 || indice >= estado->carteira().size()) co_return false;
    QPointer<EstadoCarteira> guardaEstado(estado);
    QPointer<DialogoEventoSocietario> dialogo =
        new DialogoEventoSocietario(contexto, estado->carteira()[indice], estado->lancamentos());
    co_await abrirEEsperar(dialogo);
    if (!dialogo || !dialogo->eventoRegistrado()) co_return false;
    // The journal is read again before true is returned, so the caller resumes after the reload.
    // The event is already recorded by then, so the answer is true even if the state object has
    // gone.
    if (guardaEstado) co_await guardaEstado->recarregar();
    co_return true;
}

}  // namespace lumetra
