#include "shell/principal/tela_principal.h"

#include <qcoro/qcorotimer.h>

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QShortcut>
#include <QTimer>
#include <QVBoxLayout>

#include "platform/produto.h"
#include "platform/rastro_inicio.h"
#include "platform/ticker.h"
#include "portfolio/alertas.h"
#include "portfolio/cotacoes_locais.h"
#include "scan/busca_empresas.h"
#include "scan/varredura.h"
#include "shell/carteira/aba_carteira.h"
#include "shell/carteira/dialogo_encerrar_posicao.h"
#include "shell/carteira/popup_alertas.h"
#include "shell/principal/card_acao.h"
#include "shell/principal/dialogo_aviso_legal.h"
#include "shell/principal/pagina_mercado.h"
#include "shell/principal/seletor_empresas.h"
#include "ui/area_atualizavel.h"
#include "ui/barra_abas.h"
#include "ui/barra_mensagem.h"
#include "ui/barra_titulo.h"
#include "ui/botao_gradiente.h"
#include "ui/botao_icone.h"
#include "ui/caixa_arredondada.h"
#include "ui/campo_texto.h"
#include "ui/chip.h"
#include "ui/construcao_em_lotes.h"
#include "ui/cores.h"
#include "ui/folha_inferior.h"
#include "ui/icones.h"
#include "ui/logo.h"
#include "ui/pilha_paginas.h"
#include "ui/rotulo_elidido.h"
#include "ui/tema.h"

