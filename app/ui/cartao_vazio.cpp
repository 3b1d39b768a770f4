/*
 * Stacks an icon, a title and a text in a column on a bordered box; everything is set in the
 * constructor.
 */
#include "ui/cartao_vazio.h"

#include <QLabel>
#include <QVBoxLayout>

#include "ui/cores.h"
#include "ui/tema.h"

namespace lumetra {

CartaoVazio::CartaoVazio(icones::Icone icone, const QString& titulo, const QString& texto,
                         QWidget* parent)
    : CaixaArredondada(parent) {
    setObjectName("cartaoVazio");
    definirFundo(cores::cor(cores::kFundoCard));
    definirBorda(cores::cor(cores::kBordaCard), 1);
    definirRaio(estilos::raio::kCard);
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(24, 28, 24, 28);
    // Automatic spacing is off because the gaps differ: 14 below the icon and 8 below the title,
    // added by hand.
    l->setSpacing(0);
    l->addWidget(icones::rotulo(icone, 48, cores::kCinzaSuave, this), 0, Qt::AlignHCenter);
    l->addSpacing(14);
    auto* t = tema::rotulo(titulo, estilos::kTituloVazio, this);
    t->setObjectName("tituloVazio");
    t->setAlignment(Qt::AlignCenter);
    // Wrapping lets a long title grow downwards instead of forcing the card wider.
    t->setWordWrap(true);
    l->addWidget(t);
    l->addSpacing(8);
    auto* x = tema::rotulo(texto, estilos::kTextoCaixaVazia, this);
    x->setObjectName("textoVazio");
    x->setAlignment(Qt::AlignCenter);
    x->setWordWrap(true);
    l->addWidget(x);
}

}  // namespace lumetra
