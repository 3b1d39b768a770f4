#pragma once

// The request forms of the quote service, each with the check that an answer ended in that
// form's failure value: what the analysis, the live prices and the company search fall back to
// when the answer is missing, broken or hostile.

#include <QtTest>

#include "sources/fonte_fundamentos.h"
#include "sources/cliente_cotacoes.h"
#include "sources/respostas_cotacoes.h"
#include "sources/fonte_dividendos.h"
#include "sources/fonte_sinal_tecnico.h"
#include "sources/fonte_velas.h"
#include "portfolio/cotacoes_locais.h"
#include "scan/busca_empresas.h"

namespace lumetra::teste {

inline const QString kSimboloForma = QStringLiteral("PETR4.SA");

// ResumoLido: a quote summary whose first result was reached (its verdict differs).
enum class Forma {
    Diario,
    Horario,
    Dividendos,
    Identidade,
    Cotacao,
    Resumo,
    ResumoLido,
    Recente,
    Velas,
    BuscaEmpresas,
};

inline RequisicaoHttp requisicaoDaForma(Forma forma) {
    const SessaoCotacoes sessao{QStringLiteral("B=k"), QByteArray("cR7mb")};
    switch (forma) {
        case Forma::Diario:
            return requisicaoGraficoDiario(kSimboloForma);
        case Forma::Horario:
            return requisicaoGraficoHorario(kSimboloForma);
        case Forma::Dividendos:
            return requisicaoGraficoDividendos(kSimboloForma);
        case Forma::Identidade:
            return requisicaoBuscaIdentidade(kSimboloForma);
        case Forma::Cotacao:
            return requisicaoCotacao(kSimboloForma, sessao);
        case Forma::Resumo:
        case Forma::ResumoLido:
            return requisicaoResumoCotacao(QStringLiteral("AAPL"), sessao);
        case Forma::Recente:
            return requisicaoGraficoRecente(kSimboloForma);
        case Forma::Velas:
            return requisicaoGraficoVelas(kSimboloForma);
        case Forma::BuscaEmpresas:
            return requisicaoBuscaEmpresas(QStringLiteral("petro"));
    }
    return {};
}

// Fails the running test unless `r` ends in the failure value of `forma`.
inline void conferirFalhaDaForma(Forma forma, const RespostaHttp& r) {
    constexpr double kReferenciaDiaria = 810.01;
    switch (forma) {
        case Forma::Diario: {
            SinalTecnico s;
            avaliarGraficoDiario(s, r);
            // A status of its own is named; everything else is a failed connection.
            QCOMPARE(s.erro.value_or(QString()), r.respondeu() && r.status != 200
                                                     ? mensagemErroStatus(r.status)
                                                     : kErroFalhaConexao);
            QVERIFY(!s.sinalCalculado);
            QVERIFY(!s.aptaCompra && !s.emObservacao);
            break;
        }
        case Forma::Horario: {
            SinalTecnico s;
            s.sinalCalculado = s.aptaCompra = true;
            s.precoReferencia = kReferenciaDiaria;
            refinarComGraficoHorario(s, r, 2000000000);
            QCOMPARE(s.precoReferencia, kReferenciaDiaria);
            QVERIFY(!s.erro);
            break;
        }
        case Forma::Dividendos:
            QVERIFY(resumirDividendos(r, "R$", 1767000000000) == kResumoDividendosIndisponivel);
            break;
        case Forma::Identidade: {
            auto d = DadosFundamentalistas::inicial(kSimboloForma);
            lerIdentidade(d, r, kSimboloForma);
            QCOMPARE(d.nomeEmpresa, kSimboloForma);
            QCOMPARE(d.setor, kSetorIndisponivel);
            break;
        }
        case Forma::Cotacao:
        case Forma::Resumo:
        case Forma::ResumoLido: {
            auto d = DadosFundamentalistas::inicial(kSimboloForma);
            if (forma == Forma::Cotacao) {
                avaliarCotacaoB3(d, r);
            } else {
                avaliarResumoEua(d, r);
            }
            for (const QString& t :
                 {d.valorMercado, d.pl, d.pvp, d.dividendYield, d.peg, d.roe, d.fcfCrescente})
                QCOMPARE(t, kNaoDisponivel);
            QVERIFY(!d.fundamentoFavoravel);
            // A summary whose first result could not be read at all still gets the verdict
            // of nothing read (ROE 0); anything earlier gets none.
            QCOMPARE(
                d.conclusaoFundamentalista,
                forma == Forma::ResumoLido
                    ? QStringLiteral("Rentabilidade (ROE) abaixo dos 15% exigidos pelo filtro.")
                    : kSemConclusao);
            break;
        }
        case Forma::Recente:
            QVERIFY(!ultimoFechamento(r));
            break;
        case Forma::Velas: {
            const ResultadoVelas velas = lerVelas60m(r);
            QVERIFY(velas.falha);
            QVERIFY(velas.velas.empty());
            break;
        }
        case Forma::BuscaEmpresas: {
            const RespostaBuscaEmpresas busca = lerRespostaBuscaEmpresas(r);
            QVERIFY(busca.situacao != RespostaBuscaEmpresas::Situacao::Ok);
            QVERIFY(busca.resultados.isEmpty());
            break;
        }
    }
}

}  // namespace lumetra::teste

Q_DECLARE_METATYPE(lumetra::teste::Forma)