namespace lumetra {

namespace {

constexpr int kAbaB3 = 0;
constexpr int kAbaNasdaq = 1;
constexpr int kAbaCarteira = 2;

Etiqueta::Estilo estiloBadge(QRgb fundo, QRgb texto) {
    return Etiqueta::Estilo{.texto = estilos::kBadge.comCor(texto),
                            .fundo = cores::cor(fundo),
                            .raio = estilos::raio::kBadge,
                            .margemH = 6,
                            .margemV = 2};
}

}  // namespace

TelaPrincipal::TelaPrincipal(EstadoCarteira* estado, EstadoVarredura* varredura, QWidget* parent,
                             Construcao construcao)
    : QWidget(parent), _varredura(varredura), _estado(estado) {
    setObjectName("TelaPrincipal");
    tema::pintarFundoDeTela(this);

    _layout = new QVBoxLayout(this);
    _layout->setContentsMargins(0, 0, 0, 0);
    _layout->setSpacing(0);
    _emEtapas = construcao == Construcao::EmEtapas;
    if (!_emEtapas) {
        for (int etapa = 0; etapa < kEtapas; ++etapa) construirEtapa(etapa);
    } else {
        construirEtapaSeguinte(0);
    }
}

// One step a turn of the event loop: none holds the window for a frame.
void TelaPrincipal::construirEtapaSeguinte(int etapa) {
    naProximaVolta(this, [this, etapa] {
        construirEtapa(etapa);
        if (etapa + 1 < kEtapas) construirEtapaSeguinte(etapa + 1);
    });
}

void TelaPrincipal::construirEtapa(int etapa) {
    switch (etapa) {
        case 0:
            _layout->addWidget(construirCabecalho());
            _layout->addWidget(construirPainelBusca());
            rastro::marcar("header and search panel");
            return;
        case 1:
            construirAbasEPaginas();
            // Step by step, the pages out of sight come after the first frame (see
            // `completarAposAbertura`).
            if (!_emEtapas) construirPaginasOcultas();
            return;
        case 2:
            ligarEstado();
            return;
        default:
            // A turn of its own: the window shown and its first frame painted come right after.
            _construida = true;
            emit construida();
            return;
    }
}

// The tab bar and the page the first frame shows (B3's).
void TelaPrincipal::construirAbasEPaginas() {
    QVBoxLayout* const l = _layout;
    _tabController = new BarraAbas(
        {QStringLiteral("B3"), QStringLiteral("NASDAQ"), QStringLiteral("CARTEIRA")}, this);
    l->addWidget(_tabController);

    auto* paginas = new QWidget(this);
    paginas->setObjectName("paginas");
    _paginas = new PilhaPaginas(paginas);
    // The page on the screen first, then the other, one slice at a time between them.
    _filaListas = new FilaLotes(this);
    _paginaB3 = construirPaginaMercado(QStringLiteral("paginaB3"));
    l->addWidget(paginas, 1);
    // A tab chosen before its page was built (a click, an alert's notification) builds it then.
    connect(_tabController, &BarraAbas::atualMudou, this, [this](int aba) {
        if (aba != kAbaB3) construirPaginasOcultas();
        _paginas->setCurrentIndex(aba);
    });
    rastro::marcar("tab bar, B3 page");
}

PaginaMercado* TelaPrincipal::construirPaginaMercado(const QString& nome) {
    const auto fabrica = [this](bool apta, const ItemVarredura& item) {
        // Watch cards have no buy price, whatever the item holds.
        return _construirCardAcao(apta, item.ticker, item.atual,
                                  apta ? std::optional(item.comprarEm) : std::nullopt,
                                  item.historico);
    };
    auto* pagina = new PaginaMercado(fabrica, _filaListas, _paginas->parentWidget());
    pagina->setObjectName(nome);
    _paginas->addWidget(pagina);
    connect(pagina, &PaginaMercado::lerAvisoLegal, this,
            [this] { iniciar(_exibirAvisoLegalInicial()); });
    connect(pagina, &PaginaMercado::tentarNovamente, this,
            [this] { iniciar(_buscarVarreduraNaNuvem()); });
    connect(pagina, &PaginaMercado::calcularNesteComputador, _varredura,
            &EstadoVarredura::calcularNesteComputador);
    // A pull-to-refresh runs its own scan; its spinner stays until that scan completes (a scan
    // of this computer: until the lists are complete).
    connect(pagina, &PaginaMercado::atualizacaoSolicitada, this, [this, pagina] {
        QCoro::connect(_buscarVarreduraNaNuvem(), pagina, [this, pagina] {
            if (!_varredura->carregando()) pagina->definirAtualizando(false);
        });
    });
    connect(_varredura, &EstadoVarredura::mudou, pagina, [this, pagina] {
        if (!_varredura->carregando()) pagina->definirAtualizando(false);
    });
    return pagina;
}

// The NASDAQ page and the portfolio tab, in their order among the tabs; each page comes up
// showing the state as it is (scan, disclaimer, journal). Nothing is built twice.
void TelaPrincipal::construirPaginasOcultas() {
    construirPaginaNasdaq();
    if (_paginaCarteira) return;
    _paginaCarteira = _construirAbaCarteira();
    _paginas->addWidget(_paginaCarteira);
    rastro::marcar("portfolio tab");
}

void TelaPrincipal::construirPaginaNasdaq() {
    if (_paginaNasdaq) return;
    _paginaNasdaq = construirPaginaMercado(QStringLiteral("paginaNasdaq"));
    _construirListaMercado(_paginaNasdaq, _varredura->mercado(Bolsa::Nasdaq));
    rastro::marcar("NASDAQ page");
}

// Once the disclaimer is on the screen, while the person reads it: the pages out of sight, a turn
// each, then every page not shown readied a turn each (see PilhaPaginas).
void TelaPrincipal::completarAposAbertura() {
    construirPaginaNasdaq();
    naProximaVolta(this, [this] {
        construirPaginasOcultas();
        naProximaVolta(this, [this] {
            // The lists' store opened and read in a turn of its own: the acceptance then shows
            // them at once (their cards are built then: built out of sight, all of them would
            // have to be polished and laid out in the acceptance's turn).
            if (!_avisoAceito) _varredura->lerArmazenadas();
            _paginas->prepararOcultas();
            _paginaB3->prepararVistas();
            _paginaNasdaq->prepararVistas();
        });
    });
}

// The screen follows the scan and the journal from here on; the journal is read.
void TelaPrincipal::ligarEstado() {
    connect(_varredura, &EstadoVarredura::mudou, this, &TelaPrincipal::aoMudarVarredura);
    connect(_varredura, &EstadoVarredura::andamentoMudou, this, &TelaPrincipal::aoAvancarVarredura);

    // "Encerrar" on the alert pop-up.
    connect(this, &TelaPrincipal::encerramentoSolicitado, this,
            [this](int indice) { iniciar(_abrirDialogEncerrarPosicao(indice)); });

    connect(_estado, &EstadoCarteira::listasMudaram, this, &TelaPrincipal::aoRecarregarListas);
    connect(_estado, &EstadoCarteira::cotacoesMudaram, this, &TelaPrincipal::atualizarBadges);

    auto* f5 = new QShortcut(QKeySequence(Qt::Key_F5), this);
    connect(f5, &QShortcut::activated, this, &TelaPrincipal::atualizarPaginaAtual);

    atualizarTela();
    iniciar(_carregarDadosLocais());
    rastro::marcar("home screen wired, journal read started");
}

// The state lives only in memory; nothing to store when the screen goes away.
TelaPrincipal::~TelaPrincipal() = default;

void TelaPrincipal::iniciar(QCoro::Task<> tarefa) {
    QCoro::connect(std::move(tarefa), this, [] {});
}

QWidget* TelaPrincipal::construirCabecalho() {
    auto* titulo = new QWidget();
    titulo->setObjectName("tituloPrincipal");
    auto* lt = new QHBoxLayout(titulo);
    lt->setContentsMargins(0, 0, 0, 0);
    lt->setSpacing(10);
    auto* logo = new QLabel(titulo);
    logo->setObjectName("logo");
    QPixmap px = logo::pixmap();
    px.setDevicePixelRatio(px.width() / 32.0);
    logo->setPixmap(px);
    logo->setFixedSize(32, 32);
    logo->setScaledContents(true);
    lt->addWidget(logo);
    // Cut with an ellipsis when the bar is narrow.
    auto* texto = new RotuloElidido(QString::fromUtf8(kNomeProduto), titulo);
    tema::estilizarRotulo(texto, estilos::kTituloAplicativo);
    texto->setObjectName("textoTitulo");
    lt->addWidget(texto, 1);

    auto* barra = new BarraTitulo(titulo, this);
    _botaoAtualizar = new BotaoIcone(icones::Icone::Atualizar, cores::kOuro,
                                     QStringLiteral("Atualizar Sinais"), barra);
    _botaoAtualizar->setObjectName("botaoAtualizar");
    connect(_botaoAtualizar, &QToolButton::clicked, this, [this] {
        iniciar(_buscarVarreduraNaNuvem());
        iniciar(_atualizarCotacoesLocais(false));
    });
    barra->adicionarAcao(_botaoAtualizar);
    auto* segundoPlano = new BotaoIcone(icones::Icone::Sino, cores::kOuro,
                                        QStringLiteral("Alertas em segundo plano"), barra);
    segundoPlano->setObjectName("botaoSegundoPlano");
    connect(segundoPlano, &QToolButton::clicked, this,
            [this, segundoPlano] { emit menuSegundoPlanoSolicitado(segundoPlano); });
    barra->adicionarAcao(segundoPlano);
    auto* sair = new BotaoIcone(icones::Icone::Desligar, cores::kVermelho,
                                QStringLiteral("Sair do Aplicativo"), barra);
    sair->setObjectName("botaoSair");
    connect(sair, &QToolButton::clicked, this, [this] { window()->close(); });
    barra->adicionarAcao(sair);
    return barra;
}

QWidget* TelaPrincipal::construirPainelBusca() {
    auto* painel = new CaixaArredondada(this);
    painel->setObjectName("painelBusca");
    painel->definirFundo(cores::cor(cores::kSuperficie));
    auto* l = new QVBoxLayout(painel);
    l->setContentsMargins(16, 10, 16, 12);
    l->setSpacing(10);

    auto* linha = new QHBoxLayout();
    linha->setSpacing(10);
    _campoBusca = new CampoTexto(painel);
    _campoBusca->setObjectName("campoBusca");
    _campoBusca->setFixedHeight(48);
    _campoBusca->definirIcone(icones::Icone::Busca, cores::kOuro);
    _buscaController = _campoBusca->linha();
    _buscaController->setObjectName("buscaController");
    _buscaController->setFont(tema::fonte(14, 700));
    _buscaController->definirDica(QStringLiteral("Código ou nome (ex: CMIN3, Petrobras)"),
                                  tema::fonte(13), cores::kCinzaSuave);
    _buscaController->setToolTip(
        QStringLiteral("Digite um código (PETR4, AAPL) ou o nome da empresa e tecle Enter"));
    connect(_buscaController, &QLineEdit::returnPressed, this,
            [this] { iniciar(_abrirAnaliseUnica(_buscaController->text())); });
    linha->addWidget(_campoBusca, 1);

    _botaoAnalisar = new BotaoGradiente(QStringLiteral("Analisar"), painel);
    _botaoAnalisar->setObjectName("botaoAnalisar");
    _botaoAnalisar->setFixedSize(112, 48);
    _botaoAnalisar->setToolTip(QStringLiteral("Abrir a análise do ativo"));
    connect(_botaoAnalisar, &QPushButton::clicked, this,
            [this] { iniciar(_abrirAnaliseUnica(_buscaController->text())); });
    linha->addWidget(_botaoAnalisar);
    l->addLayout(linha);

    auto* rolagem = new QScrollArea(painel);
    rolagem->setObjectName("faixaChips");
    rolagem->setFixedHeight(30);
    rolagem->setWidgetResizable(true);
    rolagem->setFrameShape(QFrame::NoFrame);
    rolagem->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    rolagem->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    rolagem->viewport()->setAutoFillBackground(false);
    auto* conteudo = new QWidget(rolagem);
    _faixaChips = new QHBoxLayout(conteudo);
    _faixaChips->setContentsMargins(0, 0, 0, 0);
    _faixaChips->setSpacing(8);
    _faixaChips->addStretch();
    rolagem->setWidget(conteudo);
    conteudo->setAutoFillBackground(false);  // setWidget turned it on
    l->addWidget(rolagem);
    return painel;
}

bool TelaPrincipal::listasCompletas() const {
    return _paginaB3->lista()->completa() && _paginaNasdaq && _paginaNasdaq->lista()->completa();
}

QString TelaPrincipal::textoBusca() const {
    return _buscaController->text();
}

void TelaPrincipal::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    if (!_primeiroQuadro) return;
    _primeiroQuadro = false;
    if (_emEtapas) {
        _avisoAposPintura = true;
        return;
    }
    // Right after the first frame: the legal disclaimer, once per run.
    QTimer::singleShot(0, this, [this] { iniciar(_exibirAvisoLegalInicial()); });
}

