#pragma once

#include <QDateTime>
#include <QStringList>
#include <chrono>
#include <optional>

namespace lumetra {

// Trading sessions of the two markets, Monday to Friday in each exchange's own time zone (the
// zone rules, daylight saving included, come from the time-zone database). Holidays are not
// known: on a holiday the timed refresh asks and gets the last close again.
enum class Pregao { B3, Nasdaq };

Pregao pregaoDo(const QString& ticker);
bool pregaoAberto(Pregao pregao, const QDateTime& agora);
// The first moment at or after `agora` when the session is open (`agora` itself while it is).
QDateTime proximaAbertura(Pregao pregao, const QDateTime& agora);
// The tickers whose own market is in session at `agora`, in their order.
QStringList tickersEmPregao(const QStringList& tickers, const QDateTime& agora);

// When the timed price refresh is due. Every 5 minutes while a market of the journal is in
// session; after the quote service refused a refresh (429 or 5xx) the wait doubles, up to an
// hour, and goes back to 5 minutes after a refresh that was not refused.
class AgendaCotacoes {
  public:
    static constexpr std::chrono::minutes kIntervalo{5};
    static constexpr std::chrono::minutes kIntervaloMaximo{60};

    // The count starts at `agora`: the first timed refresh comes one interval later.
    void iniciar(const QDateTime& agora);
    void registrarAtualizacao(const QDateTime& quando, bool servicoRecusou);

    std::chrono::minutes intervalo() const { return _intervalo; }

    // Nothing when there is nothing to price; otherwise the first moment, one interval after the
    // last refresh and not before `agora`, when the market of at least one ticker is open.
    std::optional<QDateTime> proximaAtualizacao(const QStringList& tickers,
                                                const QDateTime& agora) const;

  private:
    QDateTime _ultima;
    std::chrono::minutes _intervalo = kIntervalo;
};

}  // namespace lumetra
