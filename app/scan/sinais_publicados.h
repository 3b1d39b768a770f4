#pragma once

// The signals the scans published, followed forward: each eligible share of a complete scan is
// kept with its day and entry price, and later scans follow it on the bars after that day with
// the replay's fill and exit rules (a buy stop at the entry price valid on the next bar only,
// stop -5 %, target +10 %, 40 bars at most). Unlike the replay, this record cannot be redone
// with hindsight: it holds only what was shown on the day.

#include <QString>
#include <nlohmann/json.hpp>
#include <optional>
#include <vector>

#include "analysis/historico_sinal.h"
#include "analysis/serie_diaria.h"
#include "scan/resposta_varredura.h"

namespace lumetra {

struct SinalPublicado {
    enum class Estado {
        Pendente,      // no bar after its day yet
        NaoExecutado,  // the next bar did not reach the entry price (final)
        Aberto,        // filled, no exit yet
        Fechado,       // filled and closed at the target, the stop or by time (final)
    };

    QString data;  // "yyyy-MM-dd", UTC date of the bar the signal was published on
    QString ticker;
    double comprarEm = 0;
    Estado estado = Estado::Pendente;
    // Once filled (Aberto, Fechado); for an open trade the exit is the last close seen.
    QString dataEntrada, dataSaida;
    double precoEntrada = 0, precoSaida = 0;
    MotivoSaida motivo = MotivoSaida::EmAberto;
    double resultado = 0;  // precoSaida / precoEntrada - 1

    bool final() const { return estado == Estado::NaoExecutado || estado == Estado::Fechado; }
    bool operator==(const SinalPublicado&) const = default;
};

// "yyyy-MM-dd" of a bar time (seconds since 1970-01-01 UTC).
QString dataDaBarra(qint64 tempo);

// Follows a signal that is not final on its share's daily series: the bar of its day is the
// last one dated on or before it; nothing changes while no bar comes after it, or when the
// series starts after its day.
void seguirSinal(SinalPublicado& sinal, const SerieDiaria& serie);

// Puts the followed copies (`seguidos`) in place of their entries (same day and share).
void atualizarPublicados(std::vector<SinalPublicado>& publicados,
                         const std::vector<SinalPublicado>& seguidos);

// Adds a signal published on `data`; a share already published that day keeps its first entry
// (what was shown first is what counts). Nothing without a positive entry price.
void acrescentarPublicado(std::vector<SinalPublicado>& publicados, const QString& data,
                          const QString& ticker, double comprarEm);

// The record once a signal has closed: since the oldest kept signal, closed trades and the share
// with a gain. nullopt while none has closed.
std::optional<RegistroPublicados> registroPublicados(const std::vector<SinalPublicado>& publicados);

// Stored form: a JSON list. Reading is strict and all-or-nothing.
nlohmann::ordered_json jsonPublicados(const std::vector<SinalPublicado>& publicados);
std::optional<std::vector<SinalPublicado>> lerPublicados(const nlohmann::ordered_json& valor);

}  // namespace lumetra