void TelaPrincipal::paintEvent(QPaintEvent* e) {
    QWidget::paintEvent(e);
    if (!_avisoAposPintura) return;
    _avisoAposPintura = false;
    // Built step by step (the program's start): the legal disclaimer once the first frame is on
    // the screen, once per run; built before that frame, it would hold it back. (The host gives
    // the root the keyboard focus first, so the window shows no focused control meanwhile.)
    naProximaVolta(this, [this] {
        // The window closed meanwhile (to the tray, or the program quit): at its next frame.
        if (!window()->isVisible()) {
            _avisoAposPintura = true;
            return;
        }
        iniciar(_exibirAvisoLegalInicial());
    });
}

// --- build -------------------------------------------------------------------------------------

void TelaPrincipal::atualizarTela() {
    _botaoAtualizar->definirCarregando(_varredura->carregando());
    _botaoAnalisar->definirCarregando(_analisando);
    atualizarChips();
    atualizarBadges();
    atualizarPaginasMercado();
}

void TelaPrincipal::atualizarChips() {
    const QStringList& favoritos = _estado->favoritos();
    const bool usaFavoritos = !favoritos.isEmpty();
    const QStringList& tickers = usaFavoritos ? favoritos : _sugestoesRapidas;
    if (tickers == _chipsDesenhados && usaFavoritos == _chipsFavoritos) return;
    _chipsDesenhados = tickers;
    _chipsFavoritos = usaFavoritos;
    while (_faixaChips->count() > 1) {
        QLayoutItem* item = _faixaChips->takeAt(0);
        // Later: the chip may be the one whose click is being handled.
        if (QWidget* w = item->widget()) w->deleteLater();
        delete item;
    }
    int posicao = 0;
    for (const QString& ticker : tickers) {
        auto* chip = new Chip(codigoSemSufixo(ticker), favoritos.contains(ticker),
                              _faixaChips->parentWidget());
        chip->setToolTip(QStringLiteral("Analisar %1").arg(ticker));
        connect(chip, &CaixaArredondada::clicado, this,
                [this, ticker] { iniciar(_abrirAnaliseUnica(ticker)); });
        _faixaChips->insertWidget(posicao++, chip);
    }
}

