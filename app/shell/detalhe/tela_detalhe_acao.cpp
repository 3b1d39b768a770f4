#include "shell/detalhe/tela_detalhe_acao.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QShortcut>
#include <QTimer>
#include <QVBoxLayout>

#include "analysis/textos_analise.h"
#include "platform/compartilhamento.h"
#include "platform/plataforma.h"
#include "portfolio/carteira_storage.h"
#include "portfolio/estado_carteira.h"
#include "shell/carteira/dialogo_adicionar_carteira.h"
#include "shell/detalhe/banner_destaque.h"
#include "shell/detalhe/card_dividendos.h"
#include "shell/detalhe/card_historico_sinal.h"
#include "shell/detalhe/card_veredito.h"
#include "shell/detalhe/cards_analise.h"
#include "shell/detalhe/grade_indicadores.h"
#include "shell/detalhe/mini_grafico_velas.h"
#include "ui/barra_mensagem.h"
#include "ui/barra_titulo.h"
#include "ui/botao_dourado.h"
#include "ui/botao_icone.h"
#include "ui/construcao_em_lotes.h"
#include "ui/cores.h"
#include "ui/indicador_progresso.h"
#include "ui/pilha_paginas.h"
#include "ui/rotulo_elidido.h"
#include "ui/tema.h"
#include "ui/vista_central.h"

namespace lumetra {

namespace {

// The analysis reads as one column on a wide window.
constexpr int kLarguraMaximaColuna = 820;
constexpr int kDuracaoMensagemFavoritoMs = 2000;
constexpr int kDuracaoMensagemCarteiraMs = 4000;

}  // namespace

TelaDetalheAcao::TelaDetalheAcao(const QString& simbolo, EstadoCarteira* estado, QWidget* parent)
    : QWidget(parent),
      _simbolo(simbolo),
      _estado(estado),
      _analise(ResultadoAnalise::inicial(simbolo)) {
    setObjectName("TelaDetalheAcao");
    tema::pintarFundoDeTela(this);
    // Until the first analysis ends the name is not known yet.
    _analise.fundamentos.nomeEmpresa = QStringLiteral("Carregando...");

    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);
    l->addWidget(construirBarraTitulo());
    _corpo = new PilhaPaginas();
    _vistaCarregando = construirCarregando();
    _vistaErro = construirErro();
    _vistaAnalise = construirAnalise();
    QTimer::singleShot(0, this, &TelaDetalheAcao::construirProximoBloco);
    for (QWidget* v : {_vistaCarregando, _vistaErro, static_cast<QWidget*>(_vistaAnalise)}) {
        _corpo->addWidget(v);
    }
    l->addLayout(_corpo, 1);

    auto* esc = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(esc, &QShortcut::activated, this, &TelaDetalheAcao::fechar);
    auto* f5 = new QShortcut(QKeySequence(Qt::Key_F5), this);
    connect(f5, &QShortcut::activated, this, &TelaDetalheAcao::recarregarSePossivel);

    atualizarTela();
    iniciar(_checarFavorito());
    iniciar(_carregarAnaliseCompleta());
}

void TelaDetalheAcao::iniciar(QCoro::Task<> tarefa) {
    QCoro::connect(std::move(tarefa), this, [] {});
}

void TelaDetalheAcao::fechar() {
    emit fechamentoSolicitado();
}

void TelaDetalheAcao::recarregarSePossivel() {
    // One analysis at a time: the refresh control is disabled while one runs.
    if (_carregando) return;
    iniciar(_carregarAnaliseCompleta());
}

// --- build -------------------------------------------------------------------------------------

QWidget* TelaDetalheAcao::construirBarraTitulo() {
    auto* titulo = new RotuloElidido(_simbolo);
    tema::estilizarRotulo(titulo, estilos::kTituloPagina);
    titulo->setObjectName("tituloDetalhe");
    auto* barra = new BarraTitulo(titulo, this);
    auto* voltar =
        new BotaoIcone(icones::Icone::Voltar, cores::kBranco, QStringLiteral("Voltar"), barra);
    voltar->setObjectName("botaoVoltar");
    connect(voltar, &QToolButton::clicked, this, &TelaDetalheAcao::fechar);
    barra->definirInicio(voltar);

    _botaoFavorito = new BotaoIcone(icones::Icone::EstrelaVazia, cores::kOuro,
                                    QStringLiteral("Favoritar Ativo"), barra);
    _botaoFavorito->setObjectName("botaoFavorito");
    connect(_botaoFavorito, &QToolButton::clicked, this, [this] { iniciar(_alternarFavorito()); });
    barra->adicionarAcao(_botaoFavorito);

    _botaoCompartilhar = new BotaoIcone(icones::Icone::Compartilhar, cores::kTextoClaro,
                                        QStringLiteral("Compartilhar Análise"), barra);
    _botaoCompartilhar->setObjectName("botaoCompartilhar");
    connect(_botaoCompartilhar, &QToolButton::clicked, this, &TelaDetalheAcao::_compartilharSinal);
    barra->adicionarAcao(_botaoCompartilhar);

    _botaoAtualizar = new BotaoIcone(icones::Icone::Atualizar, cores::kOuro,
                                     QStringLiteral("Atualizar Análise (F5)"), barra);
    _botaoAtualizar->setObjectName("botaoAtualizar");
    connect(_botaoAtualizar, &QToolButton::clicked, this, &TelaDetalheAcao::recarregarSePossivel);
    barra->adicionarAcao(_botaoAtualizar);
    return barra;
}

