/*
 * Shows one open position as a clickable card and turns its buttons and menu entries into signals.
 * The constructor builds what stays fixed for the position (ticker, average price, quantity, stop
 * and target) and then hands over to definirValores, which fills in what moves with the price and
 * can be called again on the same card. The large buttons for closing at target or stop are
 * created at first need through botaoAcao, and afterwards just shown or hidden. The card changes
 * no portfolio data itself; that is left to whoever receives the signals.
 */
#include "shell/carteira/card_posicao.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QVBoxLayout>

#include "platform/formatacao.h"
#include "platform/ticker.h"
#include "ui/barra_progresso.h"
#include "ui/botao_dourado.h"
#include "ui/cores.h"
#include "ui/etiqueta.h"
#include "ui/tema.h"

namespace lumetra {

namespace {

// Badge text together with the single colour that estiloStatus expands into a full style.
struct Status {
    QString texto;
    QRgb cor;
};

// The running state leaves the switch through break and shares the last return, so a value outside
// the enumerators also gets a text. With no default label, a compiler that checks switches can
// point out a new enumerator left unhandled.
Status status(StatusPosicao s) {
    switch (s) {
        case StatusPosicao::NoAlvo:
            return {QStringLiteral("ZONA DE ALVO • REALIZAR"), cores::kGanho};
        case StatusPosicao::NoStop:
            return {QStringLiteral("ZONA DE STOP LOSS"), cores::kPerda};
        case StatusPosicao::EmAndamento:
            break;
    }
    return {QStringLiteral("EM ANDAMENTO"), cores::kTextoClaro};
}

// One colour gives both the lettering and, at 14% opacity, the background, so a change of status
// needs just one value.
Etiqueta::Estilo estiloStatus(QRgb cor) {
    return Etiqueta::Estilo{.texto = estilos::kSeloCard.comCor(cor),
                            .fundo = cores::comOpacidade(cor, 0.14),
                            .raio = estilos::raio::kSelo,
                            .margemH = 8,
                            .margemV = 3};
}

}  // namespace

// _moeda is taken from these first values and not renewed by definirValores, so later values must
// be in the same currency. ativo is not stored: a changed average price, quantity, stop or target
// needs a new card.
CardPosicao::CardPosicao(const AtivoCarteira& ativo, const ValoresPosicao& v, QWidget* parent)
    : CaixaArredondada(parent), _moeda(v.moeda) {
    using namespace cores;
    setObjectName("cardPosicao");
    setToolTip(QStringLiteral("Ver análise de %1").arg(ativo.ticker()));
    definirFundo(cor(kFundoCard));
    definirRaio(estilos::raio::kCard);
    definirClicavel(true);

    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(16, 14, 16, 14);
    l->setSpacing(10);

    auto* topo = new QHBoxLayout();
    topo->setSpacing(10);
    auto* ticker = tema::rotulo(ativo.ticker(), estilos::kTickerCard, this);
    ticker->setObjectName("ticker");
    topo->addWidget(ticker);
    _status = new Etiqueta(QString(), estiloStatus(kTextoClaro), this);
    _status->setObjectName("status");
    topo->addWidget(_status);
    topo->addStretch();
    auto* mais = new BotaoLink(QStringLiteral("Mais"), icones::Icone::SetaBaixo, this);
    mais->setObjectName("botaoMaisPosicao");
    mais->setToolTip(QStringLiteral("Comprar mais, registrar um evento societário ou ver os "
                                    "lançamentos de %1")
                         .arg(ativo.ticker()));
    _menu = new QMenu(this);
    _menu->setObjectName("menuPosicao");
    _menu->setToolTipsVisible(true);
    // valor is captured by copy because the connection lives on after this helper has returned; a
    // reference to the parameter would dangle by the time the entry is chosen.
    const auto acao = [this](const QString& texto, const char* nome, const QString& dica,
                             AcaoPosicao valor) {
        QAction* a = _menu->addAction(texto);
        a->setObjectName(QLatin1String(nome));
        a->setToolTip(dica);
        connect(a, &QAction::triggered, this, [this, valor] { emit acaoSolicitada(valor); });
    };
    acao(QStringLiteral("Comprar mais"), "acaoComprarMais",
         QStringLiteral("Registrar outra compra: a quantidade e o preço médio mudam, o stop e o "
                        "alvo ficam"),
         AcaoPosicao::ComprarMais);
    acao(QStringLiteral("Evento societário"), "acaoEventoSocietario",
         QStringLiteral("Desdobramento, grupamento ou bonificação do ativo"),
         AcaoPosicao::EventoSocietario);
    // Only a US share's income enters a tax the journal works out.
    if (!_isB3(ativo.ticker()))
        acao(QStringLiteral("Dividendo"), "acaoDividendo",
             QStringLiteral("Registrar um dividendo recebido e o imposto retido nos EUA"),
             AcaoPosicao::Dividendo);
    acao(QStringLiteral("Lançamentos"), "acaoLancamentos",
         QStringLiteral("As compras, vendas e eventos desta posição"), AcaoPosicao::Lancamentos);
    // Opened by hand, as the journal's menu: no arrow of its own, no event loop of its own.
    connect(mais, &QPushButton::clicked, this,
            [this, mais] { _menu->popup(mais->mapToGlobal(QPoint(0, mais->height()))); });
    topo->addWidget(mais);
    auto* encerrar = new BotaoContornoDourado(QStringLiteral("Encerrar"), this);
    encerrar->setObjectName("botaoEncerrar");
    encerrar->definirIcone(icones::Icone::Confirmar);
    encerrar->setMinimumHeight(34);
    encerrar->setToolTip(QStringLiteral("Vender toda ou parte da posição em %1 e registrar no "
                                        "histórico")
                             .arg(ativo.ticker()));
    connect(encerrar, &QPushButton::clicked, this, &CardPosicao::encerramentoSolicitado);
    topo->addWidget(encerrar);
    l->addLayout(topo);

    auto* linhaResultado = new QHBoxLayout();
    auto* entrada = tema::rotulo(
        QStringLiteral("Preço médio: %1 (%2 un)")
            .arg(formatarMoeda(_moeda, ativo.precoEntrada()), textoQuantidade(ativo.quantidade())),
        estilos::kDetalheCard, this);
    entrada->setToolTip(
        QStringLiteral("Custo médio por ação (custos incluídos) e a quantidade "
                       "em carteira, das compras, vendas e eventos"));
    entrada->setObjectName("entrada");
    linhaResultado->addWidget(entrada);
    linhaResultado->addStretch();
    _resultado = tema::rotulo(QString(), estilos::kResultadoPosicao, this);
    _resultado->setObjectName("resultado");
    linhaResultado->addWidget(_resultado);
    l->addLayout(linhaResultado);

    _barra = new BarraProgresso(this);
    _barra->setObjectName("barraProgresso");
    l->addWidget(_barra);

    auto* limites = new QHBoxLayout();
    // Returns the label so that the current price can be kept in _atual; the stop and target
    // labels go straight into the row, since their text does not change.
    auto limite = [this](const char* nome, const QString& texto, QRgb tom) {
        auto* r = tema::rotulo(texto, estilos::kLimitePosicao.comCor(tom), this);
        r->setObjectName(QString::fromLatin1(nome));
        return r;
    };
    limites->addWidget(
        limite("stop", QStringLiteral("Stop: ") + formatarMoeda(_moeda, ativo.stopLoss()), kPerda));
    limites->addStretch();
    _atual = limite("atual", QString(), kTextoPrincipal);
    limites->addWidget(_atual);
    limites->addStretch();
    limites->addWidget(
        limite("alvo", QStringLiteral("Alvo: ") + formatarMoeda(_moeda, ativo.alvo()), kGanho));
    l->addLayout(limites);

    connect(this, &CaixaArredondada::clicado, this, &CardPosicao::detalheSolicitado);
    // Has to come last: it writes to _status, _resultado, _barra and _atual without null checks,
    // and for a position already at target or stop it appends a button to the layout, which would
    // end up above any row added afterwards.
    definirValores(v);
}

void CardPosicao::definirValores(const ValoresPosicao& v) {
    using namespace cores;
    // The target wins when a position is at both.
    if (v.noAlvo) {
        definirBorda(cor(kGanho), 2);
    } else if (v.noStop) {
        definirBorda(cor(kPerda), 2);
    } else {
        definirBorda(cor(kBordaCard), 1);
    }
    // The badge goes by v.status, while the border and the closing buttons go by noAlvo and
    // noStop, so the caller must pass values in which they agree.
    const Status st = status(v.status);
    _status->definirTexto(st.texto);
    _status->definirEstilo(estiloStatus(st.cor));
    _resultado->setText(
        QStringLiteral("%1% (%2)")
            .arg(comSinal(v.resultadoPct, 2), formatarMoeda(_moeda, v.resultadoValor)));
    // Exactly zero counts as a gain. The style is set again on each call because the sign may have
    // changed since the last prices.
    tema::estilizarRotulo(_resultado,
                          estilos::kResultadoPosicao.comCor(v.resultadoPct >= 0 ? kGanho : kPerda));
    _barra->definir(v.progresso, v.noStop ? kPerda : (v.noAlvo ? kGanho : kOuro));
    _atual->setText(QStringLiteral("Atual: ") + formatarMoeda(_moeda, v.atual));
    // The call to close at target or at stop (at most one shows), made when first needed: most
    // cards never need it.
    if (v.noAlvo && !_encerrarNoAlvo) {
        _encerrarNoAlvo =
            botaoAcao(QStringLiteral("ENCERRAR NO ALVO E REGISTRAR"), kGanho, kTextoSobreDestaque);
    }
    if (!v.noAlvo && v.noStop && !_encerrarNoStop) {
        _encerrarNoStop =
            botaoAcao(QStringLiteral("ENCERRAR NO STOP E REGISTRAR"), kPerda, kTextoSobreVermelho);
    }
    // Runs on every call, so a button made earlier is hidden when the price leaves the zone and
    // reused when it returns: noAlvo true, false, then true again shows, hides and shows the same
    // button. With both flags true, the stop button stays hidden.
    if (_encerrarNoAlvo) _encerrarNoAlvo->setVisible(v.noAlvo);
    if (_encerrarNoStop) _encerrarNoStop->setVisible(!v.noAlvo && v.noStop);
}

// Appends to the end of the card's vertical layout, so the button gets a full row under the
// prices, and makes the card its parent, which frees it. Both closing buttons get the same object
// name and emit the same signal as "Encerrar", so a listener cannot tell which one was pressed.
QPushButton* CardPosicao::botaoAcao(const QString& texto, QRgb fundo, QRgb corTexto) {
    auto* acao = new BotaoCheio(texto, fundo, corTexto, this);
    acao->setObjectName("botaoEncerrarAcao");
    connect(acao, &QPushButton::clicked, this, &CardPosicao::encerramentoSolicitado);
    layout()->addWidget(acao);
    return acao;
}

}  // namespace lumetra