void TelaPrincipal::atualizarBadges() {
    auto contagem = [](std::size_t n) { return n ? QString::number(n) : QString(); };
    _tabController->definirBadge(kAbaB3, contagem(_varredura->mercado(Bolsa::B3).aptas.size()),
                                 estiloBadge(cores::kVerde, cores::kPreto));
    _tabController->definirBadge(kAbaNasdaq,
                                 contagem(_varredura->mercado(Bolsa::Nasdaq).aptas.size()),
                                 estiloBadge(cores::kVerde, cores::kPreto));
    const int alertas = _totalAlertasCarteira();
    if (alertas >= 1) {
        _tabController->definirBadge(kAbaCarteira, QString::number(alertas) + QLatin1Char('!'),
                                     estiloBadge(cores::kBadgeAlerta, cores::kBranco));
    } else {
        _tabController->definirBadge(kAbaCarteira, contagem(_estado->carteira().size()),
                                     estiloBadge(cores::kOuro, cores::kPreto));
    }
}

void TelaPrincipal::mostrarCarteira() {
    if (!_construida) return;
    _tabController->definirAtual(kAbaCarteira);
}

int TelaPrincipal::_totalAlertasCarteira() const {
    return _estado->totalAlertas();
}

void TelaPrincipal::atualizarPaginasMercado() {
    if (_revisaoDesenhada == _revisaoVarredura) return;
    _revisaoDesenhada = _revisaoVarredura;
    _construirListaMercado(_paginaB3, _varredura->mercado(Bolsa::B3));
    if (_paginaNasdaq) _construirListaMercado(_paginaNasdaq, _varredura->mercado(Bolsa::Nasdaq));
}

