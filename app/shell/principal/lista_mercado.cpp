#include "shell/principal/lista_mercado.h"

#include <QElapsedTimer>
#include <QHBoxLayout>
#include <QLabel>
#include <QMultiHash>
#include <QVBoxLayout>

#include "scan/agenda_varredura.h"
#include "shell/principal/card_acao.h"
#include "shell/principal/textos_historico.h"
#include "ui/barra_progresso.h"
#include "ui/caixa_arredondada.h"
#include "ui/construcao_em_lotes.h"
#include "ui/cores.h"
#include "ui/icones.h"
#include "ui/layout_fluxo.h"
#include "ui/mostrar_filho.h"
#include "ui/tema.h"

namespace lumetra {

namespace {

// Space between two cards, and under the last one.
constexpr int kEspacoCards = 10;
// What one slice of cards may take: with the layout and the paint that follow, the turn stays
// well under a frame.
constexpr int kOrcamentoLoteMs = 5;

// Box of an empty list: surface colour, border, radius 12, margin 16, muted text.
QWidget* caixaVazia(const QString& texto, QWidget* parent) {
    auto* caixa = new CaixaArredondada(parent);
    caixa->setObjectName("caixaVazia");
    caixa->definirFundo(cores::cor(cores::kSuperficie));
    caixa->definirBorda(cores::cor(cores::kBorda), 1);
    caixa->definirRaio(estilos::raio::kCaixa);
    auto* l = new QVBoxLayout(caixa);
    l->setContentsMargins(16, 16, 16, 16);
    auto* r = tema::rotulo(texto, estilos::kTextoCaixaVazia, caixa);
    r->setWordWrap(true);
    l->addWidget(r);
    return caixa;
}

// "312 ações líquidas rastreadas".
QString textoTotalAnalisado(int total) {
    return QString::number(total) + QStringLiteral(" ações líquidas rastreadas");
}

// A thin gold bar of how far the scan has gone, under "Varredura em andamento: 120 de 238"
// unless the time stamp already says it (a first scan).
QWidget* linhaAndamento(int feitos, int total, bool comTexto, QWidget* parent) {
    auto* linha = new QWidget(parent);
    linha->setObjectName("andamentoVarredura");
    auto* l = new QVBoxLayout(linha);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(6);
    if (comTexto) {
        auto* texto = tema::rotulo(textoAndamento(feitos, total), estilos::kLegenda, linha);
        texto->setObjectName("textoAndamento");
        l->addWidget(texto);
    }
    auto* barra = new BarraProgresso(linha);
    barra->setObjectName("barraAndamento");
    barra->setFixedHeight(4);
    barra->setToolTip(textoAndamento(feitos, total));
    barra->definir(total > 0 ? double(feitos) / total : 0, cores::kOuro);
    l->addWidget(barra);
    return linha;
}

// The signal's record on this market, and beside it that of the signals as published; they wrap
// under each other on a narrow window.
QWidget* linhaHistorico(const QString& simulado, const QString& publicados, QWidget* parent) {
    auto* linha = new QWidget(parent);
    linha->setObjectName("linhaHistoricoMercado");
    auto* l = new LayoutFluxo(8, 4, linha);
    l->setContentsMargins(0, 0, 0, 0);
    if (!simulado.isEmpty()) {
        auto* r = tema::rotulo(simulado, estilos::kLegenda, linha);
        r->setObjectName("historicoMercado");
        r->setToolTip(QStringLiteral(
            "O sinal simulado em cada ação acompanhada hoje, com stop −5% e alvo +10%"));
        l->addWidget(r);
    }
    if (!simulado.isEmpty() && !publicados.isEmpty())
        l->addWidget(tema::rotulo(QStringLiteral("•"), estilos::kLegenda, linha));
    if (!publicados.isEmpty()) {
        auto* r = tema::rotulo(publicados, estilos::kLegenda.comCor(cores::kTextoClaro), linha);
        r->setObjectName("publicadosMercado");
        r->setToolTip(QStringLiteral(
            "Os sinais publicados por estas listas, acompanhados depois com as mesmas regras"));
        l->addWidget(r);
    }
    return linha;
}

// Icon, 6 units, then a bold spaced title in the same colour.
QLabel* tituloSecao(QVBoxLayout* destino, icones::Icone icone, int tamanhoIcone, QRgb cor,
                    const QString& nome, QWidget* parent) {
    auto* l = new QHBoxLayout();
    l->setSpacing(6);
    l->addWidget(icones::rotulo(icone, tamanhoIcone, cor, parent));
    auto* r = tema::rotulo(QString(), estilos::kTituloSecao.comCor(cor), parent);
    r->setObjectName(nome);
    l->addWidget(r);
    l->addStretch();
    destino->addLayout(l);
    return r;
}

}  // namespace

ListaMercado::ListaMercado(FabricaCard fabrica, FilaLotes* fila, QWidget* parent)
    : QWidget(parent), _fabrica(std::move(fabrica)), _fila(fila) {
    setObjectName("listaMercado");
    _layout = new QVBoxLayout(this);
    _layout->setContentsMargins(16, 12, 16, 24);
    _layout->setSpacing(0);
    // The header goes in first (mostrarCabecalho), at index 0.
    _layout->addSpacing(14);

    _aptas.apta = true;
    _aptas.textoVazio =
        QStringLiteral("Nenhuma ação atingiu o ponto exato de compra hoje neste mercado.");
    _aptas.formatoTitulo = QStringLiteral("APTAS PARA COMPRA HOJE (%1)");
    _aptas.titulo = tituloSecao(_layout, icones::Icone::Raio, 20, cores::kVerde,
                                QStringLiteral("tituloAptas"), this);
    _layout->addSpacing(10);
    construirSecao(_aptas, _layout);

    _layout->addSpacing(20);
    _observacao.apta = false;
    _observacao.textoVazio = QStringLiteral("Nenhum ativo em observação no momento.");
    _observacao.formatoTitulo = QStringLiteral("EM OBSERVAÇÃO • ALTA (%1)");
    _observacao.titulo = tituloSecao(_layout, icones::Icone::Olho, 19, cores::kOuro,
                                     QStringLiteral("tituloObservacao"), this);
    _layout->addSpacing(4);
    _layout->addWidget(
        tema::rotulo(QStringLiteral("Toque em qualquer ativo para ver os fundamentos completos."),
                     estilos::kDica, this));
    _layout->addSpacing(10);
    construirSecao(_observacao, _layout);
    _layout->addStretch();

    mostrar({}, {});
}

void ListaMercado::construirSecao(Secao& secao, QVBoxLayout* l) {
    secao.caixa = new QWidget(this);
    secao.caixa->setObjectName(secao.apta ? "secaoAptas" : "secaoObservacao");
    secao.layout = new QVBoxLayout(secao.caixa);
    secao.layout->setContentsMargins(0, 0, 0, 0);
    secao.layout->setSpacing(kEspacoCards);
    // Extra height goes below the lists, never into the cards.
    secao.caixa->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    l->addWidget(secao.caixa);
}

void ListaMercado::mostrar(const MercadoVarredura& mercado, const Cabecalho& cabecalho) {
    mostrarCabecalho(mercado, cabecalho);
    sincronizar(_aptas, mercado.aptas);
    sincronizar(_observacao, mercado.observacao);
    _pendentes = 0;
    for (const Secao* s : {&_aptas, &_observacao})
        for (const auto& [item, card] : s->cards) _pendentes += card ? 0 : 1;
    if (completa()) {
        if (_fila) _fila->cancelar(this);
        return;
    }
    if (isVisible()) construirTelaCheia();
    agendarPendentes();
}

// The header is a handful of labels: built again whenever what it says changes (a running scan:
// a few times a second).
void ListaMercado::mostrarCabecalho(const MercadoVarredura& mercado, const Cabecalho& cabecalho) {
    const QString simulado = textoHistoricoMercado(mercado.historico);
    const QString publicados = textoPublicados(mercado.publicados);
    const auto& andamento = cabecalho.andamento;
    const QStringList chave{
        QString::number(mercado.totalAnalisado),
        cabecalho.atualizadoEm,
        andamento ? textoAndamento(andamento->first, andamento->second) : QString(),
        cabecalho.aviso,
        simulado,
        publicados};
    if (_cabecalho && chave == _chaveCabecalho) return;
    _chaveCabecalho = chave;

    delete _cabecalho;
    _cabecalho = new QWidget(this);
    _cabecalho->setObjectName("cabecalhoMercado");
    _cabecalho->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    auto* l = new QVBoxLayout(_cabecalho);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);

