#pragma once

// The fixed texts the analysis gives the user: its messages, the labels of its verdicts and the
// values its fields start from. The detail screen's texts composed from a whole analysis are in
// textos_analise.h.

#include <QString>

#include "analysis/indicadores.h"

namespace lumetra {

// --- Technical signal: the messages that replace the whole result on the screen.
inline const QString kErroAtivoNaoEncontrado =
    QStringLiteral("Ativo não encontrado. Verifique o código ou nome da empresa.");
inline const QString kErroHistoricoInsuficiente =
    QStringLiteral("Histórico de cotações insuficiente para calcular o sinal deste ativo.");
inline const QString kErroHistoricoSemanal =
    QStringLiteral("Histórico semanal insuficiente para este ativo.");
inline const QString kErroFalhaConexao = QStringLiteral("Falha de conexão ao consultar o ativo.");
QString mensagemErroStatus(int status);

// "Tendência de Alta", "Tendência de Baixa", "Sem Tendência".
QString textoTendencia(Tendencia tendencia);

// --- Fundamentals.
inline const QString kNaoDisponivel = QStringLiteral("N/D");
inline const QString kSetorIndisponivel = QStringLiteral("Setor indisponível");
inline const QString kSemConclusao = QStringLiteral("Inconclusivo (Dados Indisponíveis)");
inline const QString kFcfCrescente = QStringLiteral("SIM (Crescente)");
inline const QString kFcfNaoCrescente = QStringLiteral("NÃO");

// Conclusions of the B3 branch; `percentual` is the figure already written out.
inline const QString kConclusaoPatrimonioNegativo =
    QStringLiteral("Atenção: Patrimônio Líquido Negativo (risco elevado).");
QString conclusaoDescontoPatrimonial(const QString& percentual);
inline const QString kConclusaoPrecoJusto =
    QStringLiteral("Ação negociada próxima ao seu preço justo patrimonial.");
QString conclusaoAcimaPatrimonial(const QString& percentual);

// Conclusions of the US branch.
inline const QString kConclusaoEuaOportunidade =
    QStringLiteral("Oportunidade! ROE forte, PEG atrativo e caixa crescente nos últimos 3 anos.");
inline const QString kConclusaoPegAlto =
    QStringLiteral("PEG Ratio acima do limite aceitável de crescimento.");
inline const QString kConclusaoEuaNeutra =
    QStringLiteral("Ação neutra nos filtros fundamentalistas americanos.");
inline const QString kConclusaoCaixaEstagnado =
    QStringLiteral("Fluxo de Caixa Livre estagnado ou em queda nos últimos 3 anos.");
inline const QString kConclusaoRoeBaixo =
    QStringLiteral("Rentabilidade (ROE) abaixo dos 15% exigidos pelo filtro.");

// --- Dividends.
inline const QString kDataIndisponivel = QStringLiteral("-");

// Frequency class of a number of payments in the last twelve months.
QString periodicidadeDe(qsizetype pagamentos);

// --- Hourly candle chart: the one text it shows for any failure of the fetch.
inline const QString kErroVelas = QStringLiteral("Não foi possível carregar o gráfico 60m.");

}  // namespace lumetra
