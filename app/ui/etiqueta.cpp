/*
 * Shows a centred text in a rounded box that keeps to its size hint. The constructor builds the
 * label and its layout, then applies the look through definirEstilo, which can also restyle the
 * box later.
 */
#include "ui/etiqueta.h"

#include <QHBoxLayout>
#include <QLabel>

#include "ui/tema.h"

namespace lumetra {

Etiqueta::Etiqueta(const QString& texto, const Estilo& estilo, QWidget* parent)
    : CaixaArredondada(parent), _rotulo(new QLabel(texto, this)) {
    _rotulo->setObjectName("texto");
    _rotulo->setAlignment(Qt::AlignCenter);
    auto* l = new QHBoxLayout(this);
    l->addWidget(_rotulo);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // Comes last: definirEstilo uses both the label and the layout.
    definirEstilo(estilo);
}

void Etiqueta::definirEstilo(const Estilo& estilo) {
    tema::estilizarRotulo(_rotulo, estilo.texto);
    definirFundo(estilo.fundo);
    definirRaio(estilo.raio);
    layout()->setContentsMargins(estilo.margemH, estilo.margemV, estilo.margemH, estilo.margemV);
}

void Etiqueta::definirTexto(const QString& texto) {
    _rotulo->setText(texto);
}

QString Etiqueta::texto() const {
    return _rotulo->text();
}

}  // namespace lumetra