    auto* linhaTotal = new QHBoxLayout();
    linhaTotal->setSpacing(0);
    auto* rotuloTotal =
        tema::rotulo(textoTotalAnalisado(mercado.totalAnalisado), estilos::kLegenda, _cabecalho);
    rotuloTotal->setObjectName("totalAnalisado");
    linhaTotal->addWidget(rotuloTotal);
    linhaTotal->addStretch();
    if (!cabecalho.atualizadoEm.isEmpty()) {
        linhaTotal->addWidget(icones::rotulo(icones::Icone::Relogio, 13, cores::kOuro, _cabecalho));
        linhaTotal->addSpacing(4);
        auto* hora = tema::rotulo(cabecalho.atualizadoEm, estilos::kHoraAtualizacao, _cabecalho);
        hora->setObjectName("atualizadoEm");
        linhaTotal->addWidget(hora);
    }
    l->addLayout(linhaTotal);
    if (!simulado.isEmpty() || !publicados.isEmpty()) {
        l->addSpacing(6);
        l->addWidget(linhaHistorico(simulado, publicados, _cabecalho));
    }
    if (andamento) {
        l->addSpacing(8);
        const QString texto = textoAndamento(andamento->first, andamento->second);
        l->addWidget(linhaAndamento(andamento->first, andamento->second,
                                    cabecalho.atualizadoEm != texto, _cabecalho));
    }
    if (!cabecalho.aviso.isEmpty()) {
        l->addSpacing(8);
        auto* aviso = tema::rotulo(cabecalho.aviso, estilos::kAvisoVarredura, _cabecalho);
        aviso->setObjectName("avisoVarredura");
        aviso->setWordWrap(true);
        l->addWidget(aviso);
    }
    _layout->insertWidget(0, _cabecalho);
    mostrarFilho(_cabecalho);
}

