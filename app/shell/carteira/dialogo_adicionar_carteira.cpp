/*
 * Collects a new position and its purchase, and writes both to the journal as one change. The text
 * fields hold the working state: editing the entry price rewrites stop and target, the calculator
 * writes the quantity, and salvar reads the texts only at the end. Saving checks the position
 * first, then the purchase line, and waits for the journal; an invalid field or a failed change
 * leaves the dialog open with its texts. abrirDialogAdicionarCarteira shows the dialog and turns
 * its result into a yes or no.
 */
#include "shell/carteira/dialogo_adicionar_carteira.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "platform/plataforma.h"
#include "platform/relogio.h"
#include "portfolio/campos_lancamento.h"
#include "portfolio/carteira_storage.h"
#include "portfolio/mudancas_diario.h"
#include "portfolio/nova_posicao.h"
#include "portfolio/razao.h"
#include "shell/carteira/campos_formulario.h"
#include "shell/carteira/mensagens_carteira.h"
#include "shell/carteira/resposta_mudanca.h"
#include "ui/barra_mensagem.h"
#include "ui/botao_dourado.h"
#include "ui/caixa_arredondada.h"
#include "ui/campo_texto.h"
#include "ui/cores.h"
#include "ui/icones.h"
#include "ui/rolagem_ajustada.h"
#include "ui/tema.h"

