/*
 * Builds two kinds of pill from a clickable rounded box with a label inside. A Chip takes its look
 * once, from the favourite flag given at construction, whereas a ChipOpcao is restyled at each
 * call of `definirEscolhido`. Clicks come from the base class's signal, and neither kind changes
 * its own state on a click.
 */
#include "ui/chip.h"

#include <QHBoxLayout>
#include <QLabel>

#include "ui/cores.h"
#include "ui/icones.h"
#include "ui/tema.h"

namespace lumetra {

Chip::Chip(const QString& texto, bool favorito, QWidget* parent)
    : CaixaArredondada(parent), _favorito(favorito) {
    setObjectName("chip");
    auto* l = new QHBoxLayout(this);
    l->setContentsMargins(12, 5, 12, 5);
    l->setSpacing(4);
    if (favorito) {
        auto* estrela = icones::rotulo(icones::Icone::Estrela, 13, cores::kOuro, this);
        estrela->setObjectName("estrela");
        l->addWidget(estrela);
    }
    _rotulo =
        tema::rotulo(texto, favorito ? estilos::kChip.comCor(cores::kOuro) : estilos::kChip, this);
    _rotulo->setObjectName("texto");
    l->addWidget(_rotulo);
    definirRaio(estilos::raio::kPilula);
    if (favorito) {
        definirFundo(cores::comOpacidade(cores::kOuro, 0.14));
        definirBorda(cores::comOpacidade(cores::kOuro, 0.60), 1);
    } else {
        definirFundo(cores::cor(cores::kFundoChip));
        definirBorda(cores::cor(cores::kBorda), 1);
    }
    definirClicavel(true);
    // Fixed in both directions, so a layout leaves the chip at the size of its content instead of
    // stretching it.
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QString Chip::texto() const {
    return _rotulo->text();
}

ChipOpcao::ChipOpcao(const QString& texto, QWidget* parent) : CaixaArredondada(parent) {
    setObjectName("chipOpcao");
    auto* l = new QHBoxLayout(this);
    l->setContentsMargins(14, 8, 14, 8);
    _rotulo = new QLabel(texto, this);
    _rotulo->setObjectName("texto");
    l->addWidget(_rotulo);
    definirRaio(estilos::raio::kPilula);
    definirClicavel(true);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // The label has no style until this call, which needs `_rotulo` to exist already.
    definirEscolhido(false);
}

QString ChipOpcao::texto() const {
    return _rotulo->text();
}

// Sets the look only and emits nothing, so an owner may call it from its `clicado` handler without
// a loop.
void ChipOpcao::definirEscolhido(bool escolhido) {
    _escolhido = escolhido;
    if (escolhido) {
        definirFundo(cores::cor(cores::kOuro));
        definirBorda(cores::cor(cores::kOuro), 1);
        tema::estilizarRotulo(_rotulo, estilos::kChipOpcao.comCor(cores::kTextoSobreDestaque));
    } else {
        definirFundo(cores::cor(cores::kFundoChip));
        definirBorda(cores::cor(cores::kBorda), 1);
        tema::estilizarRotulo(_rotulo, estilos::kChipOpcao);
    }
}

}  // namespace lumetra