void TelaPrincipal::_construirListaMercado(PaginaMercado* pagina, const MercadoVarredura& mercado) {
    const std::vector<ItemVarredura>& aptas = mercado.aptas;
    const std::vector<ItemVarredura>& observacao = mercado.observacao;
    const auto andamento = _varredura->andamento();
    if (!_avisoAceito) {
        pagina->mostrarConvite();
        return;
    }
    // A scan of this computer has something to show from its start: how far it has gone.
    if (_varredura->carregando() && !andamento && aptas.empty() && observacao.empty()) {
        pagina->mostrarCarregando();
        return;
    }
    if (const auto& erro = _varredura->erro()) {
        pagina->mostrarErro(*erro, _varredura->podeCalcularLocal());
        return;
    }

    // In place: a step of a running scan builds only the cards of the shares it added.
    pagina->lista()->mostrar(mercado, {.atualizadoEm = _varredura->atualizadoEm(),
                                       .andamento = andamento,
                                       .aviso = _varredura->aviso()});
    pagina->mostrarLista();
}

CardAcao* TelaPrincipal::_construirCardAcao(bool apta, const QString& ticker, double atual,
                                            std::optional<double> comprarEm,
                                            const std::optional<ResumoSinal>& historico) {
    auto* card = new CardAcao(apta, ticker, atual, comprarEm, historico);
    connect(card, &CaixaArredondada::clicado, this,
            [this, ticker] { _navegarParaDetalhe(ticker); });
    return card;
}

AbaCarteira* TelaPrincipal::_construirAbaCarteira() {
    auto* aba = new AbaCarteira(_estado, _paginas->parentWidget());
    aba->setObjectName("paginaCarteira");
    connect(aba, &AbaCarteira::encerramentoSolicitado, this,
            [this](int indice) { iniciar(_abrirDialogEncerrarPosicao(indice)); });
    connect(aba, &AbaCarteira::detalheSolicitado, this, &TelaPrincipal::_navegarParaDetalhe);
    return aba;
}

