/*
 * Lists the ledger lines behind one position and takes a missing date or bonus cost in place. The
 * constructor builds the frame once; preencher() discards and rebuilds the rows, first from the
 * constructor and then on each listasMudaram of the state. A row's button or Enter starts
 * informarData or informarCusto, which check the text, write through mudancas_diario and ask the
 * state to reload, so a row is not edited directly after a write. Both share _gravando, which lets
 * one write run at a time in the dialog.
 */
#include "shell/carteira/dialogo_lancamentos.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>
#include <algorithm>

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
#include "ui/campo_texto.h"
#include "ui/cores.h"
#include "ui/tema.h"

namespace lumetra {

using namespace textos_lancamentos;

namespace {

constexpr int kLarguraMaxima = 560;

// Enter in a field runs `acao` and goes no further: the dialog's default button ("Fechar") is not
// pressed by it.
class EnterNoCampo : public QObject {
  public:
    // The field becomes the parent, so the filter lives exactly as long as the field it watches.
    EnterNoCampo(QObject* campo, std::function<void()> acao)
        : QObject(campo), _acao(std::move(acao)) {}

  protected:
    bool eventFilter(QObject*, QEvent* evento) override {
        if (evento->type() != QEvent::KeyPress) return false;
        const int tecla = static_cast<QKeyEvent*>(evento)->key();
        // Qt reports the main key as Key_Return and the one on the numeric keypad as Key_Enter, so
        // both are tested.
        if (tecla != Qt::Key_Return && tecla != Qt::Key_Enter) return false;
        _acao();
        return true;
    }

