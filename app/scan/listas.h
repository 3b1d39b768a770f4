#pragma once

// From the evaluations of one market's symbols to the lists of its block.

#include <QDateTime>
#include <QString>
#include <nlohmann/json.hpp>
#include <optional>
#include <vector>

#include "scan/resposta_varredura.h"
#include "scan/sinais_publicados.h"

namespace lumetra {

// How the evaluation of one symbol ended.
enum class Situacao {
    Apta,            // rising trend and oversold today: listed with its entry price
    Observacao,      // rising trend, not oversold: listed to watch
    Neutra,          // judged, nothing to list (falling or no trend)
    HistoricoCurto,  // history too short to judge
    NaoEncontrado,   // the quote service does not know the symbol
    Falha,           // no usable answer (connection, 429 or 5xx after the retries, bad body...)
};

// The closed trades of the signal's replay on one share, or added up over a market's shares.
struct TotaisHistorico {
    int operacoes = 0;
    int ganhos = 0;               // trades with a result above 0
    double somaResultados = 0;    // sum of the results (ratios)

    static TotaisHistorico de(const HistoricoSinal& historico);
    TotaisHistorico& operator+=(const TotaisHistorico& outro);
    // In percent, as the answer carries them.
    ResumoSinal resumo() const;
};

struct AvaliacaoSimbolo {
    QString ticker;
    Situacao situacao = Situacao::Falha;
    double atual = 0;           // last daily close
    double comprarEm = 0;       // reference entry price (eligible shares)
    double variacaoDia = 0;     // last close against the one before, in percent
    double forcaTendencia = 0;  // last weekly close above its 13-week average, in percent
    QString erro;               // the engine's message when it did not judge the symbol
    // The signal replayed on the share's daily series; unset when no day could be judged.
    std::optional<TotaisHistorico> historico;
    qint64 tempoUltimaBarra = 0;  // the judged day's bar (seconds since 1970-01-01 UTC)
    // The share's signals published by earlier scans, followed on this scan's daily series.
    std::vector<SinalPublicado> seguidos;

    // The symbol was judged by the engine: it counts as analysed.
    bool analisada() const {
        return situacao == Situacao::Apta || situacao == Situacao::Observacao ||
               situacao == Situacao::Neutra;
    }
};

// One market's part of a finished scan.
struct BlocoMercado : MercadoVarredura {
    QDateTime concluidaEm;  // UTC

    // The stored form (the answer's block plus the time it was finished); nullopt for a text
    // that is not one.
    nlohmann::ordered_json paraArmazenar() const;
    static std::optional<BlocoMercado> deArmazenado(const nlohmann::ordered_json& valor);
};

// Lists in a stable order (and the market's replay figures, over every judged share): eligible shares nearest to their entry price first (the smallest
// distance between entry and current price, relative to the current price); watched shares with
// the strongest trend first (the greatest rise of the last weekly close over its 13-week
// average). Ties go by ticker, so the same evaluations always give the same lists.
BlocoMercado montarBloco(const std::vector<AvaliacaoSimbolo>& avaliacoes,
                         const QDateTime& concluidaEm);

}  // namespace lumetra