void TelaPrincipal::atualizarPaginaAtual() {
    const int aba = _tabController->atual();
    if (aba == kAbaB3) _paginaB3->area()->solicitarAtualizacao();
    if (aba == kAbaNasdaq && _paginaNasdaq) _paginaNasdaq->area()->solicitarAtualizacao();
    if (aba == kAbaCarteira && _paginaCarteira) _paginaCarteira->area()->solicitarAtualizacao();
}

// --- operations ----------------------------------------------------------------------------------

QCoro::Task<> TelaPrincipal::_carregarDadosLocais() {
    // The screen follows the state object's signals (`aoRecarregarListas`).
    co_await _estado->recarregar();
}

// Every reload of the stored lists, by whichever screen, is followed by a price refresh when
// there is anything to price; that refresh may open the alert pop-up.
void TelaPrincipal::aoRecarregarListas() {
    atualizarTela();
    rastro::marcar("journal read, main screen updated");
    if (!_estado->carteira().isEmpty() || !_estado->historico().isEmpty()) {
        iniciar(_atualizarCotacoesLocais());
    }
}

QCoro::Task<> TelaPrincipal::_atualizarCotacoesLocais(bool verificarAlertas) {
    QPointer<TelaPrincipal> self(this);
    const bool concluida = co_await atualizarCotacoesLocais(_estado);
    if (!self || !concluida) co_return;
    if (verificarAlertas && _avisoAceito && !_popupAlertasExibido) {
        _verificarPopupAlertasCarteira();
    }
}

QCoro::Task<> TelaPrincipal::_buscarVarreduraNaNuvem(bool pedidoDoUsuario) {
    if (!_avisoAceito) {
        co_await _exibirAvisoLegalInicial();
        co_return;
    }
    // The state object says when it changes (`aoMudarVarredura`).
    co_await _varredura->atualizar(pedidoDoUsuario);
}

void TelaPrincipal::aoMudarVarredura() {
    ++_revisaoVarredura;
    atualizarTela();
}

// A scan moved on without listing anything new: the header follows (its count and progress);
// every card stays as it is.
void TelaPrincipal::aoAvancarVarredura() {
    ++_revisaoVarredura;
    atualizarPaginasMercado();
}

QCoro::Task<> TelaPrincipal::_exibirAvisoLegalInicial() {
    QPointer<TelaPrincipal> self(this);
    QPointer<DialogoAvisoLegal> dialogo = new DialogoAvisoLegal(window());
    rastro::marcar("disclaimer built");
    connect(dialogo, &DialogoAvisoLegal::aceito, this, &TelaPrincipal::_aceitarAvisoLegal);
    // Its picture of the window and its layout in this turn, its opening (shown and painted) in
    // the next: each of the two stays under a frame.
    dialogo->prepararAbertura();
    rastro::marcar("disclaimer laid out over the window's picture");
    co_await QCoro::sleepFor(std::chrono::milliseconds(0));
    if (!self || !dialogo) co_return;
    aposPrimeiraPintura(dialogo, this, [this] { completarAposAbertura(); });
    co_await abrirEEsperar(dialogo);
}

void TelaPrincipal::_aceitarAvisoLegal() {
    // The dialog has just closed; set in the same step, so whoever waits for it finds it accepted.
    _avisoAceito = true;
    ++_revisaoVarredura;
    atualizarTela();
    rastro::marcar("disclaimer accepted, pages updated");
    // At start, a scan of this computer runs only when the stored one is out of date.
    iniciar(_buscarVarreduraNaNuvem(false));
    rastro::marcar("scan started or stored lists shown");
    _verificarPopupAlertasCarteira();
}

void TelaPrincipal::_verificarPopupAlertasCarteira() {
    const QList<int> indices = indicesEmAlerta(_estado->carteira(), _estado->cotacoes());
    if (indices.isEmpty()) return;
    // Not over another page (the detail screen) nor over another dialog: a later refresh, once
    // the main screen shows again, may open it.
    if (!isVisible() || QApplication::activeModalWidget()) return;
    _popupAlertasExibido = true;
    iniciar(_mostrarPopupAlertas(indices));
}

