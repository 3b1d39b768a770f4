/*
 * Keeps the list of published signals and moves each from pending to unfilled, open or closed. A
 * signal enters through acrescentarPublicado, seguirSinal replays its order on a daily series, and
 * atualizarPublicados copies the followed versions back into the list. registroPublicados then
 * condenses the closed ones into a record. A signal in a final state is not replayed again, so its
 * outcome stands even if the series later changes. The stored form leaves out the result, which
 * reading computes again from the two prices.
 */
#include "scan/sinais_publicados.h"

#include <QDateTime>
#include <QTimeZone>
#include <algorithm>
#include <cmath>

namespace lumetra {

using J = nlohmann::ordered_json;

namespace {

// The stored keys.
constexpr char kData[] = "data";
constexpr char kTicker[] = "ticker";
constexpr char kComprarEm[] = "comprar_em";
constexpr char kEstado[] = "estado";
constexpr char kDataEntrada[] = "data_entrada";
constexpr char kPrecoEntrada[] = "preco_entrada";
constexpr char kDataSaida[] = "data_saida";
constexpr char kPrecoSaida[] = "preco_saida";
constexpr char kMotivo[] = "motivo";

using Estado = SinalPublicado::Estado;

// Writing and reading both go through this table. A state missing from it would be stored without
// its key and make the next read refuse the whole list; changing a text does the same to lists
// already stored.
constexpr std::pair<Estado, const char*> kEstados[] = {
    {Estado::Pendente, "pendente"},
    {Estado::NaoExecutado, "nao_executado"},
    {Estado::Aberto, "aberto"},
    {Estado::Fechado, "fechado"},
};
// Reading accepts only these exit reasons, matched by the text chaveMotivoSaida gives, so a new
// reason must be added here too.
constexpr MotivoSaida kMotivos[] = {MotivoSaida::Alvo, MotivoSaida::Stop, MotivoSaida::Prazo,
                                    MotivoSaida::EmAberto};

// Tells writer and reader alike which states carry the entry and exit fields, so the two must keep
// using the same test.
bool preenchido(Estado e) {
    return e == Estado::Aberto || e == Estado::Fechado;
}

// The fixed width of 10 keeps stored dates comparable as text, which registroPublicados relies on
// to find the oldest.
bool dataValida(const QString& data) {
    return QDate::fromString(data, Qt::ISODate).isValid() && data.size() == 10;
}

}  // namespace

QString dataDaBarra(qint64 tempo) {
    return QDateTime::fromSecsSinceEpoch(tempo, QTimeZone::utc()).date().toString(Qt::ISODate);
}

void seguirSinal(SinalPublicado& sinal, const SerieDiaria& serie) {
    if (sinal.final() || serie.tamanho() == 0) return;
    const QDate dia = QDate::fromString(sinal.data, Qt::ISODate);
    if (!dia.isValid()) return;
    // The bars of the series are in time order: the last one before the next day's midnight.
    const qint64 limite = dia.addDays(1).startOfDay(QTimeZone::utc()).toSecsSinceEpoch();
    // The search finds the first bar at or after that midnight, and one step back gives the
    // signal's bar. With bars on the 8th, 9th and 12th and a signal of the 10th, it finds index 2,
    // so t is 1, the bar of the 9th.
    const qsizetype t =
        qsizetype(std::lower_bound(serie.tempo.begin(), serie.tempo.end(), limite) -
                  serie.tempo.begin()) -
        1;
    // t is -1 when the series starts after the signal's day. Without a bar after t the order
    // cannot be judged yet, so the signal keeps its state: with three bars, t = 2 returns here.
    if (t < 0 || t + 1 >= serie.tamanho()) return;
    // The order is replayed from its first bar on every call, so an open trade has its exit fields
    // rewritten each time until it closes.
    const std::optional<OperacaoSimulada> op = executarOrdem(serie, t, sinal.comprarEm);
    if (!op) {
        sinal.estado = Estado::NaoExecutado;
        return;
    }
    sinal.estado = op->motivo == MotivoSaida::EmAberto ? Estado::Aberto : Estado::Fechado;
    sinal.dataEntrada = dataDaBarra(op->tempoEntrada);
    sinal.precoEntrada = op->precoEntrada;
    sinal.dataSaida = dataDaBarra(op->tempoSaida);
    sinal.precoSaida = op->precoSaida;
    sinal.motivo = op->motivo;
    sinal.resultado = op->resultado;
}

// Day and ticker together identify an entry. A followed copy without a match is ignored rather
// than added, and the list keeps its order.
void atualizarPublicados(std::vector<SinalPublicado>& publicados,
                         const std::vector<SinalPublicado>& seguidos) {
    for (const SinalPublicado& seguido : seguidos)
        for (SinalPublicado& p : publicados)
            if (p.data == seguido.data && p.ticker == seguido.ticker) p = seguido;
}

void acrescentarPublicado(std::vector<SinalPublicado>& publicados, const QString& data,
                          const QString& ticker, double comprarEm) {
    const bool ja = std::any_of(publicados.begin(), publicados.end(), [&](const auto& p) {
        return p.data == data && p.ticker == ticker;
    });
    // The negated comparison also refuses NaN, for which `comprarEm <= 0` would be false; infinity
    // needs the separate test.
    if (ja || !(comprarEm > 0) || !std::isfinite(comprarEm)) return;
    SinalPublicado p;
    p.data = data;
    p.ticker = ticker;
    p.comprarEm = comprarEm;
    publicados.push_back(std::move(p));
}

std::optional<RegistroPublicados> registroPublicados(const std::vector<SinalPublicado>& publicados) {
    RegistroPublicados r;
    int ganhos = 0;
    for (const SinalPublicado& p : publicados) {
        // Runs before the state test, so pending and unfilled signals also count towards the
        // oldest date. Text order equals date order in the yyyy-MM-dd form.
        if (r.desde.isEmpty() || p.data < r.desde) r.desde = p.data;
        if (p.estado != Estado::Fechado) continue;
        ++r.operacoes;
        // A trade that ends exactly at its entry price counts as closed but not as a gain.
        if (p.resultado > 0) ++ganhos;
    }
    if (r.operacoes == 0) return std::nullopt;
    // The return above keeps the divisor from being 0. Starting with 100.0 makes the arithmetic
    // floating-point: 2 gains in 3 trades give about 66.67, not 66.
    r.acertoPct = 100.0 * ganhos / r.operacoes;
    return r;
}

J jsonPublicados(const std::vector<SinalPublicado>& publicados) {
    J lista = J::array();
    for (const SinalPublicado& p : publicados) {
        J j{{kData, p.data.toStdString()},
            {kTicker, p.ticker.toStdString()},
            {kComprarEm, p.comprarEm}};
        for (const auto& [estado, nome] : kEstados)
            if (estado == p.estado) j[kEstado] = nome;
        if (preenchido(p.estado)) {
            j[kDataEntrada] = p.dataEntrada.toStdString();
            j[kPrecoEntrada] = p.precoEntrada;
            j[kDataSaida] = p.dataSaida.toStdString();
            j[kPrecoSaida] = p.precoSaida;
            j[kMotivo] = chaveMotivoSaida(p.motivo);
        }
        lista.push_back(std::move(j));
    }
    return lista;
}

// Gives up at the first bad entry instead of returning a shorter list, so a partial record is not
// mistaken for the full one.
std::optional<std::vector<SinalPublicado>> lerPublicados(const J& valor) {
    if (!valor.is_array()) return std::nullopt;
    const auto texto = [](const J& o, const char* chave) -> std::optional<QString> {
        const auto it = o.find(chave);
        if (it == o.end() || !it->is_string()) return std::nullopt;
        return QString::fromStdString(it->get<std::string>());
    };
    const auto numero = [](const J& o, const char* chave) -> std::optional<double> {
        const auto it = o.find(chave);
        if (it == o.end() || !it->is_number()) return std::nullopt;
        const double v = it->get<double>();
        return std::isfinite(v) ? std::optional(v) : std::nullopt;
    };
    std::vector<SinalPublicado> publicados;
    for (const J& j : valor) {
        if (!j.is_object()) return std::nullopt;
        SinalPublicado p;
        const auto data = texto(j, kData), ticker = texto(j, kTicker), estado = texto(j, kEstado);
        const auto comprarEm = numero(j, kComprarEm);
        if (!data || !dataValida(*data) || !ticker || !estado || !comprarEm) return std::nullopt;
        p.data = *data;
        p.ticker = *ticker;
        p.comprarEm = *comprarEm;
        const auto e = std::find_if(std::begin(kEstados), std::end(kEstados),
                                    [&](const auto& par) { return *estado == par.second; });
        if (e == std::end(kEstados)) return std::nullopt;
        p.estado = e->first;
        if (preenchido(p.estado)) {
            const auto dataEntrada = texto(j, kDataEntrada), dataSaida = texto(j, kDataSaida),
                       motivo = texto(j, kMotivo);
            const auto entrada = numero(j, kPrecoEntrada), saida = numero(j, kPrecoSaida);
            // The entry price must be positive because it is the divisor of the result below; the
            // exit price only has to be finite.
            if (!dataEntrada || !dataSaida || !motivo || !entrada || !saida || !(*entrada > 0))
                return std::nullopt;
            const auto m = std::find_if(std::begin(kMotivos), std::end(kMotivos), [&](auto x) {
                return *motivo == QLatin1String(chaveMotivoSaida(x));
            });
            if (m == std::end(kMotivos)) return std::nullopt;
            p.dataEntrada = *dataEntrada;
            p.dataSaida = *dataSaida;
            p.precoEntrada = *entrada;
            p.precoSaida = *saida;
            p.motivo = *m;
            // An entry at 20.00 and an exit at 22.00 give 0.10, a gain of 10 percent.
            p.resultado = p.precoSaida / p.precoEntrada - 1.0;
        }
        publicados.push_back(std::move(p));
    }
    return publicados;
}

}  // namespace lumetra
