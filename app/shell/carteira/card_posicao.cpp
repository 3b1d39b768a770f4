#include "shell/carteira/card_posicao.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "platform/formatacao.h"
#include "ui/barra_progresso.h"
#include "ui/botao_dourado.h"
#include "ui/cores.h"
#include "ui/etiqueta.h"
#include "ui/tema.h"

namespace lumetra {

namespace {

struct Status {
    QString texto;
    QRgb cor;
};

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

}  // namespace

CardPosicao::CardPosicao(const AtivoCarteira& ativo, const ValoresPosicao& v, QWidget* parent)
    : CaixaArredondada(parent) {
    using namespace cores;
    setObjectName("cardPosicao");
    setToolTip(QStringLiteral("Ver análise de %1").arg(ativo.ticker()));
    definirFundo(cor(kFundoCard));
    definirRaio(estilos::raio::kCard);
    // The target wins when a position is at both.
    if (v.noAlvo) {
        definirBorda(cor(kGanho), 2);
    } else if (v.noStop) {
        definirBorda(cor(kPerda), 2);
    } else {
        definirBorda(cor(kBordaCard), 1);
    }
    definirClicavel(true);

    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(16, 14, 16, 14);
    l->setSpacing(10);

    auto* topo = new QHBoxLayout();
    topo->setSpacing(10);
    auto* ticker = tema::rotulo(ativo.ticker(), estilos::kTickerCard, this);
    ticker->setObjectName("ticker");
    topo->addWidget(ticker);
    const Status st = status(v.status);
    auto* selo = new Etiqueta(st.texto,
                              Etiqueta::Estilo{.texto = estilos::kSeloCard.comCor(st.cor),
                                               .fundo = comOpacidade(st.cor, 0.14),
                                               .raio = estilos::raio::kSelo,
                                               .margemH = 8,
                                               .margemV = 3},
                              this);
    selo->setObjectName("status");
    topo->addWidget(selo);
    topo->addStretch();
    auto* encerrar = new BotaoContornoDourado(QStringLiteral("Encerrar"), this);
    encerrar->setObjectName("botaoEncerrar");
    encerrar->definirIcone(icones::Icone::Confirmar);
    encerrar->setMinimumHeight(34);
    encerrar->setToolTip(
        QStringLiteral("Encerrar %1 e registrar no histórico").arg(ativo.ticker()));
    connect(encerrar, &QPushButton::clicked, this, &CardPosicao::encerramentoSolicitado);
    topo->addWidget(encerrar);
    l->addLayout(topo);

    auto* linhaResultado = new QHBoxLayout();
    auto* entrada = tema::rotulo(QStringLiteral("Entrada: %1 (%2 un)")
                                     .arg(formatarMoeda(v.moeda, ativo.precoEntrada()),
                                          formatarNumero(ativo.quantidade(), 0)),
                                 estilos::kDetalheCard, this);
    entrada->setObjectName("entrada");
    linhaResultado->addWidget(entrada);
    linhaResultado->addStretch();
    const QRgb corResultado = v.resultadoPct >= 0 ? kGanho : kPerda;
    auto* resultado = tema::rotulo(
        QStringLiteral("%1% (%2)")
            .arg(comSinal(v.resultadoPct, 2), formatarMoeda(v.moeda, v.resultadoValor)),
        estilos::kResultadoPosicao.comCor(corResultado), this);
    resultado->setObjectName("resultado");
    linhaResultado->addWidget(resultado);
    l->addLayout(linhaResultado);

    auto* barra = new BarraProgresso(this);
    barra->setObjectName("barraProgresso");
    barra->definir(v.progresso, v.noStop ? kPerda : (v.noAlvo ? kGanho : kOuro));
    l->addWidget(barra);

    auto* limites = new QHBoxLayout();
    auto limite = [this, &v](const char* nome, const QString& rotulo, double preco, QRgb tom) {
        auto* r = tema::rotulo(rotulo + formatarMoeda(v.moeda, preco),
                               estilos::kLimitePosicao.comCor(tom), this);
        r->setObjectName(QString::fromLatin1(nome));
        return r;
    };
    limites->addWidget(limite("stop", QStringLiteral("Stop: "), ativo.stopLoss(), kPerda));
    limites->addStretch();
    limites->addWidget(limite("atual", QStringLiteral("Atual: "), v.atual, kTextoPrincipal));
    limites->addStretch();
    limites->addWidget(limite("alvo", QStringLiteral("Alvo: "), ativo.alvo(), kGanho));
    l->addLayout(limites);

    if (v.noAlvo || v.noStop) {
        auto* acao = v.noAlvo ? new BotaoCheio(QStringLiteral("ENCERRAR NO ALVO E REGISTRAR"),
                                               kGanho, kTextoSobreDestaque, this)
                              : new BotaoCheio(QStringLiteral("ENCERRAR NO STOP E REGISTRAR"),
                                               kPerda, kTextoSobreVermelho, this);
        acao->setObjectName("botaoEncerrarAcao");
        connect(acao, &QPushButton::clicked, this, &CardPosicao::encerramentoSolicitado);
        l->addWidget(acao);
    }

    connect(this, &CaixaArredondada::clicado, this, &CardPosicao::detalheSolicitado);
}

}  // namespace lumetra
