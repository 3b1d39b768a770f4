#pragma once

#include <QtGlobal>

class QColor;
class QString;

// Every colour of the application. Raw palette values first, then the named roles that screens
// use. No other file writes a colour literal. The values are plain ARGB numbers (the same as a
// QRgb), so programs without the GUI module can name them too; widgets turn them into QColor
// with the helpers at the end.
namespace lumetra::cores {

// 0xAARRGGBB.
using Argb = quint32;

// Palette (opaque ARGB).
inline constexpr Argb kFundoJanela = 0xFF07090F;  // window background
inline constexpr Argb kSuperficie = 0xFF111622;   // surface: panels, cards, tab strip, dialogs
inline constexpr Argb kOuro = 0xFFF5D061;         // gold (primary accent)
inline constexpr Argb kOuroEscuro = 0xFFB8860B;   // dark gold, end of the gold gradient
inline constexpr Argb kVerde = 0xFF00E676;        // green (secondary): eligible, gains
inline constexpr Argb kVermelho = 0xFFFF5252;     // red: exit, alerts, losses
inline constexpr Argb kErro = 0xFFCF6679;         // the scheme's error colour
inline constexpr Argb kBorda = 0xFF242C3D;        // borders, dividers, neutral outlines
inline constexpr Argb kCinzaSuave = 0xFF94A3B8;   // muted grey: secondary text, hints
inline constexpr Argb kTextoClaro = 0xFFE2E8F0;   // light text on cards
inline constexpr Argb kFundoChip = 0xFF192133;    // chips that are not favourites
inline constexpr Argb kPreto = 0xFF000000;
inline constexpr Argb kBranco = 0xFFFFFFFF;

// Message bar kinds.
inline constexpr Argb kMensagemSucesso = 0xFF4CAF50;  // confirmation
inline constexpr Argb kMensagemAviso = 0xFFFF9800;    // rejected or missing input
inline constexpr Argb kMensagemFalha = 0xFFFF5252;    // failure
inline constexpr Argb kMensagemNeutra = 0xFF424242;   // dark grey (informative)

// Candle chart.
inline constexpr Argb kFundoGrafico = 0xFF0D1117;
inline constexpr Argb kVelaAlta = 0xFF22C55E;
inline constexpr Argb kVelaBaixa = 0xFFEF4444;
inline constexpr Argb kLinhaReferencia = 0xFF38BDF8;  // sky blue
inline constexpr Argb kBordaGrafico = 0x1FFFFFFF;     // white at 12 %
inline constexpr Argb kGradeGrafico = 0x1AFFFFFF;     // white at 10 %
inline constexpr Argb kRotuloGrafico = 0x8AFFFFFF;    // white at 54 %: price labels

// Roles.
inline constexpr Argb kFundoCard = kSuperficie;
inline constexpr Argb kBordaCard = kBorda;
inline constexpr Argb kTextoPrincipal = kBranco;
inline constexpr Argb kTextoSecundario = kCinzaSuave;
inline constexpr Argb kTextoSobreDestaque = kPreto;  // on gold and green
inline constexpr Argb kTextoSobreVermelho = kBranco;
inline constexpr Argb kApta = kVerde;
inline constexpr Argb kObservacao = kOuro;
inline constexpr Argb kGanho = kVerde;
inline constexpr Argb kPerda = kVermelho;
inline constexpr Argb kBadgeAlerta = kVermelho;
inline constexpr Argb kIndicadorAba = kOuro;
inline constexpr Argb kSemVeredito = kCinzaSuave;

// A palette colour at a given opacity (0..1).
QColor comOpacidade(Argb cor, double opacidade);

QColor cor(Argb valor);

// "rgba(r, g, b, a)" for style sheets.
QString css(Argb cor, double opacidade = 1.0);

}  // namespace lumetra::cores