void ListaMercado::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    // Shown with cards still to come (its tab chosen): what the window can show comes now.
    if (!completa()) construirTelaCheia();
}

void ListaMercado::agendarPendentes() {
    if (completa()) return;
    if (_fila) {
        _fila->agendar(this, [this] { return construirLote(); });
        return;
    }
    while (construirLote()) {
    }
}

// From the top of the list down to the window's bottom edge, wherever the list is scrolled: every
// card the window could show now.
void ListaMercado::construirTelaCheia() {
    const int altura = window()->height() - mapTo(window(), QPoint(0, 0)).y();
    int ocupada = 0;
    for (Secao* s : {&_aptas, &_observacao}) {
        int posicao = 0;
        for (auto& [item, card] : s->cards) {
            if (ocupada >= altura) return;
            if (!card) card = construirCard(*s, item, posicao);
            ocupada += card->sizeHint().height() + kEspacoCards;
            ++posicao;
        }
    }
}

// One slice: the next cards down the list for a few milliseconds, one at least.
bool ListaMercado::construirLote() {
    QElapsedTimer relogio;
    relogio.start();
    for (Secao* s : {&_aptas, &_observacao}) {
        int posicao = 0;
        for (auto& [item, card] : s->cards) {
            if (!card) {
                card = construirCard(*s, item, posicao);
                if (relogio.elapsed() >= kOrcamentoLoteMs) return !completa();
            }
            ++posicao;
        }
    }
    return false;
}

CardAcao* ListaMercado::construirCard(Secao& secao, const ItemVarredura& item, int posicao) {
    CardAcao* card = _fabrica(secao.apta, item);
    card->setParent(secao.caixa);
    secao.layout->insertWidget(posicao, card);
    mostrarFilho(card);
    --_pendentes;
    return card;
}

void ListaMercado::sincronizar(Secao& secao, const std::vector<ItemVarredura>& itens) {
    secao.titulo->setText(secao.formatoTitulo.arg(itens.size()));

    // The cards there are, by ticker; each unchanged item takes its own back. An item whose card
    // was still to be built is simply still to be built.
    QMultiHash<QString, std::size_t> porTicker;
    for (std::size_t i = 0; i < secao.cards.size(); ++i)
        if (secao.cards[i].second) porTicker.insert(secao.cards[i].first.ticker, i);
    std::vector<bool> ficou(secao.cards.size(), false);
    std::vector<std::pair<ItemVarredura, CardAcao*>> novos;
    novos.reserve(itens.size());
    for (const ItemVarredura& item : itens) {
        CardAcao* card = nullptr;
        for (auto it = porTicker.find(item.ticker);
             it != porTicker.end() && it.key() == item.ticker; ++it) {
            if (!ficou[*it] && secao.cards[*it].first == item) {
                ficou[*it] = true;
                card = secao.cards[*it].second;
                break;
            }
        }
        novos.emplace_back(item, card);
    }
    for (std::size_t i = 0; i < secao.cards.size(); ++i) {
        CardAcao* card = secao.cards[i].second;
        if (ficou[i] || !card) continue;
        secao.layout->removeWidget(card);
        // Out of the page now; deleted later, since its own click may be what changed the lists.
        card->hide();
        card->setParent(nullptr);
        card->deleteLater();
    }
    secao.cards = std::move(novos);

    if (secao.cards.empty() && !secao.vazia) {
        secao.vazia = caixaVazia(secao.textoVazio, secao.caixa);
        secao.layout->addWidget(secao.vazia);
        mostrarFilho(secao.vazia);
    } else if (!secao.cards.empty() && secao.vazia) {
        delete secao.vazia;
        secao.vazia = nullptr;
    }
    // In list order; only the cards out of place move.
    int posicao = 0;
    for (const auto& [item, card] : secao.cards) {
        if (!card) continue;
        if (secao.layout->indexOf(card) != posicao) {
            secao.layout->removeWidget(card);
            secao.layout->insertWidget(posicao, card);
            mostrarFilho(card);
        }
        ++posicao;
    }
    // As between two cards, under the last one.
    secao.layout->setContentsMargins(0, 0, 0, secao.cards.empty() ? 0 : kEspacoCards);
}

QList<CardAcao*> ListaMercado::cards() const {
    QList<CardAcao*> r;
    for (const Secao* s : {&_aptas, &_observacao})
        for (const auto& [item, card] : s->cards)
            if (card) r << card;
    return r;
}

}  // namespace lumetra
