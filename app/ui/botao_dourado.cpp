/*
 * Builds push buttons that differ in font, icon and style sheet. No paint or mouse event is
 * overridden: QPushButton draws them, and the rules of the sheet supply the hover, focus, pressed
 * and disabled looks. The two solid kinds share `estiloCheio`, while the outlined, text and link
 * kinds each write a transparent sheet of their own. Colours are written into the sheet once, in
 * the constructor.
 */
#include "ui/botao_dourado.h"

#include "ui/cores.h"
#include "ui/tema.h"

namespace lumetra {

namespace {

// A filled button: `fundo` behind `texto`; the border is always there (in the fill colour) so
// that the focus ring does not change the size.
QString estiloCheio(QRgb fundo, QRgb texto, QRgb foco, double raio) {
    using cores::css;
    // The chained `arg` calls fill the lowest numbers still free, so their order must follow the
    // numbering: two colours for %1 and %2, the radius for %3, then three colours for %4 to %6.
    // Hover and focus weigh the same, so the later rule wins where both set a property: a button
    // hovered and focused has the hover background and the focus border.
    return QStringLiteral(
               "QPushButton { background: %1; color: %2; border: 2px solid %1;"
               " border-radius: %3px; padding: 6px 20px; }"
               "QPushButton:hover { background: %4; border-color: %4; }"
               "QPushButton:focus { border-color: %5; }"
               "QPushButton:disabled { background: %6; border-color: %6; }")
        .arg(css(fundo), css(texto))
        .arg(raio)
        .arg(css(fundo, 0.88), css(foco), css(fundo, 0.4));
}

}  // namespace

BotaoDourado::BotaoDourado(const QString& texto, int peso, double raio, QWidget* parent)
    : QPushButton(texto, parent) {
    setFont(tema::fonte(14, peso));
    setCursor(Qt::PointingHandCursor);
    setMinimumHeight(40);
    setStyleSheet(estiloCheio(cores::kOuro, cores::kPreto, cores::kOuroEscuro, raio));
}

void BotaoDourado::definirIcone(icones::Icone icone) {
    // The icon is requested at 18 and shown at 18; change both numbers together, or Qt has to fit
    // one size into the other.
    setIcon(icones::icone(icone, 18, cores::kPreto));
    setIconSize(QSize(18, 18));
}

BotaoContornoDourado::BotaoContornoDourado(const QString& texto, QWidget* parent)
    : QPushButton(texto, parent) {
    using cores::css;
    const estilos::Texto& estilo = estilos::kBotaoContorno;
    setFont(tema::fonte(estilo.tamanhoPx, estilo.peso, estilo.espacamento));
    setCursor(Qt::PointingHandCursor);
    setMinimumHeight(40);
    // A button held down is normally hovered too, so the pressed rule has to come after the hover
    // rule for its stronger tint (0.16 against 0.08) to show.
    setStyleSheet(
        QStringLiteral("QPushButton { background: transparent; color: %1; border: 1.5px solid %2;"
                       " border-radius: %3px; padding: 6px 20px; }"
                       "QPushButton:hover { background: %4; }"
                       "QPushButton:focus { border: 2px solid %1; }"
                       "QPushButton:pressed { background: %5; }")
            .arg(css(estilo.cor), css(cores::kOuro, 0.7))
            .arg(estilos::raio::kCaixa)
            .arg(css(cores::kOuro, 0.08), css(cores::kOuro, 0.16)));
}

void BotaoContornoDourado::definirIcone(icones::Icone icone) {
    setIcon(icones::icone(icone, 20, cores::kOuro));
    setIconSize(QSize(20, 20));
}

BotaoTexto::BotaoTexto(const QString& texto, QWidget* parent) : QPushButton(texto, parent) {
    using cores::css;
    setFont(tema::fonte(14, 500));
    setCursor(Qt::PointingHandCursor);
    setMinimumHeight(40);
    // With no border to carry a ring, keyboard focus is shown by the same background tint as
    // hover.
    setStyleSheet(QStringLiteral("QPushButton { background: transparent; color: %1; border: none;"
                                 " border-radius: 10px; padding: 8px 14px; }"
                                 "QPushButton:hover, QPushButton:focus { background: %2; }")
                      .arg(css(cores::kCinzaSuave), css(cores::kBranco, 0.06)));
}

BotaoCheio::BotaoCheio(const QString& texto, QRgb fundo, QRgb corTexto, QWidget* parent)
    : QPushButton(texto, parent) {
    const estilos::Texto& estilo = estilos::kBotaoAcaoCheia;
    setFont(tema::fonte(estilo.tamanhoPx, estilo.peso, estilo.espacamento));
    setCursor(Qt::PointingHandCursor);
    setMinimumHeight(40);
    setStyleSheet(estiloCheio(fundo, corTexto, cores::kBranco, estilos::raio::kCaixa));
}

BotaoLink::BotaoLink(const QString& texto, icones::Icone icone, QWidget* parent)
    : QPushButton(texto, parent) {
    using cores::css;
    const estilos::Texto& estilo = estilos::kLinkDourado;
    setFont(tema::fonte(estilo.tamanhoPx, estilo.peso, estilo.espacamento));
    setCursor(Qt::PointingHandCursor);
    setIcon(icones::icone(icone, 15, estilo.cor));
    setIconSize(QSize(15, 15));
    setStyleSheet(QStringLiteral("QPushButton { background: transparent; color: %1; border: none;"
                                 " border-radius: 6px; padding: 3px 6px; }"
                                 "QPushButton:hover, QPushButton:focus { background: %2; }")
                      .arg(css(estilo.cor), css(cores::kOuro, 0.10)));
}

}  // namespace lumetra
