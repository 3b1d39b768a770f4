#include "shell/carteira/dialogo_encerrar_posicao.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QVBoxLayout>

#include "platform/formatacao.h"
#include "platform/plataforma.h"
#include "portfolio/encerramento.h"
#include "portfolio/estado_carteira.h"
#include "portfolio/valores_posicao.h"
#include "shell/carteira/mensagens_carteira.h"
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

}  // namespace

DialogoEncerrarPosicao::DialogoEncerrarPosicao(QWidget* contexto, int indice,
                                               const AtivoCarteira& ativo, double atual)
    : DialogoSobreposto(contexto, kLarguraMaxima),
      _indice(indice),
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

    auto* rolagem = new RolagemAjustada(painel());
    rolagem->setObjectName("rolagemEncerrar");
    auto* conteudo = new QWidget();
    auto* c = new QVBoxLayout(conteudo);
    c->setContentsMargins(0, 0, 4, 0);
    c->setSpacing(0);
    _precoSaida = campoRotulado(conteudo, QStringLiteral("Preço de Saída"), "campoPrecoSaida",
                                estilos::kCampoValor,
                                QStringLiteral("Preço da venda (aceita vírgula ou ponto); vazio "
                                               "usa a cotação atual"),
                                44);
    _precoSaida->setText(formatarNumero(atual, 2));
    c->addWidget(_precoSaida->parentWidget()->parentWidget());
    c->addSpacing(20);
    auto* diario = tema::rotulo(QStringLiteral("DIÁRIO COMPORTAMENTAL (DISCIPLINA)"),
                                estilos::kTituloCalculadora, conteudo);
    diario->setObjectName("tituloDiario");
    c->addWidget(diario);
    c->addSpacing(10);
    auto* opcoes = new QWidget(conteudo);
    auto* fluxo = new LayoutFluxo(8, 8, opcoes);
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

    escolherDisciplina(0);
    _precoSaida->selectAll();
    _precoSaida->setFocus();
}

QRect DialogoEncerrarPosicao::geometriaPainel(const QRect& area) const {
    return geometriaLimitadaAJanela(area);
}

QString DialogoEncerrarPosicao::disciplina() const {
    return kOpcoesDisciplina[_disciplina];
}

void DialogoEncerrarPosicao::escolherDisciplina(int indice) {
    _disciplina = indice;
    for (int i = 0; i < _chips.size(); ++i) _chips[i]->definirEscolhido(i == indice);
}

QCoro::Task<> DialogoEncerrarPosicao::moverParaHistorico() {
    // One close per dialog: a press while the store works, or after it, does nothing.
    if (_gravando || _resultado) co_return;
    _gravando = true;
    _mover->setEnabled(false);
    const OperacaoHistorico operacao(_ativo.ticker(), _ativo.precoEntrada(),
                                     precoSaidaDigitado(_precoSaida->text(), _atual),
                                     _ativo.quantidade(), _motivo, disciplina(),
                                     dataEncerramento(plataforma().relogio->hojeLocal()));
    QPointer<DialogoEncerrarPosicao> guarda(this);
    const ResultadoAlteracao r =
        co_await CarteiraStorage::registrarEncerramento(_indice, operacao, _ativo);
    if (!guarda) co_return;
    _gravando = false;
    if (r == ResultadoAlteracao::FalhaGravacao) {
        // On the dialog's layer: a bar on the window below would sit under the dimmed cover.
        BarraMensagem::mostrar(this, mensagens_carteira::kFalhaEncerrar, cores::kMensagemFalha);
        _mover->setEnabled(true);
        co_return;
    }
    _resultado = r;
    if (isVisible()) done(QDialog::Accepted);
}

QCoro::Task<bool> abrirDialogEncerrarPosicao(QWidget* contexto, EstadoCarteira* estado,
                                             int indice) {
    if (!estado || indice < 0 || indice >= estado->carteira().size()) co_return false;
    const AtivoCarteira ativo = estado->carteira()[indice];
    const double atual = calcularPosicao(ativo, estado->cotacoes()).atual;
    QPointer<EstadoCarteira> guardaEstado(estado);
    QPointer<QWidget> guardaContexto(contexto);
    QPointer<DialogoEncerrarPosicao> dialogo =
        new DialogoEncerrarPosicao(contexto, indice, ativo, atual);
    co_await abrirEEsperar(dialogo);
    if (!dialogo || !dialogo->resultado()) co_return false;
    const ResultadoAlteracao resultado = *dialogo->resultado();
    if (resultado == ResultadoAlteracao::ListaMudou && guardaContexto) {
        BarraMensagem::mostrar(guardaContexto, mensagens_carteira::kDiarioAlterado,
                               cores::kMensagemAviso);
    }
    if (guardaEstado) co_await guardaEstado->recarregar();
    co_return resultado == ResultadoAlteracao::Feita;
}

}  // namespace lumetra
