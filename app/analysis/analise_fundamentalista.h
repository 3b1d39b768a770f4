#pragma once

// The fundamental half of an analysis: company identity, then the B3 branch (price-to-book
// verdict, with market capitalisation, P/E and dividend yield shown) or the US branch (ROE, PEG
// and three years of free cash flow).

#include <qcoro/qcorotask.h>

#include <QString>

#include "analysis/cliente_cotacoes.h"

namespace lumetra {

inline const QString kNaoDisponivel = QStringLiteral("N/D");
inline const QString kSetorIndisponivel = QStringLiteral("Setor indisponível");
inline const QString kSemConclusao = QStringLiteral("Inconclusivo (Dados Indisponíveis)");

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

// Each of these takes the answer of its request form and writes what it can; a failure stops the
// reading and leaves what was already written. The B3 and US ones then give their verdict.
void lerIdentidade(DadosFundamentalistas& dados, const RespostaHttp& resposta,
                   const QString& simbolo);
void avaliarCotacaoB3(DadosFundamentalistas& dados, const RespostaHttp& resposta);
void avaliarResumoEua(DadosFundamentalistas& dados, const RespostaHttp& resposta);

// Identity search, then the quote (B3) or the quote summary (US) with the session. Never fails.
QCoro::Task<DadosFundamentalistas> analisarFundamentos(QString simbolo, SessaoCotacoes sessao);

}  // namespace lumetra
