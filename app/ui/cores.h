#pragma once

#include <QColor>
#include <QRgb>

// Every colour of the application. Raw palette values first, then the named roles that screens
// use. No other file writes a colour literal.
namespace lumetra::cores {

// Palette (opaque ARGB).
inline constexpr QRgb kFundoJanela = 0xFF07090F;  // window background
inline constexpr QRgb kSuperficie = 0xFF111622;   // surface: panels, cards, tab strip, dialogs
inline constexpr QRgb kOuro = 0xFFF5D061;         // gold (primary accent)
inline constexpr QRgb kOuroEscuro = 0xFFB8860B;   // dark gold, end of the gold gradient
inline constexpr QRgb kVerde = 0xFF00E676;        // green (secondary): eligible, gains
inline constexpr QRgb kVermelho = 0xFFFF5252;     // red: exit, alerts, losses
inline constexpr QRgb kErro = 0xFFCF6679;         // the scheme's error colour
inline constexpr QRgb kBorda = 0xFF242C3D;        // borders, dividers, neutral outlines
inline constexpr QRgb kCinzaSuave = 0xFF94A3B8;   // muted grey: secondary text, hints
inline constexpr QRgb kTextoClaro = 0xFFE2E8F0;   // light text on cards
inline constexpr QRgb kFundoChip = 0xFF192133;    // chips that are not favourites
inline constexpr QRgb kPreto = 0xFF000000;
inline constexpr QRgb kBranco = 0xFFFFFFFF;

// Message bar kinds.
inline constexpr QRgb kMensagemSucesso = 0xFF4CAF50;  // confirmation
inline constexpr QRgb kMensagemAviso = 0xFFFF9800;    // rejected or missing input
inline constexpr QRgb kMensagemFalha = 0xFFFF5252;    // failure
inline constexpr QRgb kMensagemNeutra = 0xFF424242;   // dark grey (informative)

// Candle chart.
inline constexpr QRgb kFundoGrafico = 0xFF0D1117;
inline constexpr QRgb kVelaAlta = 0xFF22C55E;
inline constexpr QRgb kVelaBaixa = 0xFFEF4444;
inline constexpr QRgb kLinhaReferencia = 0xFF38BDF8;  // sky blue
inline constexpr QRgb kBordaGrafico = 0x1FFFFFFF;     // white at 12 %
inline constexpr QRgb kGradeGrafico = 0x1AFFFFFF;     // white at 10 %
inline constexpr QRgb kRotuloGrafico = 0x8AFFFFFF;    // white at 54 %: price labels

// Roles.
inline constexpr QRgb kFundoCard = kSuperficie;
inline constexpr QRgb kBordaCard = kBorda;
inline constexpr QRgb kTextoPrincipal = kBranco;
inline constexpr QRgb kTextoSecundario = kCinzaSuave;
inline constexpr QRgb kTextoSobreDestaque = kPreto;  // on gold and green
inline constexpr QRgb kTextoSobreVermelho = kBranco;
inline constexpr QRgb kApta = kVerde;
inline constexpr QRgb kObservacao = kOuro;
inline constexpr QRgb kGanho = kVerde;
inline constexpr QRgb kPerda = kVermelho;
inline constexpr QRgb kBadgeAlerta = kVermelho;
inline constexpr QRgb kIndicadorAba = kOuro;
inline constexpr QRgb kSemVeredito = kCinzaSuave;

// A palette colour at a given opacity (0..1).
inline QColor comOpacidade(QRgb cor, double opacidade) {
    QColor c = QColor::fromRgba(cor);
    c.setAlphaF(static_cast<float>(opacidade));
    return c;
}

inline QColor cor(QRgb valor) {
    return QColor::fromRgba(valor);
}

// "rgba(r, g, b, a)" for style sheets.
QString css(QRgb cor, double opacidade = 1.0);

}  // namespace lumetra::cores
