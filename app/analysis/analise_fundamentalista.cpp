/*
 * Turns quote figures into display texts and one verdict. The two avaliar functions write the
 * known figures first and judge last, through a rule table for B3 or for the US. Both tables end
 * in concluir, and a figure that is unknown leaves its start text in place.
 */
#include "analysis/analise_fundamentalista.h"

#include "platform/formatacao.h"

namespace lumetra {

namespace {

constexpr double kRoeMinimo = 0.15;
constexpr double kPegMaximo = 2.0;

// Text, verdict and flag are set together so they can't disagree; the callers here pass true only
// with Favoravel.
void concluir(DadosFundamentalistas& dados, const QString& texto, Veredicto veredicto,
              bool favoravel) {
    dados.conclusaoFundamentalista = texto;
    dados.veredicto = veredicto;
    dados.fundamentoFavoravel = favoravel;
}

}  // namespace

DadosFundamentalistas DadosFundamentalistas::inicial(const QString& simbolo) {
    DadosFundamentalistas dados;
    dados.nomeEmpresa = simbolo;
    return dados;
}

QString textoValorMercado(double valor) {
    // The unit is chosen before rounding, so 999999999999 reads as 1000.00 Bi, not 1.00 Tri.
    if (valor >= 1e12) return formatarNumero(valor / 1e12, 2) + QStringLiteral(" Tri");
    if (valor >= 1e9) return formatarNumero(valor / 1e9, 2) + QStringLiteral(" Bi");
    if (valor >= 1e6) return formatarNumero(valor / 1e6, 2) + QStringLiteral(" Mi");
    return kNaoDisponivel;
}

void aplicarVeredictoPvp(DadosFundamentalistas& dados) {
    bool ok = false;
    const double v = dados.pvp.toDouble(&ok);
    // The start text is not a number, so an unknown P/VP leaves the conclusion at its start
    // values.
    if (!ok) return;
    if (v <= 0) {
        concluir(dados, kConclusaoPatrimonioNegativo, Veredicto::Desfavoravel, false);
    } else if (v < 0.99) {
        // A P/VP of 0.85 gives a discount of 15.
        concluir(dados, conclusaoDescontoPatrimonial(formatarNumero((1 - v) * 100, 0)),
                 Veredicto::Favoravel, true);
    } else if (v <= 1.01) {
        // The band includes both ends: 1.014 was written as 1.01 and still counts as a fair price.
        concluir(dados, kConclusaoPrecoJusto, Veredicto::Neutro, false);
    } else {
        concluir(dados, conclusaoAcimaPatrimonial(formatarNumero((v - 1) * 100, 0)),
                 Veredicto::Desfavoravel, false);
    }
}

void aplicarVeredictoEua(DadosFundamentalistas& dados, double peg, double roe, bool crescente) {
    const bool roeForte = roe > kRoeMinimo;
    // An unknown PEG arrives as 0 and fails here, so it can't give a favourable verdict. A PEG of
    // exactly 2 matches neither this rule nor the next and is judged by ROE and cash flow.
    if (roeForte && peg > 0 && peg < kPegMaximo && crescente) {
        concluir(dados, kConclusaoEuaOportunidade, Veredicto::Favoravel, true);
    } else if (peg > kPegMaximo) {
        concluir(dados, kConclusaoPegAlto, Veredicto::Desfavoravel, false);
    } else if (roeForte && crescente) {
        concluir(dados, kConclusaoEuaNeutra, Veredicto::Neutro, false);
    } else if (roeForte) {
        concluir(dados, kConclusaoCaixaEstagnado, Veredicto::Cautela, false);
    } else {
        concluir(dados, kConclusaoRoeBaixo, Veredicto::Cautela, false);
    }
}

void aplicarIdentidade(DadosFundamentalistas& dados, const IdentidadeEmpresa& identidade) {
    if (identidade.nome) dados.nomeEmpresa = *identidade.nome;
    if (identidade.setor) dados.setor = *identidade.setor;
}

void avaliarCotacaoB3(DadosFundamentalistas& dados, const CotacaoB3& cotacao) {
    if (cotacao.pl) dados.pl = formatarNumero(*cotacao.pl, 2);
    if (cotacao.pvp) dados.pvp = formatarNumero(*cotacao.pvp, 2);
    if (cotacao.dividendYield)
        dados.dividendYield = formatarNumero(*cotacao.dividendYield * 100, 2) + QStringLiteral("%");
    if (cotacao.valorMercado) dados.valorMercado = textoValorMercado(*cotacao.valorMercado);
    // Must stay after the P/VP text is written, because the verdict parses that text back.
    aplicarVeredictoPvp(dados);
}

void avaliarResumoEua(DadosFundamentalistas& dados, const ResumoEua& resumo) {
    if (resumo.peg) dados.peg = formatarNumero(*resumo.peg, 2);
    if (resumo.roe) dados.roe = formatarNumero(*resumo.roe * 100, 2) + QStringLiteral("%");
    bool crescente = false;
    if (const auto& fcf = resumo.fluxosCaixaLivre) {
        // The size test comes first and guards the indexing. Flows of 120, 100, 80 grow; 120, 120,
        // 80 do not, since a tie fails.
        crescente = fcf->size() >= 3 && (*fcf)[0] > (*fcf)[1] && (*fcf)[1] > (*fcf)[2];
        dados.fcfCrescente = crescente ? kFcfCrescente : kFcfNaoCrescente;
    }
    aplicarVeredictoEua(dados, resumo.peg.value_or(0), resumo.roe.value_or(0), crescente);
}

}  // namespace lumetra