QCoro::Task<> TelaPrincipal::_mostrarPopupAlertas(QList<int> indices) {
    QPointer<TelaPrincipal> self(this);
    QPointer<PopupAlertas> popup =
        new PopupAlertas(window(), _estado->carteira(), _estado->cotacoes(), indices);
    co_await abrirEEsperar(popup);
    if (!self || !popup) co_return;
    switch (popup->acao()) {
        case PopupAlertas::Acao::Fechar:
            break;
        case PopupAlertas::Acao::IrParaCarteira:
            _tabController->definirAtual(kAbaCarteira);
            break;
        case PopupAlertas::Acao::Encerrar:
            emit encerramentoSolicitado(popup->indiceEscolhido());
            break;
    }
}

QCoro::Task<> TelaPrincipal::_abrirAnaliseUnica(QString texto) {
    // Every entry point (Enter, the button, a chip) ends here: one analysis at a time.
    if (_analisando) co_return;
    QPointer<TelaPrincipal> self(this);
    if (!_avisoAceito) {
        co_await _exibirAvisoLegalInicial();
        if (!self || !_avisoAceito) co_return;
    }
    const QString t = texto.trimmed();
    if (t.isEmpty()) {
        BarraMensagem::mostrar(
            this,
            QStringLiteral("Digite o código ou nome da empresa (ex: CMIN3, Petrobras ou Apple)."),
            cores::kMensagemAviso);
        co_return;
    }
    _buscaController->clearFocus();
    if (ehCodigoDireto(t)) {
        _navegarParaDetalhe(normalizarTickerGlobal(t));
        co_return;
    }

    // A name: ask the quote service's company search.
    _analisando = true;
    atualizarTela();
    const RespostaBuscaEmpresas resposta = co_await buscarEmpresas(t);
    if (!self) co_return;
    switch (resposta.situacao) {
        case RespostaBuscaEmpresas::Situacao::Ok: {
            const QString atalho = atalhoCodigoExato(t.toUpper(), resposta.resultados);
            if (!atalho.isEmpty()) {
                _navegarParaDetalhe(atalho);
            } else if (resposta.resultados.isEmpty()) {
                BarraMensagem::mostrar(
                    this, QStringLiteral("Nenhuma empresa encontrada para \"%1\".").arg(t),
                    cores::kMensagemFalha);
            } else if (resposta.resultados.size() == 1) {
                _navegarParaDetalhe(resposta.resultados.first().symbol);
            } else {
                _mostrarSeletorEmpresas(t, resposta.resultados);
            }
            break;
        }
        case RespostaBuscaEmpresas::Situacao::Status:
            BarraMensagem::mostrar(this,
                                   QStringLiteral("Erro ao pesquisar empresa. Tente novamente."),
                                   cores::kMensagemFalha);
            break;
        case RespostaBuscaEmpresas::Situacao::Falha:
            BarraMensagem::mostrar(this, QStringLiteral("Falha de conexão ao buscar empresa."),
                                   cores::kMensagemFalha);
            break;
    }
    _analisando = false;
    atualizarTela();
}

void TelaPrincipal::_mostrarSeletorEmpresas(const QString& termo,
                                            const QList<ResultadoEmpresa>& resultados) {
    auto* seletor = new SeletorEmpresas(termo, resultados);
    FolhaInferior* folha = FolhaInferior::abrir(this, seletor);
    connect(seletor, &SeletorEmpresas::escolhido, this, [this, folha](const QString& simbolo) {
        if (_analisando) return;
        folha->fechar();
        _buscaController->setText(simbolo);
        _navegarParaDetalhe(simbolo);
    });
}

void TelaPrincipal::_navegarParaDetalhe(const QString& ticker) {
    emit detalheSolicitado(ticker);
}

QCoro::Task<> TelaPrincipal::_abrirDialogEncerrarPosicao(int indice) {
    co_await abrirDialogEncerrarPosicao(this, _estado, indice);
}

void TelaPrincipal::aoVoltarDoDetalhe() {
    // Whatever happened there, the stored data may have changed.
    iniciar(_carregarDadosLocais());
}

}  // namespace lumetra
