/*
 * Shows a dividend summary as labelled lines with the simulator below them. The constructor leaves
 * the values empty and mostrar() fills them; until its first call calculadora() returns null,
 * because the simulator needs a currency and a sum to be built.
 */
#include "shell/detalhe/card_dividendos.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "analysis/resumo_dividendos.h"
#include "shell/detalhe/calculadora_dividendos_box.h"
#include "ui/cores.h"
#include "ui/tema.h"

namespace lumetra {

CardDividendos::CardDividendos(QWidget* parent) : CardDetalhe(parent) {
    setObjectName("cardDividendos");
    coluna()->setSpacing(10);
    coluna()->addWidget(tema::rotulo(QStringLiteral("DIVIDENDOS E PROVENTOS"),
                                     estilos::kTituloSecao.comCor(cores::kOuro), this));
    _paga = linhaRotuloValor(coluna(), QStringLiteral("Paga dividendos:"), "pagaDividendos", this);

    _detalhes = new QWidget(this);
    auto* l = new QVBoxLayout(_detalhes);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(10);
    _periodicidade =
        linhaRotuloValor(l, QStringLiteral("Periodicidade:"), "periodicidade", _detalhes);
    _ultimo =
        linhaRotuloValor(l, QStringLiteral("Último dividendo:"), "ultimoDividendo", _detalhes);
    // mostrar() changes only the text of this label, so the colour set here stays.
    tema::estilizarRotulo(_ultimo, estilos::kValorLinha.comCor(cores::kOuro));
    coluna()->addWidget(_detalhes);
}

void CardDividendos::mostrar(const ResumoDividendos& r, const QString& moeda) {
    _paga->setText(r.pagaDividendos ? QStringLiteral("Sim") : QStringLiteral("Não"));
    tema::estilizarRotulo(
        _paga, estilos::kValorLinha.comCor(r.pagaDividendos ? cores::kVerde : cores::kTextoClaro));
    // Frequency, latest payment and simulator share this container and vanish together for a share
    // that does not pay; they are still filled below.
    _detalhes->setVisible(r.pagaDividendos);
    _periodicidade->setText(r.periodicidade);
    _ultimo->setText(r.ultimoDividendo + QStringLiteral(" (") + r.dataUltimoDividendo +
                     QLatin1Char(')'));
    // Built once and then updated: another instance would start from the initial quantity and
    // stand in the layout beside the first.
    if (!_calculadora) {
        _calculadora = new CalculadoraDividendosBox(moeda, r.somaUltimos12m, _detalhes);
        _detalhes->layout()->addWidget(_calculadora);
    } else {
        _calculadora->definirSoma(moeda, r.somaUltimos12m);
    }
}

}  // namespace lumetra