namespace lumetra {

namespace {

constexpr int kLarguraMaxima = 480;
using campos_formulario::campo;
using campos_formulario::linhaDeCampos;

// Full-width button outlined in gold.
QPushButton* botaoContorno(const QString& texto, QWidget* parent) {
    using cores::css;
    const auto& estilo = estilos::kBotaoContorno;
    auto* b = new QPushButton(texto, parent);
    b->setFont(tema::fonte(estilo.tamanhoPx, estilo.peso, estilo.espacamento));
    b->setCursor(Qt::PointingHandCursor);
    b->setMinimumHeight(42);
    // The arg calls fill the lowest numbers still open, so their order matters: the first takes %1
    // and %2, the next the radius %3, the last the background %4. Text colour and background
    // return in the focus rule, which marks the button for keyboard users.
    b->setStyleSheet(QStringLiteral("QPushButton { background: transparent; color: %1;"
                                    " border: 1.5px solid %2; border-radius: %3px; padding: 6px;"
                                    " }"
                                    "QPushButton:hover { background: %4; }"
                                    "QPushButton:focus { border: 2px solid %1; background: %4; }")
                         .arg(css(estilo.cor), css(cores::kOuro, 0.6))
                         .arg(estilos::raio::kCaixa)
                         .arg(css(cores::kOuro, 0.08)));
    return b;
}

}  // namespace

// Works in three steps: build the fields, fill in the starting texts, then connect the entry price
// to stop and target. An empty ticker is accepted and only changes where typing starts.
DialogoAdicionarCarteira::DialogoAdicionarCarteira(QWidget* contexto, const QString& tickerInicial,
                                                   double precoInicial)
    : DialogoSobreposto(contexto, kLarguraMaxima) {
    setObjectName("dialogoAdicionarCarteira");
    setAccessibleName(QStringLiteral("Adicionar à Carteira"));

    auto* l = new QVBoxLayout(painel());
    l->setContentsMargins(24, 22, 24, 18);
    l->setSpacing(0);

    auto* titulo = new QHBoxLayout();
    titulo->setSpacing(10);
    titulo->addWidget(icones::rotulo(icones::Icone::Maleta, 24, cores::kOuro, painel()));
    auto* textoTitulo =
        tema::rotulo(QStringLiteral("Adicionar à Carteira"), estilos::kTituloDialogo, painel());
    textoTitulo->setObjectName("tituloDialogo");
    titulo->addWidget(textoTitulo);
    titulo->addStretch();
    l->addLayout(titulo);
    l->addSpacing(18);

    // Fields: they scroll when the window is too short; title and actions stay in view.
    _rolagem = new RolagemAjustada(painel());
    _rolagem->setObjectName("rolagemCampos");
    // Made without a parent and filled first; definirConteudo further down places it in the scroll
    // area.
    auto* conteudo = new QWidget();
    auto* c = new QVBoxLayout(conteudo);
    // Room on the right for the scroll bar when it shows.
    c->setContentsMargins(0, 0, 4, 0);
    c->setSpacing(14);

    _codigo = campo(c, conteudo, QStringLiteral("Código do Ativo (ex: CMIN3 ou AAPL)"),
                    "campoCodigo", estilos::kCampoCodigo,
                    QStringLiteral("Código da B3 (ex: PETR4) ou dos EUA (ex: AAPL); o sufixo .SA "
                                   "é acrescentado aos códigos da B3"));
    auto* precos = linhaDeCampos(c);
    _entrada = campo(precos, conteudo, QStringLiteral("Preço Entrada"), "campoEntrada",
                     estilos::kCampoValor,
                     QStringLiteral("Preço pago por ação; stop e alvo são recalculados a cada "
                                    "alteração (aceita vírgula ou ponto)"));
    _quantidade =
        campo(precos, conteudo, QStringLiteral("Quantidade"), "campoQuantidade",
              estilos::kCampoValor, QStringLiteral("Número de ações da posição; aceita frações"));
    auto* compra = linhaDeCampos(c);
    _data = campo(compra, conteudo, QStringLiteral("Data da Compra"), "campoData",
                  estilos::kCampoValor, QStringLiteral("Dia do negócio (dd/mm/aaaa)"));
    _custos = campo(compra, conteudo, QStringLiteral("Custos"), "campoCustos", estilos::kCampoValor,
                    QStringLiteral("Corretagem e taxas da compra, na moeda do ativo (aceita "
                                   "vírgula ou ponto)"));
    auto* saidas = linhaDeCampos(c);
    _stop = campo(saidas, conteudo, QStringLiteral("Stop Loss (-5%)"), "campoStop",
                  estilos::kCampoValor.comCor(cores::kPerda),
                  QStringLiteral("Preço de saída com perda; vazio usa 5% abaixo da entrada"));
    _alvo = campo(saidas, conteudo, QStringLiteral("Alvo (+10%)"), "campoAlvo",
                  estilos::kCampoValor.comCor(cores::kGanho),
                  QStringLiteral("Preço de saída com ganho; vazio usa 10% acima da entrada"));

    auto* barra = new CaixaArredondada(conteudo);
    barra->setObjectName("barraCalculadora");
    barra->definirClicavel(true);
    barra->definirFundo(cores::comOpacidade(cores::kOuro, 0.06));
    barra->definirBorda(cores::cor(cores::kBorda), 1);
    barra->definirRaio(estilos::raio::kCaixa);
    barra->setToolTip(QStringLiteral("Mostrar ou ocultar a calculadora do tamanho da posição"));
    barra->setAccessibleName(QStringLiteral("Calculadora SmartRisk"));
    auto* lb = new QHBoxLayout(barra);
    lb->setContentsMargins(14, 10, 12, 10);
    lb->setSpacing(10);
    lb->addWidget(icones::rotulo(icones::Icone::Calculadora, 20, cores::kOuro, barra));
    lb->addWidget(
        tema::rotulo(QStringLiteral("Calculadora SmartRisk"), estilos::kBarraSecao, barra));
    lb->addStretch();
    _setaCalculadora = icones::rotulo(icones::Icone::SetaBaixo, 22, cores::kOuro, barra);
    _setaCalculadora->setObjectName("setaCalculadora");
    lb->addWidget(_setaCalculadora);
    connect(barra, &CaixaArredondada::clicado, this,
            &DialogoAdicionarCarteira::alternarCalculadora);
    c->addWidget(barra);

    // The calculator's fields and its message live in one widget, so a single setVisible opens or
    // closes them together.
    _secaoCalculadora = new QWidget(conteudo);
    _secaoCalculadora->setObjectName("secaoCalculadora");
    auto* s = new QVBoxLayout(_secaoCalculadora);
    s->setContentsMargins(0, 0, 0, 0);
    s->setSpacing(12);
    auto* risco = linhaDeCampos(s);
    _capital =
        campo(risco, _secaoCalculadora, QStringLiteral("Seu Capital"), "campoCapital",
              estilos::kCampoValor, QStringLiteral("Capital total disponível para operar"), 2);
    _risco = campo(risco, _secaoCalculadora, QStringLiteral("Risco %"), "campoRisco",
                   estilos::kCampoValor.comCor(cores::kOuro),
                   QStringLiteral("Parte do capital que você aceita perder se o stop for "
                                  "atingido"),
                   1);
    auto* calcular = botaoContorno(QStringLiteral("Calcular Quantidade Ideal"), _secaoCalculadora);
    calcular->setObjectName("botaoCalcular");
    calcular->setToolTip(QStringLiteral(
        "Sugere a quantidade para que atingir o stop custe no máximo o risco escolhido"));
    connect(calcular, &QPushButton::clicked, this, &DialogoAdicionarCarteira::calcularPosicao);
    s->addWidget(calcular);
    _rotuloMensagemCalculadora = tema::rotulo(QString(), estilos::kResultadoCalculo, conteudo);
    _rotuloMensagemCalculadora->setObjectName("mensagemCalculadora");
    _rotuloMensagemCalculadora->setWordWrap(true);
    _rotuloMensagemCalculadora->hide();
    // Joining this layout makes the label a child of the section, so closing the calculator hides
    // the message as well.
    s->addWidget(_rotuloMensagemCalculadora);
    _secaoCalculadora->hide();
    c->addWidget(_secaoCalculadora);
    c->addStretch();
    _rolagem->definirConteudo(conteudo);
    l->addWidget(_rolagem, 1);
    l->addSpacing(18);

    // Added to the panel's own column, outside the scroll area, so the buttons stay in reach
    // however far the fields are scrolled.
    auto* salvarBotao = adicionarBotoesConfirmacao(
        l, QStringLiteral("Fechar sem salvar (Esc)"), QStringLiteral("Salvar na Carteira"),
        QStringLiteral("Guardar a posição no topo da carteira (Enter)"));
    salvarBotao->setObjectName("botaoSalvar");
    connect(salvarBotao, &QPushButton::clicked, this,
            [this] { QCoro::connect(salvar(), this, [] {}); });

    // Initial values; stop and target come from the price itself, then follow the entry text.
    const auto precos0 = nova_posicao::textosIniciais(precoInicial);
    _codigo->setText(tickerInicial);
    _entrada->setText(precos0.entrada);
    _stop->setText(precos0.stop);
    _alvo->setText(precos0.alvo);
    _quantidade->setText(QStringLiteral("100"));
    // Today by the platform's clock, written in the same form campos_lancamento reads back when
    // saving.
    _data->setText(campos_lancamento::textoData(plataforma().relogio->hojeLocal()));
    _custos->setText(QStringLiteral("0"));
    // With these starting values the accepted loss is 2% of 10000, that is 200. Bought at 10.00
    // with a stop at 9.50, a share risks 0.50, so 400 shares would reach that loss.
    _capital->setText(QStringLiteral("10000"));
    _risco->setText(QStringLiteral("2"));
    // Connected after the texts are in, so filling the entry does not overwrite the stop and
    // target worked out from the price itself.
    connect(_entrada, &QLineEdit::textChanged, this, &DialogoAdicionarCarteira::_entradaEditada);

    // Typing starts where the caller left a gap: the code when none was given, else the entry.
    QLineEdit* primeiro = tickerInicial.trimmed().isEmpty() ? _codigo : _entrada;
    // With the text selected, the first key typed replaces the prefilled price instead of adding
    // to it.
    primeiro->selectAll();
    primeiro->setFocus();
}

QRect DialogoAdicionarCarteira::geometriaPainel(const QRect& area) const {
    return geometriaLimitadaAJanela(area);
}

// Runs at each change of the entry text and replaces stop and target, including values typed by
// hand, so those are best adjusted after the entry. By the 5% and 10% on the labels, an entry of
// 20 gives 19 and 22. While the text yields no price, as may happen halfway through typing, both
// fields keep their last values.
void DialogoAdicionarCarteira::_entradaEditada(const QString& texto) {
    if (const auto t = nova_posicao::stopEAlvoParaEntrada(texto)) {
        _stop->setText(t->stop);
        _alvo->setText(t->alvo);
    }
}

// Flips the flag first; the section and the arrow are then set from it, so the two cannot
// disagree.
void DialogoAdicionarCarteira::alternarCalculadora() {
    _calculadoraAberta = !_calculadoraAberta;
    _secaoCalculadora->setVisible(_calculadoraAberta);
    _setaCalculadora->setPixmap(icones::pixmap(
        _calculadoraAberta ? icones::Icone::SetaCima : icones::Icone::SetaBaixo, 22, cores::kOuro));
    // The order matters: the content takes its new height, the scroll area reports its new size,
    // and the panel is placed by it. Only then can the scroll below aim at the section's final
    // position, and it is needed just on opening.
    _rolagem->widget()->adjustSize();
    _rolagem->updateGeometry();
    posicionar();
    if (_calculadoraAberta) _rolagem->ensureWidgetVisible(_secaoCalculadora);
}

// Hands over the raw texts, stop included, so a stop changed by hand changes the suggested
// quantity too.
void DialogoAdicionarCarteira::calcularPosicao() {
    const auto r = nova_posicao::calcularPosicao(_capital->text(), _risco->text(), _entrada->text(),
                                                 _stop->text());
    // Without a result the quantity typed by the user stays, and the message alone tells the
    // outcome.
    if (r.quantidade) _quantidade->setText(QString::number(*r.quantidade));
    _mensagemCalculadora = r.mensagem;
    _mostrarMensagemCalculadora();
}

void DialogoAdicionarCarteira::_mostrarMensagemCalculadora() {
    _rotuloMensagemCalculadora->setText(_mensagemCalculadora);
    // An empty message hides the label, so it takes no room among the fields.
    _rotuloMensagemCalculadora->setVisible(!_mensagemCalculadora.isEmpty());
    // The message can wrap over several lines and make the content taller, so sizes and position
    // are redone as in alternarCalculadora before scrolling to it.
    _rolagem->widget()->adjustSize();
    _rolagem->updateGeometry();
    posicionar();
    _rolagem->ensureWidgetVisible(_rotuloMensagemCalculadora);
}

// Both checks come before the first wait, so a refused field writes nothing to the journal and the
// user can correct it and try again.
QCoro::Task<> DialogoAdicionarCarteira::salvar() {
    // A second click or Enter during the wait ends here; otherwise the same purchase could be
    // recorded twice.
    if (_salvando) co_return;
    const auto ativo = nova_posicao::posicaoParaSalvar({.codigo = _codigo->text(),
                                                        .entrada = _entrada->text(),
                                                        .quantidade = _quantidade->text(),
                                                        .stop = _stop->text(),
                                                        .alvo = _alvo->text()});
    if (!ativo) {
        // On the dialog's layer: a bar on the window below would sit under the dimmed cover.
        BarraMensagem::mostrar(this, nova_posicao::kMensagemSalvarInvalido, cores::kMensagemAviso);
        co_return;
    }
    // The same quantity and entry texts feed the position and its purchase, so the two agree. The
    // ticker comes from the position just checked, not from the raw code field.
    const auto compra = campos_lancamento::ler({.data = _data->text(),
                                                .quantidade = _quantidade->text(),
                                                .preco = _entrada->text(),
                                                .custos = _custos->text()},
                                               TipoLancamento::Compra, ativo->ticker());
    if (!compra.lancamento) {
        BarraMensagem::mostrar(this, compra.erro, cores::kMensagemAviso);
        co_return;
    }
    // Set only after both checks, so their early returns do not leave the dialog locked.
    _salvando = true;
    // The dialog may be destroyed while the journal is being written; this pointer tells, and no
    // member is touched before it is checked.
    QPointer<DialogoAdicionarCarteira> guarda(this);
    const QDate hoje = plataforma().relogio->hojeLocal();
    const ResultadoMudanca r =
        co_await mudancas_diario::adicionarPosicao(*ativo, *compra.lancamento, hoje);
    if (!guarda) co_return;
    // Released before the result is looked at, so a failed change can be tried again from the same
    // dialog.
    _salvando = false;
    if (!mostrarSeNaoFeita(this, r, mensagens_carteira::kFalhaAdicionar)) co_return;
    // Recorded even if the dialog was closed during the wait, since the position is in the journal
    // by then.
    _posicaoAdicionada = true;
    // A dialog already closed has given its result, so it is not finished a second time.
    if (isVisible()) done(QDialog::Accepted);
}

// True only when the dialog ended by a completed save; cancelling gives false. Ticker and price
// are taken by value, so they do not depend on the caller's variables during the wait.
QCoro::Task<bool> abrirDialogAdicionarCarteira(QWidget* contexto, QString tickerInicial,
                                               double precoInicial) {
    auto* dialogo = new DialogoAdicionarCarteira(contexto, tickerInicial, precoInicial);
    const int resultado = co_await abrirEEsperar(dialogo);
    co_return resultado == QDialog::Accepted;
}

}  // namespace lumetra
