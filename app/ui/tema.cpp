/*
 * Sets the look of the whole application and styles single widgets on request. The fonts are
 * registered first, because the default font set afterwards names one of them by family. Widget
 * helpers copy the widget's palette, change one role and set the copy back, so the other roles
 * keep their colours.
 */
#include "ui/tema.h"

#include <QApplication>
#include <QLabel>
#include <QPalette>
#include <QToolTip>

#include "platform/rastro_inicio.h"
#include "ui/cores.h"
#include "ui/estilo_aplicativo.h"
#include "ui/registro_fontes.h"

namespace lumetra::tema {

namespace {

QPalette paletaEscura() {
    using namespace cores;
    QPalette p;
    p.setColor(QPalette::Window, cor(kFundoJanela));
    p.setColor(QPalette::WindowText, cor(kTextoClaro));
    p.setColor(QPalette::Base, cor(kFundoJanela));
    p.setColor(QPalette::AlternateBase, cor(kSuperficie));
    p.setColor(QPalette::Text, cor(kBranco));
    p.setColor(QPalette::PlaceholderText, cor(kCinzaSuave));
    p.setColor(QPalette::Button, cor(kSuperficie));
    p.setColor(QPalette::ButtonText, cor(kTextoClaro));
    p.setColor(QPalette::Highlight, cor(kOuro));
    p.setColor(QPalette::HighlightedText, cor(kPreto));
    p.setColor(QPalette::ToolTipBase, cor(kSuperficie));
    p.setColor(QPalette::ToolTipText, cor(kTextoClaro));
    p.setColor(QPalette::Link, cor(kOuro));
    // The calls above set a role for every colour group, disabled included, so the disabled
    // colours must come after them or they would be overwritten.
    p.setColor(QPalette::Disabled, QPalette::Text, cor(kCinzaSuave));
    p.setColor(QPalette::Disabled, QPalette::ButtonText, cor(kCinzaSuave));
    p.setColor(QPalette::Disabled, QPalette::WindowText, cor(kCinzaSuave));
    return p;
}

}  // namespace

void aplicar(QApplication& app) {
    fontes::registrar();
    rastro::marcar("fonts ready");
    app.setPalette(paletaEscura());
    // Tooltips use a palette of their own, so it is set apart from the application's.
    QToolTip::setPalette(paletaEscura());
    app.setFont(fonte(14));
    // A repeated call finds the style in place and keeps it; setting a new one would delete the
    // old and polish every widget again. The application owns the style it is given.
    if (!dynamic_cast<EstiloAplicativo*>(app.style())) app.setStyle(new EstiloAplicativo);
    rastro::marcar("palette, font, style set");
}

QFont fonte(int tamanhoPx, int peso, double espacamento) {
    QFont f(QStringLiteral("Roboto"));
    f.setPixelSize(tamanhoPx);
    // The number is used directly as Qt's weight, where 400 is normal and 700 bold.
    f.setWeight(static_cast<QFont::Weight>(peso));
    if (espacamento != 0.0) f.setLetterSpacing(QFont::AbsoluteSpacing, espacamento);
    f.setStyleStrategy(QFont::PreferAntialias);
    return f;
}

void pintarFundoDeTela(QWidget* tela) {
    // Without this a plain child widget does not paint its background, and the colour set below
    // would not show.
    tela->setAutoFillBackground(true);
    QPalette p = tela->palette();
    p.setColor(QPalette::Window, cores::cor(cores::kFundoJanela));
    tela->setPalette(p);
}

// Can be applied again to the same label, as SeletorSegmentado does when the choice changes: font
// and text colour are simply replaced.
void estilizarRotulo(QLabel* rotulo, const estilos::Texto& estilo) {
    rotulo->setFont(fonte(estilo.tamanhoPx, estilo.peso, estilo.espacamento));
    QPalette p = rotulo->palette();
    // fromRgba keeps the alpha of the colour, which QColor's constructor from a QRgb would ignore.
    p.setColor(QPalette::WindowText, QColor::fromRgba(estilo.cor));
    rotulo->setPalette(p);
    rotulo->setAttribute(Qt::WA_TranslucentBackground);
}

QLabel* rotulo(const QString& texto, const estilos::Texto& estilo, QWidget* parent) {
    auto* l = new QLabel(texto, parent);
    estilizarRotulo(l, estilo);
    return l;
}

}  // namespace lumetra::tema
