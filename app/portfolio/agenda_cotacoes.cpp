/*
 * Works out when prices are next worth asking for, from market hours and the outcome of the last
 * refresh. Each ticker maps to a market by its suffix, and proximaAbertura answers the session
 * questions for the free functions and the class alike. AgendaCotacoes holds only the last refresh
 * time and the current wait; the caller reports each refresh, then asks for the next moment. The
 * current time is passed in, so nothing here reads a clock.
 */
#include "portfolio/agenda_cotacoes.h"

#include <QTime>
#include <QTimeZone>
#include <algorithm>

#include "platform/ticker.h"

namespace lumetra {

namespace {

struct Sessao {
    QTimeZone zona;
    QTime abre;
    QTime fecha;
};

// IANA ids: Qt maps them to the Windows zones where there is no tz database.
const Sessao& sessao(Pregao pregao) {
    static const Sessao b3{QTimeZone("America/Sao_Paulo"), QTime(10, 0), QTime(18, 0)};
    static const Sessao nasdaq{QTimeZone("America/New_York"), QTime(9, 30), QTime(16, 0)};
    return pregao == Pregao::B3 ? b3 : nasdaq;
}

bool diaUtil(const QDate& dia) {
    return dia.dayOfWeek() <= 5;
}

}  // namespace

Pregao pregaoDo(const QString& ticker) {
    return _isB3(ticker) ? Pregao::B3 : Pregao::Nasdaq;
}

bool pregaoAberto(Pregao pregao, const QDateTime& agora) {
    // proximaAbertura returns `agora` unchanged only inside a session, opening moment included and
    // closing moment excluded.
    return proximaAbertura(pregao, agora) == agora;
}

QDateTime proximaAbertura(Pregao pregao, const QDateTime& agora) {
    const Sessao& s = sessao(pregao);
    // The date is taken in the exchange's zone: 01:00 UTC on a Tuesday is still Monday in New
    // York.
    const QDate hoje = agora.toTimeZone(s.zona).date();
    // At most a weekend lies between two sessions; a week covers any start.
    for (int d = 0; d < 8; ++d) {
        const QDate dia = hoje.addDays(d);
        if (!diaUtil(dia)) continue;
        const QDateTime abre(dia, s.abre, s.zona);
        const QDateTime fecha(dia, s.fecha, s.zona);
        // At Friday 18:00 in São Paulo this fails for Friday, the weekend is skipped, and Monday
        // 10:00 is returned.
        if (agora < fecha) return std::max(agora, abre.toUTC());
    }
    return {};
}

QStringList tickersEmPregao(const QStringList& tickers, const QDateTime& agora) {
    QStringList abertos;
    for (const QString& t : tickers) {
        if (pregaoAberto(pregaoDo(t), agora)) abertos.append(t);
    }
    return abertos;
}

void AgendaCotacoes::iniciar(const QDateTime& agora) {
    _ultima = agora;
    _intervalo = kIntervalo;
}

void AgendaCotacoes::registrarAtualizacao(const QDateTime& quando, bool servicoRecusou) {
    _ultima = quando;
    // Refusals in a row give waits of 10, 20, 40 and then 60 minutes, as 80 is capped.
    _intervalo = servicoRecusou ? std::min(_intervalo * 2, kIntervaloMaximo) : kIntervalo;
}

std::optional<QDateTime> AgendaCotacoes::proximaAtualizacao(const QStringList& tickers,
                                                            const QDateTime& agora) const {
    if (tickers.isEmpty()) return std::nullopt;
    // Without a recorded refresh the wait does not apply. The wait is added before the session is
    // looked up, so a B3 refresh at 17:58 gives 18:03, which moves on to the next weekday's
    // opening.
    const QDateTime base =
        _ultima.isValid()
            ? std::max(agora, _ultima.addSecs(std::chrono::seconds(_intervalo).count()))
            : agora;
    std::optional<QDateTime> proxima;
    for (const Pregao p : {Pregao::B3, Pregao::Nasdaq}) {
        const bool temTicker = std::any_of(tickers.cbegin(), tickers.cend(),
                                           [p](const QString& t) { return pregaoDo(t) == p; });
        if (!temTicker) continue;
        const QDateTime abertura = proximaAbertura(p, base);
        if (!proxima || abertura < *proxima) proxima = abertura;
    }
    return proxima;
}

}  // namespace lumetra
