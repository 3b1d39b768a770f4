/*
 * Builds the pieces of a centred message view: the stretch above and the one the caller adds below
 * share the spare height equally, which centres what lies between.
 */
#include "ui/vista_central.h"

#include <QLabel>
#include <QVBoxLayout>

#include "ui/tema.h"

namespace lumetra {

QVBoxLayout* colunaCentral(QWidget* vista) {
    auto* l = new QVBoxLayout(vista);
    l->setContentsMargins(24, 24, 24, 24);
    l->setSpacing(0);
    l->addStretch();
    return l;
}

QLabel* textoCentral(const QString& texto, QRgb cor, QWidget* parent) {
    auto* r = tema::rotulo(texto, estilos::kMensagemPagina.comCor(cor), parent);
    r->setAlignment(Qt::AlignCenter);
    r->setWordWrap(true);
    return r;
}

}  // namespace lumetra