  private:
    std::function<void()> _acao;
};

// The lines of one position in the order they apply: unknown dates first, then by date, events
// before fills on a date, the ledger's order otherwise.
QList<Lancamento> linhasDaPosicao(const QList<Lancamento>& lancamentos, qint64 posicao,
                                  const QString& ticker) {
    QList<Lancamento> r;
    // A fill must belong to this position, but an event is taken on its ticker alone, whatever its
    // posicao holds.
    for (const Lancamento& l : lancamentos)
        if (l.ticker == ticker && (l.ehEvento() || l.posicao == posicao)) r.append(l);
    // The sort has to be stable: lines that compare equal, such as two fills on one date, keep the
    // ledger's order.
    std::stable_sort(r.begin(), r.end(), [](const Lancamento& x, const Lancamento& y) {
        // With x undated and y dated the result is true, so x goes first; the other way round
        // !x.data is false and the y.data test stops before y is dereferenced. Two undated lines
        // compare equal here and are ordered by kind below.
        if (x.data != y.data) return !x.data || (y.data && *x.data < *y.data);
        return x.ehEvento() && !y.ehEvento();
    });
    return r;
}

}  // namespace

DialogoLancamentos::DialogoLancamentos(QWidget* contexto, EstadoCarteira* estado, qint64 posicao)
    : DialogoSobreposto(contexto, kLarguraMaxima), _estado(estado), _posicao(posicao) {
    setObjectName("dialogoLancamentos");
    // The ticker is looked up once and kept, so later refills do not need the position to be in
    // the portfolio still. If no position has this id it stays empty.
    for (const AtivoCarteira& a : estado->carteira())
        if (a.id() == posicao) _ticker = a.ticker();
    const QString titulo = QStringLiteral("Lançamentos • ") + _ticker;
    setAccessibleName(titulo);
    const auto e = campos_formulario::montarDialogo(painel(), icones::Icone::Historico, titulo,
                                                    "tituloLancamentos");
    _resumo = campos_formulario::linhaInformativa(e.campos, e.conteudo, "resumoLancamentos",
                                                  estilos::kDetalheCard);
    // The rows have a widget and layout of their own, so a refill can empty _linhas without
    // touching the summary above or the button below.
    _lista = new QWidget(e.conteudo);
    _linhas = new QVBoxLayout(_lista);
    _linhas->setContentsMargins(0, 0, 0, 0);
    _linhas->setSpacing(8);
    e.campos->addWidget(_lista);
    e.campos->addStretch();

    auto* botoes = new QHBoxLayout();
    botoes->addStretch();
    auto* fechar = new BotaoDourado(QStringLiteral("Fechar"), 800, 10, painel());
    fechar->setObjectName("botaoFecharLancamentos");
    fechar->setToolTip(QStringLiteral("Voltar à carteira (Esc)"));
    // Enter closes the dialog when the focus is outside the row fields; inside them EnterNoCampo
    // takes the key first.
    fechar->setDefault(true);
    connect(fechar, &QPushButton::clicked, this, &QDialog::accept);
    botoes->addWidget(fechar);
    e.painel->addLayout(botoes);

    connect(estado, &EstadoCarteira::listasMudaram, this, &DialogoLancamentos::preencher);
    preencher();
}

QRect DialogoLancamentos::geometriaPainel(const QRect& area) const {
    return geometriaLimitadaAJanela(area);
}

void DialogoLancamentos::preencher() {
    if (!_estado) return;
    // The layout item is deleted at once but the row only through deleteLater, so a row still on
    // the call stack, say in its own click, is not destroyed beneath it.
    while (QLayoutItem* item = _linhas->takeAt(0)) {
        if (QWidget* w = item->widget()) w->deleteLater();
        delete item;
    }
    const QString moeda = _moeda(_ticker);
    const QList<Lancamento>& todos = _estado->lancamentos();
    // The calculation runs over the ticker's ledger lines and this position's figures are picked
    // out afterwards. The same result serves the summary and the sale results in the rows.
    const Apuracao a = razao::apurarPosicoes(razao::linhasDoTicker(todos, _ticker)).value(_posicao);
    _resumo->setText(QStringLiteral("Em carteira: ") + textoPosicao(moeda, a));

    for (const Lancamento& l : linhasDaPosicao(todos, _posicao, _ticker)) {
        auto* caixa = new CaixaArredondada(_lista);
        caixa->setObjectName("linhaLancamento");
        caixa->definirFundo(cores::cor(cores::kFundoCard));
        caixa->definirBorda(cores::cor(cores::kBordaCard), 1);
        caixa->definirRaio(estilos::raio::kCaixa);
        auto* v = new QVBoxLayout(caixa);
        v->setContentsMargins(12, 8, 12, 8);
        v->setSpacing(4);
        auto* topo = new QHBoxLayout();
        auto* tipo = tema::rotulo(textoTipo(l), estilos::kTickerCard, caixa);
        tipo->setObjectName("tipoLancamento");
        topo->addWidget(tipo);
        topo->addStretch();
        auto* data = tema::rotulo(
            textoDataLancamento(l.data),
            l.data ? estilos::kDetalheCard : estilos::kDetalheCard.comCor(cores::kOuro), caixa);
        data->setObjectName("dataLancamento");
        if (!l.data)
            data->setToolTip(
                QStringLiteral("Lançamento de um diário anterior: informe a data "
                               "do negócio"));
        topo->addWidget(data);
        v->addLayout(topo);
        QString valores = textoValores(moeda, l);
        // Holds a value only when the calculation has a sale under this line's id; other rows show
        // their plain values without a result.
        if (const auto venda = a.venda(l.id))
            valores +=
                QStringLiteral(" • resultado %1 %2").arg(moeda, venda->resultado().textoFixo(2));
        auto* figura = tema::rotulo(valores, estilos::kDetalheCard, caixa);
        figura->setObjectName("valoresLancamento");
        figura->setWordWrap(true);
        v->addWidget(figura);
        // The id is copied because the handlers below run long after the loop, when l and the
        // temporary list it refers to are gone.
        const qint64 id = l.id;
        // The two tests are independent: a bonus with neither date nor cost gets both fields, the
        // date first.
        if (!l.data)
            adicionarCampo(
                v, caixa,
                {"campoDataLancamento", QStringLiteral("dd/mm/aaaa"),
                 QStringLiteral("Data do lançamento"),
                 QStringLiteral("Data do negócio (dd/mm/aaaa)"), "botaoInformarData",
                 QStringLiteral("Informar data"), QStringLiteral("Gravar a data deste lançamento")},
                [this, id](const QString& t) { QCoro::connect(informarData(id, t), this, [] {}); });
        // A bonus keeps its cost per share in preco, so an empty preco means the cost is still to
        // be given. A cost of zero is a value and brings up no field.
        if (l.tipo == TipoLancamento::Bonificacao && !l.preco)
            adicionarCampo(v, caixa,
                           {"campoCustoBonificacao", QStringLiteral("custo por ação"),
                            QStringLiteral("Custo por ação bonificada"),
                            QStringLiteral("O valor por ação que a empresa atribuiu à "
                                           "bonificação (aviso aos acionistas)"),
                            "botaoInformarCusto", QStringLiteral("Informar custo"),
                            QStringLiteral("Gravar o custo das ações bonificadas")},
                           [this, id](const QString& t) {
                               // Nothing waits for the task, hence the empty continuation;
                               // informarCusto reports its own failures.
                               QCoro::connect(informarCusto(id, t), this, [] {});
                           });
        _linhas->addWidget(caixa);
    }
    if (_linhas->isEmpty()) {
        auto* vazio =
            tema::rotulo(QStringLiteral("Nenhum lançamento."), estilos::kDetalheCard, _lista);
        _linhas->addWidget(vazio);
    }
    posicionar();
}

// Hands the raw text to gravar, unchecked; trimming, parsing and the warning are left to the
// coroutine behind it.
void DialogoLancamentos::adicionarCampo(QVBoxLayout* destino, QWidget* caixa, const Campo& c,
                                        std::function<void(const QString&)> gravar) {
    auto* linha = new QHBoxLayout();
    auto* campo = new CampoTexto(caixa);
    campo->setFixedHeight(36);
    QLineEdit* texto = campo->linha();
    texto->setObjectName(QLatin1String(c.nomeCampo));
    texto->setPlaceholderText(c.exemplo);
    texto->setAccessibleName(c.nomeAcessivel);
    texto->setToolTip(c.dica);
    linha->addWidget(campo, 1);
    auto* botao = new BotaoContornoDourado(c.textoBotao, caixa);
    botao->setObjectName(QLatin1String(c.nomeBotao));
    botao->setToolTip(c.dicaBotao);
    // Button and Enter share this handler, each with its own copy. The bare pointer to the field
    // holds because field and button sit under the same caixa and go together on a refill.
    const auto enviar = [texto, gravar = std::move(gravar)] { gravar(texto->text()); };
    connect(botao, &QPushButton::clicked, this, enviar);
    texto->installEventFilter(new EnterNoCampo(texto, enviar));
    linha->addWidget(botao);
    destino->addLayout(linha);
}

// The text is taken by value because a coroutine can outlive its caller's arguments. Unreadable or
// negative input is refused before _gravando is set, so the user can correct it and try again;
// zero passes.
QCoro::Task<> DialogoLancamentos::informarCusto(qint64 lancamento, QString texto) {
    if (_gravando || !_estado) co_return;
    const std::optional<Decimal> custo = Decimal::ler(texto.trimmed());
    if (!custo || custo->negativo()) {
        BarraMensagem::mostrar(this, campos_lancamento::kCustosInvalidos, cores::kMensagemAviso);
        co_return;
    }
    _gravando = true;
    QPointer<DialogoLancamentos> guarda(this);
    const ResultadoMudanca r =
        co_await mudancas_diario::definirCustoBonificacao(lancamento, *custo);
    // The dialog may have been closed and destroyed during the write, so no member, not even
    // _gravando, may be touched before this test.
    if (!guarda) co_return;
    _gravando = false;
    if (!mostrarSeNaoFeita(this, r, mensagens_carteira::kFalhaLancamento)) co_return;
    // The state is tested again, since it can go away during the write independently of the
    // dialog.
    if (_estado) co_await _estado->recarregar();
}

// Follows the steps of informarCusto. The local date of today goes along with the typed one, read
// from the platform clock at the time of writing.
QCoro::Task<> DialogoLancamentos::informarData(qint64 lancamento, QString texto) {
    if (_gravando || !_estado) co_return;
    const auto data = campos_lancamento::lerData(texto);
    if (!data) {
        BarraMensagem::mostrar(this, campos_lancamento::kDataInvalida, cores::kMensagemAviso);
        co_return;
    }
    _gravando = true;
    QPointer<DialogoLancamentos> guarda(this);
    const QDate hoje = plataforma().relogio->hojeLocal();
    const ResultadoMudanca r = co_await mudancas_diario::definirData(lancamento, *data, hoje);
    if (!guarda) co_return;
    _gravando = false;
    if (!mostrarSeNaoFeita(this, r, mensagens_carteira::kFalhaLancamento)) co_return;
    // The list follows the journal once it is read again.
    if (_estado) co_await _estado->recarregar();
}

// An index is good only for the list as it stands, so it is turned into the position's id at once
// and the dialog keeps that. With three positions 0 to 2 are accepted; anything else completes
// without opening a dialog.
QCoro::Task<> abrirDialogLancamentos(QWidget* contexto, EstadoCarteira* estado, int indice) {
    if (!estado || indice < 0 || indice >= estado->carteira().size()) co_return;
    co_await abrirEEsperar(
        new DialogoLancamentos(contexto, estado, estado->carteira()[indice].id()));
}

}  // namespace lumetra
