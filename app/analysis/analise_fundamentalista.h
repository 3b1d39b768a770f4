#pragma once

// The fundamental half of an analysis: company identity, then the B3 branch (price-to-book
// verdict, with market capitalisation, P/E and dividend yield shown) or the US branch (ROE, PEG
// and three years of free cash flow). Pure: the figures come from the quote service's answers
// through sources/fonte_fundamentos.h.

#include <QString>
#include <optional>
#include <vector>

#include "analysis/textos.h"

namespace lumetra {

// How the fundamental verdict reads, which the screen shows in its colour: no data, a discount
// or all filters met, a fair price or neutral filters, a warning (cash flow or ROE), a premium
// or a risk.
enum class Veredicto { Inconclusivo, Favoravel, Neutro, Cautela, Desfavoravel };

// Outputs of the fundamental step, with their start values (the name starts as the symbol).
struct DadosFundamentalistas {
    QString nomeEmpresa;
    QString setor = kSetorIndisponivel;
    QString valorMercado = kNaoDisponivel;   // B3
    QString pl = kNaoDisponivel;             // B3
    QString pvp = kNaoDisponivel;            // B3
    QString dividendYield = kNaoDisponivel;  // B3
    QString peg = kNaoDisponivel;            // US
    QString roe = kNaoDisponivel;            // US
    QString fcfCrescente = kNaoDisponivel;   // US
    QString conclusaoFundamentalista = kSemConclusao;
    Veredicto veredicto = Veredicto::Inconclusivo;
    bool fundamentoFavoravel = false;

    static DadosFundamentalistas inicial(const QString& simbolo);
};

// Market capitalisation text: " Tri", " Bi" or " Mi" by the raw value; "N/D" below a million.
QString textoValorMercado(double valor);

// The verdict from the P/VP text as written (so judged on its two-decimal rounding).
void aplicarVeredictoPvp(DadosFundamentalistas& dados);

// The US verdict table, first rule that holds.
void aplicarVeredictoEua(DadosFundamentalistas& dados, double peg, double roe, bool crescente);

// What the identity search gave: the company's name (long name, else short name) and its sector
// (sector, else industry); each unknown when the answer had none.
struct IdentidadeEmpresa {
    std::optional<QString> nome;
    std::optional<QString> setor;
};

// Writes the known parts of the identity over the start values.
void aplicarIdentidade(DadosFundamentalistas& dados, const IdentidadeEmpresa& identidade);

// The figures of a B3 quote, each unknown when the quote had none (or could not be read).
struct CotacaoB3 {
    std::optional<double> pl;             // trailing P/E
    std::optional<double> pvp;            // price to book
    std::optional<double> dividendYield;  // trailing annual yield as a ratio
    std::optional<double> valorMercado;   // market capitalisation
};

// Texts of the known figures, then the price-to-book verdict.
void avaliarCotacaoB3(DadosFundamentalistas& dados, const CotacaoB3& cotacao);

// The figures of a US quote summary, each unknown when the summary had none (or could not be
// read); `fluxosCaixaLivre` holds the free cash flows of up to three statements, newest first.
struct ResumoEua {
    std::optional<double> peg;
    std::optional<double> roe;  // as a ratio
    std::optional<std::vector<double>> fluxosCaixaLivre;
};

// Texts of the known figures, then the US verdict on them (unknown PEG and ROE count as 0; the
// cash flow grows only when three flows are known and each is above the older one).
void avaliarResumoEua(DadosFundamentalistas& dados, const ResumoEua& resumo);

}  // namespace lumetra
