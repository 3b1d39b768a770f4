/*
 * Shows what a quantity of shares would have paid, worked out again at each change. Two inputs
 * meet in redesenhar(): the quantity, which follows the typing, and the currency and sum per
 * share, which the owner replaces through definirSoma(). Both paths store their values first and
 * then rewrite the two labels.
 */
#include "shell/detalhe/calculadora_dividendos_box.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include "analysis/calculadora_dividendos.h"
#include "platform/formatacao.h"
#include "ui/campo_texto.h"
#include "ui/cores.h"
#include "ui/icones.h"
#include "ui/tema.h"

namespace lumetra {

CalculadoraDividendosBox::CalculadoraDividendosBox(const QString& moeda, double somaPorAcao12m,
                                                   QWidget* parent)
    : CaixaArredondada(parent),
      _moeda(moeda),
      _somaPorAcao12m(somaPorAcao12m),
      _qtd(kQuantidadeInicialDividendos) {
    setObjectName("calculadoraDividendos");
    definirFundo(cores::cor(cores::kFundoJanela));
    definirBorda(cores::cor(cores::kBorda), 1);
    definirRaio(estilos::raio::kCaixa);
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(14, 14, 14, 14);
    l->setSpacing(8);

    auto* titulo = new QHBoxLayout();
    titulo->setSpacing(6);
    titulo->addWidget(icones::rotulo(icones::Icone::Calculadora, 18, cores::kOuro, this));
    titulo->addWidget(tema::rotulo(QStringLiteral("SIMULADOR DE DIVIDENDOS (ÚLTIMOS 12M)"),
                                   estilos::kTituloCalculadora, this));
    titulo->addStretch();
    l->addLayout(titulo);
    l->addSpacing(4);

    l->addWidget(tema::rotulo(QStringLiteral("Quantidade de ações"), estilos::kLegenda, this));
    auto* campo = new CampoTexto(this);
    campo->setObjectName("campoQuantidade");
    campo->setFixedHeight(44);
    _campo = campo->linha();
    _campo->setObjectName("quantidadeController");
    _campo->setFont(tema::fonte(estilos::kCampoNumero.tamanhoPx, estilos::kCampoNumero.peso));
    // Set before textChanged is connected: the handler calls redesenhar(), which uses labels that
    // do not exist yet at this point. _qtd already holds the same constant, so field and value
    // agree.
    _campo->setText(formatarNumero(kQuantidadeInicialDividendos, 0));
    _campo->setToolTip(QStringLiteral("Quantidade de ações para simular (aceita vírgula)"));
    // A numeric keypad with decimals: digits, a comma or point and a sign.
    _campo->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[-+0-9.,]*")), _campo));
    connect(_campo, &QLineEdit::textChanged, this, [this](const QString& texto) {
        _qtd = quantidadeDigitada(texto);
        redesenhar();
    });
    l->addWidget(campo);
    l->addSpacing(4);

    auto* linhaTotal = new QHBoxLayout();
    linhaTotal->addWidget(
        tema::rotulo(QStringLiteral("Total nos últimos 12 meses:"), estilos::kTextoVeredito, this));
    linhaTotal->addStretch();
    _total = tema::rotulo(QString(), estilos::kTotalDividendos, this);
    _total->setObjectName("totalDividendos");
    linhaTotal->addWidget(_total);
    l->addLayout(linhaTotal);

    _porAcao = tema::rotulo(QString(), estilos::kDica, this);
    _porAcao->setObjectName("acumuladoPorAcao");
    l->addWidget(_porAcao);
    // The labels were created empty and no signal has filled them, so the first result is written
    // here.
    redesenhar();
}

// Leaves _qtd and the field alone: with 250 typed, the new sum is at once shown for 250 shares.
void CalculadoraDividendosBox::definirSoma(const QString& moeda, double somaPorAcao12m) {
    _moeda = moeda;
    _somaPorAcao12m = somaPorAcao12m;
    redesenhar();
}

void CalculadoraDividendosBox::redesenhar() {
    _total->setText(textoTotalDividendos(_moeda, _qtd, _somaPorAcao12m));
    _porAcao->setText(textoAcumuladoPorAcao(_moeda, _somaPorAcao12m));
}

}  // namespace lumetra
