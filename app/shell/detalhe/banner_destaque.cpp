/*
 * Lays out a star beside a title and a text that start empty; mostrar() then fills or hides the
 * same widget for each analysis, as destaqueDaAnalise() decides.
 */
#include "shell/detalhe/banner_destaque.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "analysis/textos_analise.h"
#include "ui/cores.h"
#include "ui/icones.h"
#include "ui/tema.h"

namespace lumetra {

BannerDestaque::BannerDestaque(QWidget* parent) : CaixaArredondada(parent) {
    setObjectName("bannerDestaque");
    definirGradiente(cores::comOpacidade(cores::kOuro, 0.20),
                     cores::comOpacidade(cores::kOuroEscuro, 0.06));
    definirBorda(cores::cor(cores::kOuro), 1.5);
    definirRaio(estilos::raio::kCard);
    auto* l = new QHBoxLayout(this);
    l->setContentsMargins(18, 16, 18, 16);
    l->setSpacing(14);
    l->addWidget(icones::rotulo(icones::Icone::Estrela, 44, cores::kOuro, this), 0,
                 Qt::AlignVCenter);
    auto* textos = new QVBoxLayout();
    textos->setSpacing(6);
    _titulo = tema::rotulo(QString(), estilos::kTituloDestaque, this);
    _titulo->setObjectName("tituloDestaque");
    _titulo->setWordWrap(true);
    textos->addWidget(_titulo);
    _texto = tema::rotulo(QString(), estilos::kTextoDestaque, this);
    _texto->setObjectName("textoDestaque");
    _texto->setWordWrap(true);
    textos->addWidget(_texto);
    // The stretch gives the wrapping texts the width left beside the star.
    l->addLayout(textos, 1);
}

// Without a highlight the labels are emptied as well as hidden, so no text of the previous
// analysis stays behind. The constructor does not hide the banner: the first call here settles its
// visibility.
void BannerDestaque::mostrar(const ResultadoAnalise& analise) {
    const std::optional<Destaque> d = destaqueDaAnalise(analise);
    setVisible(d.has_value());
    _titulo->setText(d ? d->titulo : QString());
    _texto->setText(d ? d->texto : QString());
}

}  // namespace lumetra