QWidget* TelaDetalheAcao::construirCarregando() {
    auto* vista = new QWidget(this);
    vista->setObjectName("vistaCarregando");
    auto* l = colunaCentral(vista);
    l->addWidget(new IndicadorProgresso(40, 4, cores::kOuro, vista), 0, Qt::AlignHCenter);
    l->addSpacing(16);
    l->addWidget(textoCentral(QStringLiteral("Analisando tendência, H1 e fundamentos..."),
                              cores::kCinzaSuave, vista));
    l->addStretch();
    return vista;
}

QWidget* TelaDetalheAcao::construirErro() {
    auto* vista = new QWidget(this);
    vista->setObjectName("vistaErro");
    auto* l = colunaCentral(vista);
    l->addWidget(icones::rotulo(icones::Icone::Erro, 48, cores::kVermelho, vista), 0,
                 Qt::AlignHCenter);
    l->addSpacing(12);
    _textoErro = textoCentral(QString(), cores::kTextoClaro, vista);
    _textoErro->setObjectName("textoErro");
    l->addWidget(_textoErro);
    l->addSpacing(18);
    auto* botao = new BotaoDourado(QStringLiteral("Tentar novamente"), 700, 10, vista);
    botao->setObjectName("botaoTentarNovamente");
    botao->definirIcone(icones::Icone::Atualizar);
    connect(botao, &QPushButton::clicked, this, &TelaDetalheAcao::recarregarSePossivel);
    l->addWidget(botao, 0, Qt::AlignHCenter);
    l->addStretch();
    return vista;
}

QScrollArea* TelaDetalheAcao::construirAnalise() {
    auto* area = new QScrollArea(this);
    area->setObjectName("vistaAnalise");
    area->setWidgetResizable(true);
    area->setFrameShape(QFrame::NoFrame);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    auto* conteudo = new QWidget();
    auto* centro = new QHBoxLayout(conteudo);
    centro->setContentsMargins(16, 12, 16, 28);
    centro->addStretch();
    _colunaAnalise = new QWidget(conteudo);
    _colunaAnalise->setMaximumWidth(kLarguraMaximaColuna);
    centro->addWidget(_colunaAnalise, 100);
    centro->addStretch();

    _layoutAnalise = new QVBoxLayout(_colunaAnalise);
    _layoutAnalise->setContentsMargins(0, 0, 0, 0);
    _layoutAnalise->setSpacing(14);

    area->setWidget(conteudo);
    conteudo->setAutoFillBackground(false);  // setWidget turned it on
    area->viewport()->setAutoFillBackground(false);
    return area;
}

// The analysis' blocks are a few hundred widgets: built one block a turn of the event loop while
// the analysis runs (and polished with it, which showing them would do otherwise), so neither
// opening the page nor showing the analysis holds the window for long.
void TelaDetalheAcao::construirProximoBloco() {
    if (_blocosConstruidos >= kTotalBlocos) return;
    construirBloco(_blocosConstruidos++);
    if (_blocosConstruidos < kTotalBlocos)
        QTimer::singleShot(0, this, &TelaDetalheAcao::construirProximoBloco);
}

void TelaDetalheAcao::construirBlocosRestantes() {
    while (_blocosConstruidos < kTotalBlocos) construirBloco(_blocosConstruidos++);
}

