#pragma once

#include <QRgb>

#include "ui/cores.h"

// The text roles and corner radii of the screens, by name. Screens and shared widgets take their
// looks from here; colours come from `cores.h`, the one palette.
namespace lumetra::estilos {

// A text role: pixel size, CSS-like weight (400..900), colour and letter spacing in pixels.
struct Texto {
    int tamanhoPx = 14;
    int peso = 400;
    QRgb cor = cores::kTextoPrincipal;
    double espacamento = 0.0;

    // The same role in another colour (tones that depend on the state shown).
    constexpr Texto comCor(QRgb outra) const {
        Texto t = *this;
        t.cor = outra;
        return t;
    }
};

// Header bars and dialogs.
inline constexpr Texto kTituloAplicativo{.tamanhoPx = 18, .peso = 700, .espacamento = 0.5};
inline constexpr Texto kTituloPagina{.tamanhoPx = 18, .peso = 700, .espacamento = 1.0};
inline constexpr Texto kTituloDialogo{.tamanhoPx = 18, .peso = 700};
inline constexpr Texto kCorpoDialogo{.tamanhoPx = 14, .cor = cores::kCinzaSuave};
inline constexpr Texto kTituloFolha{.tamanhoPx = 15, .peso = 800, .cor = cores::kOuro};

// Lists and sections.
inline constexpr Texto kTituloSecao{.tamanhoPx = 13, .peso = 800, .espacamento = 0.7};
inline constexpr Texto kTextoCaixaVazia{.tamanhoPx = 13, .cor = cores::kCinzaSuave};
inline constexpr Texto kMensagemPagina{.tamanhoPx = 14, .cor = cores::kCinzaSuave};
inline constexpr Texto kLegenda{.tamanhoPx = 12, .cor = cores::kCinzaSuave};
inline constexpr Texto kDica{.tamanhoPx = 11, .cor = cores::kCinzaSuave};
inline constexpr Texto kHoraAtualizacao{.tamanhoPx = 11, .peso = 600, .cor = cores::kOuro};
inline constexpr Texto kAvisoVarredura{.tamanhoPx = 12, .peso = 600, .cor = cores::kMensagemAviso};

// Cards and list rows.
inline constexpr Texto kTickerCard{.tamanhoPx = 16, .peso = 800, .espacamento = 0.4};
inline constexpr Texto kDetalheCard{.tamanhoPx = 12, .cor = cores::kCinzaSuave};
inline constexpr Texto kLinkCard{.tamanhoPx = 11, .cor = cores::kTextoClaro};
inline constexpr Texto kSeloCard{.tamanhoPx = 10, .peso = 800, .espacamento = 0.6};
inline constexpr Texto kPrecoCompraCard{.tamanhoPx = 13, .peso = 800, .cor = cores::kVerde};
inline constexpr Texto kSimboloLinha{.tamanhoPx = 15, .peso = 800};
inline constexpr Texto kNomeLinha{.tamanhoPx = 12, .cor = cores::kCinzaSuave};
inline constexpr Texto kStatusAlerta{.tamanhoPx = 12, .peso = 800, .espacamento = 0.4};

// Form dialogs: field labels, typed values, the collapsible sections and their results.
inline constexpr Texto kRotuloCampo{.tamanhoPx = 12, .peso = 500, .cor = cores::kCinzaSuave};
inline constexpr Texto kCampoCodigo{.tamanhoPx = 16, .peso = 700, .espacamento = 0.4};
inline constexpr Texto kCampoValor{.tamanhoPx = 15, .peso = 500};
inline constexpr Texto kBarraSecao{.tamanhoPx = 14, .peso = 700, .cor = cores::kOuro};
inline constexpr Texto kBotaoContorno{.tamanhoPx = 14, .peso = 700, .cor = cores::kOuro};
inline constexpr Texto kResultadoCalculo{.tamanhoPx = 12, .peso = 600, .cor = cores::kVerde};

// Detail screen of one share.
inline constexpr Texto kRotuloCard{
    .tamanhoPx = 11, .peso = 800, .cor = cores::kCinzaSuave, .espacamento = 1.0};
inline constexpr Texto kPrecoCabecalho{.tamanhoPx = 26, .peso = 800};
inline constexpr Texto kNomeEmpresa{.tamanhoPx = 18, .peso = 800};
inline constexpr Texto kSetor{.tamanhoPx = 13, .cor = cores::kCinzaSuave};
inline constexpr Texto kValorTendencia{.tamanhoPx = 15, .peso = 800};
inline constexpr Texto kTituloVeredito{.tamanhoPx = 15, .peso = 900, .espacamento = 0.5};
inline constexpr Texto kTextoVeredito{.tamanhoPx = 13, .cor = cores::kTextoClaro};
inline constexpr Texto kPrecoReferencia{.tamanhoPx = 22, .peso = 900, .cor = cores::kVerde};
inline constexpr Texto kTituloDestaque{
    .tamanhoPx = 15, .peso = 900, .cor = cores::kOuro, .espacamento = 0.5};
inline constexpr Texto kTextoDestaque{.tamanhoPx = 13};
inline constexpr Texto kRotuloIndicador{.tamanhoPx = 12, .cor = cores::kCinzaSuave};
inline constexpr Texto kValorIndicador{.tamanhoPx = 16, .peso = 800};
inline constexpr Texto kConclusao{.tamanhoPx = 14, .peso = 800};
inline constexpr Texto kRotuloLinha{.tamanhoPx = 13, .cor = cores::kCinzaSuave};
inline constexpr Texto kValorLinha{.tamanhoPx = 13, .peso = 700};
inline constexpr Texto kTituloCalculadora{
    .tamanhoPx = 12, .peso = 800, .cor = cores::kOuro, .espacamento = 0.5};
inline constexpr Texto kCampoNumero{.tamanhoPx = 15, .peso = 700};
inline constexpr Texto kTotalDividendos{.tamanhoPx = 16, .peso = 800, .cor = cores::kVerde};

// Portfolio tab: switch, summaries, position and trade cards, close dialog.
inline constexpr Texto kSegmento{.tamanhoPx = 13, .peso = 800};
inline constexpr Texto kTituloVazio{.tamanhoPx = 16, .peso = 800};
inline constexpr Texto kTituloResumo{
    .tamanhoPx = 12, .peso = 800, .cor = cores::kOuro, .espacamento = 1.0};
inline constexpr Texto kRotuloResumo{.tamanhoPx = 11, .cor = cores::kCinzaSuave};
inline constexpr Texto kValorResumo{.tamanhoPx = 16, .peso = 800};
inline constexpr Texto kLinkDourado{.tamanhoPx = 12, .peso = 700, .cor = cores::kOuro};
inline constexpr Texto kResultadoPosicao{.tamanhoPx = 13, .peso = 800};
inline constexpr Texto kLimitePosicao{.tamanhoPx = 12, .peso = 600};
inline constexpr Texto kRotuloCaixaOperacao{
    .tamanhoPx = 10, .peso = 800, .cor = cores::kCinzaSuave, .espacamento = 0.6};
inline constexpr Texto kValorCaixaOperacao{.tamanhoPx = 16, .peso = 800};
inline constexpr Texto kBotaoAcaoCheia{.tamanhoPx = 13, .peso = 800, .espacamento = 0.5};
inline constexpr Texto kChipOpcao{.tamanhoPx = 13, .peso = 700, .cor = cores::kTextoClaro};

// Shared widgets.
inline constexpr Texto kMensagemBarra{.tamanhoPx = 14, .peso = 500};
inline constexpr Texto kChip{.tamanhoPx = 11, .peso = 700, .cor = cores::kTextoClaro};
inline constexpr Texto kAba{.tamanhoPx = 12, .peso = 800, .cor = cores::kCinzaSuave};
inline constexpr Texto kBadge{.tamanhoPx = 10, .peso = 900, .cor = cores::kPreto};

// Hourly candle chart.
inline constexpr Texto kTituloGrafico{.tamanhoPx = 12, .peso = 600, .cor = cores::kTextoClaro};
inline constexpr Texto kMensagemGrafico{.tamanhoPx = 12, .cor = cores::kCinzaSuave};
inline constexpr Texto kRotuloPrecoGrafico{.tamanhoPx = 10, .cor = cores::kRotuloGrafico};
inline constexpr Texto kEtiquetaReferencia{.tamanhoPx = 10, .peso = 700, .cor = cores::kPreto};

// Corner radii.
namespace raio {
inline constexpr double kPainelModal = 18;     // dialog and bottom sheet panels
inline constexpr double kCard = 14;            // share cards, detail cards
inline constexpr double kCaixa = 12;           // empty-list boxes, text fields
inline constexpr double kPilula = 20;          // chips, the pull-to-refresh bubble
inline constexpr double kBadge = 10;           // tab badges
inline constexpr double kLinhaLista = 8;       // picker rows
inline constexpr double kTag = 8;              // market tags, price tags
inline constexpr double kSelo = 6;             // card state labels
inline constexpr double kAlca = 4;             // sheet handle, card accent bar
inline constexpr double kEtiquetaGrafico = 4;  // the chart's reference price tag
}  // namespace raio

}  // namespace lumetra::estilos