void TelaDetalheAcao::construirBloco(int indice) {
    QWidget* const pai = _colunaAnalise;
    QVBoxLayout* const coluna = _layoutAnalise;
    QWidget* bloco = nullptr;
    switch (indice) {
        case 0:
            bloco = _cabecalho = new CardCabecalho(pai);
            break;
        case 1: {
            // Trend, today's verdict, the hourly chart and the add button exist only once the
            // signal was computed. The chart goes in after the verdict when an analysis is shown
            // (trocarGrafico).
            bloco = _blocosSinal = new QWidget(pai);
            _blocosSinal->setObjectName("blocosSinal");
            _layoutSinal = new QVBoxLayout(_blocosSinal);
            _layoutSinal->setContentsMargins(0, 0, 0, 0);
            _layoutSinal->setSpacing(14);
            _tendencia = new CardTendencia(_blocosSinal);
            _layoutSinal->addWidget(_tendencia);
            _veredito = new CardVeredito(_blocosSinal);
            _layoutSinal->addWidget(_veredito);
            auto* adicionar = new BotaoContornoDourado(QStringLiteral("ADICIONAR À MINHA CARTEIRA"),
                                                       _blocosSinal);
            adicionar->setObjectName("botaoAdicionarCarteira");
            adicionar->definirIcone(icones::Icone::AdicionarGrafico);
            adicionar->setFixedHeight(46);
            adicionar->setToolTip(
                QStringLiteral("Registrar uma posição com o preço desta análise"));
            connect(adicionar, &QPushButton::clicked, this,
                    [this] { iniciar(_adicionarNaCarteira()); });
            _layoutSinal->addWidget(adicionar);
            break;
        }
        case 2:
            bloco = _historico = new CardHistoricoSinal(pai);
            break;
        case 3:
            bloco = _banner = new BannerDestaque(pai);
            break;
        case 4:
            coluna->addSpacing(4);
            coluna->addWidget(tema::rotulo(QStringLiteral("DADOS FUNDAMENTALISTAS"),
                                           estilos::kTituloSecao.comCor(cores::kOuro), pai));
            bloco = _grade = new GradeIndicadores(_analise.isB3, pai);
            break;
        case 5:
            bloco = _conclusao = new CardConclusao(pai);
            break;
        case 6:
            bloco = _dividendos = new CardDividendos(pai);
            break;
        default: {
            auto* rodape = tema::rotulo(
                QStringLiteral(
                    "Análise estritamente matemática. Não constitui recomendação de investimento."),
                estilos::kDica, pai);
            rodape->setObjectName("rodapeAviso");
            rodape->setAlignment(Qt::AlignCenter);
            rodape->setWordWrap(true);
            coluna->addSpacing(6);
            coluna->addWidget(rodape);
            coluna->addStretch();
            rodape->ensurePolished();
            return;
        }
    }
    coluna->addWidget(bloco);
    bloco->ensurePolished();
}

void TelaDetalheAcao::atualizarTela() {
    // Drawing an icon costs a millisecond or two: only when the star changes.
    if (_estrelaDesenhada != _favorito) {
        _estrelaDesenhada = _favorito;
        _botaoFavorito->definirIcone(
            _favorito ? icones::Icone::Estrela : icones::Icone::EstrelaVazia, cores::kOuro);
    }
    _botaoCompartilhar->setVisible(!_carregando && _analise.sinal.sinalCalculado);
    _botaoAtualizar->setEnabled(!_carregando);

    if (_carregando) {
        _corpo->setCurrentWidget(_vistaCarregando);
        return;
    }
    if (const auto& erro = _analise.erro()) {
        _textoErro->setText(*erro);
        _corpo->setCurrentWidget(_vistaErro);
        return;
    }
    preencherBlocos();
    _corpo->setCurrentWidget(_vistaAnalise);
}

void TelaDetalheAcao::preencherBlocos() {
    if (_blocosPreenchidos) return;
    _blocosPreenchidos = true;
    _cabecalho->mostrar(_analise);
    _blocosSinal->setVisible(_analise.sinal.sinalCalculado);
    _tendencia->mostrar(_analise);
    _veredito->mostrar(_analise);
    _historico->mostrar(_analise.sinal.sinalCalculado ? _analise.historicoSinal : std::nullopt,
                        _analise.moeda);
    _banner->mostrar(_analise);
    _grade->mostrar(_analise);
    _conclusao->mostrar(_analise);
    _dividendos->mostrar(_analise.resumoDividendos, _analise.moeda);
}

void TelaDetalheAcao::trocarGrafico() {
    // The chart belongs to one analysis: each one shown gets a new chart, which fetches its own
    // candles; a chart of an earlier analysis goes away with it.
    if (_grafico) {
        _layoutSinal->removeWidget(_grafico);
        _grafico->hide();
        _grafico->deleteLater();
        _grafico = nullptr;
    }
    const SinalTecnico& s = _analise.sinal;
    if (_carregando || _analise.erro() || !s.sinalCalculado) return;
    // The line marks the same reference as the verdict card and the banner, only when eligible.
    const std::optional<double> referencia =
        s.aptaCompra ? std::optional<double>(s.precoReferencia) : std::nullopt;
    _grafico = new MiniGraficoVelas(_simbolo, referencia, _blocosSinal);
    _grafico->setObjectName("graficoVelas");
    _layoutSinal->insertWidget(_layoutSinal->indexOf(_veredito) + 1, _grafico);
}

// --- operations ----------------------------------------------------------------------------------

QCoro::Task<> TelaDetalheAcao::_carregarAnaliseCompleta() {
    QPointer<TelaDetalheAcao> self(this);
    _carregando = true;
    _analise.fundamentos.fundamentoFavoravel = false;
    // The signal's outputs go back to their start values (trend none, flags false) at once; the
    // prices keep theirs until the analysis ends.
    SinalTecnico reiniciado;
    reiniciado.precoAtual = _analise.sinal.precoAtual;
    reiniciado.precoReferencia = _analise.sinal.precoReferencia;
    _analise.sinal = std::move(reiniciado);
    _blocosPreenchidos = false;
    trocarGrafico();
    atualizarTela();

    ResultadoAnalise resultado = co_await analisarAtivo(_simbolo);
    if (!self) co_return;
    // One update: the screen never shows half of an analysis (nor half of its blocks, when the
    // answers came quicker than the blocks were built). Spread over turns of the event loop so the
    // window is never held a frame long: the analysis' own last step; the blocks filled while still
    // hidden (after a timer, so apart from that step), then measured; the page shown (its layout
    // and paint, posted meanwhile, come at the turn after it).
    _analiseRecebida = std::move(resultado);
    naProximaVolta(this, [this] {
        construirBlocosRestantes();
        _analise = std::move(*_analiseRecebida);
        _analiseRecebida.reset();
        _blocosPreenchidos = false;
        if (!_analise.erro()) preencherBlocos();
        // Its labels measured (and polished) while still hidden, in a turn of their own: the
        // turn that shows the page lays it out from the sizes they keep.
        naProximaVolta(this, [this] {
            if (!_analise.erro()) _colunaAnalise->sizeHint();
            QTimer::singleShot(0, this, &TelaDetalheAcao::mostrarAnaliseRecebida);
        });
    });
}

void TelaDetalheAcao::mostrarAnaliseRecebida() {
    _carregando = false;
    trocarGrafico();
    atualizarTela();
}

QCoro::Task<> TelaDetalheAcao::_checarFavorito() {
    QPointer<TelaDetalheAcao> self(this);
    const QStringList favoritos = co_await CarteiraStorage::carregarFavoritos();
    if (!self) co_return;
    _favorito = favoritos.contains(_simbolo);
    atualizarTela();
}

QCoro::Task<> TelaDetalheAcao::_alternarFavorito() {
    QPointer<TelaDetalheAcao> self(this);
    const bool favorito = co_await CarteiraStorage::alternarFavorito(_simbolo);
    if (!self) co_return;
    _favorito = favorito;
    atualizarTela();
    if (favorito) {
        BarraMensagem::mostrar(this, _simbolo + QStringLiteral(" adicionado aos Favoritos!"),
                               cores::kMensagemSucesso, kDuracaoMensagemFavoritoMs);
    } else {
        BarraMensagem::mostrar(this, _simbolo + QStringLiteral(" removido dos Favoritos."),
                               cores::kMensagemNeutra, kDuracaoMensagemFavoritoMs);
    }
    // The main screen's chips follow the stored favourites.
    co_await _estado->recarregar();
}

QCoro::Task<> TelaDetalheAcao::_adicionarNaCarteira() {
    QPointer<TelaDetalheAcao> self(this);
    // The reference entry when eligible today, otherwise the current price.
    const bool adicionado =
        co_await abrirDialogAdicionarCarteira(this, _simbolo, precoParaCarteira(_analise.sinal));
    if (!self || !adicionado) co_return;
    BarraMensagem::mostrar(this, _simbolo + QStringLiteral(" adicionado à sua carteira!"),
                           cores::kMensagemSucesso, kDuracaoMensagemCarteiraMs);
    // The journal's badges and the portfolio tab follow the store.
    co_await _estado->recarregar();
}

void TelaDetalheAcao::_compartilharSinal() {
    const QString mensagem =
        mensagemCompartilhamento(_analise, plataforma().config.paginaProdutoUrl);
    if (!compartilharNoWhatsApp(mensagem)) {
        BarraMensagem::mostrar(
            this, QStringLiteral("Resumo copiado! Cole no WhatsApp ou grupo para compartilhar."));
    }
}

}  // namespace lumetra
