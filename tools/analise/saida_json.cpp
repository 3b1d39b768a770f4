/*
 * Turns one finished analysis into a JSON object whose keys keep the order in which they are
 * written. Text goes out as UTF-8, the ratios of the replay as percentages, its instants as UTC
 * dates, and an absent optional value as null, so its key is still there. The replay is built by a
 * helper of its own and nested under one key; the other values come straight from the
 * fundamentals, the dividend summary and the technical signal.
 */
#include "saida_json.h"

#include <QDateTime>

// The colours the screens give to the results, from the palette (no GUI module needed).
#include "ui/cores_analise.h"

namespace lumetra {

namespace {

using nlohmann::ordered_json;

std::string utf8(const QString& texto) {
    return texto.toStdString();
}

// Pads to eight hex digits so that a small alpha keeps its place in front: 0x0A1B2C3D gives
// "#0A1B2C3D".
std::string cor(cores::Argb argb) {
    return QStringLiteral("#%1").arg(argb, 8, 16, QLatin1Char('0')).toUpper().toStdString();
}

// Without a default label, a compiler that checks enum switches can point here when a value is
// added; Nenhuma leaves the switch and ends as "plana".
const char* icone(Tendencia tendencia) {
    switch (tendencia) {
        case Tendencia::Alta:
            return "alta";
        case Tendencia::Baixa:
            return "baixa";
        case Tendencia::Nenhuma:
            break;
    }
    return "plana";
}

// UTC, not local time, so the same instant gives the same day on every machine: 1700000000 gives
// 2023-11-14.
std::string dataUtc(qint64 segundos) {
    return utf8(QDateTime::fromSecsSinceEpoch(segundos, Qt::UTC)
                    .date()
                    .toString(QStringLiteral("yyyy-MM-dd")));
}

// No rounding here: 0.125 becomes the number 12.5.
ordered_json pct(double razao) {
    return 100.0 * razao;
}

// An empty optional becomes JSON null, which keeps "no figure" apart from a true 0%.
ordered_json pct(const std::optional<double>& razao) {
    return razao ? pct(*razao) : ordered_json();
}

// Null means there was no replay; a replay without trades still gives an object, with its counts
// and an empty list.
ordered_json historicoComoJson(const std::optional<HistoricoSinal>& historico) {
    if (!historico) return nullptr;
    const HistoricoSinal& h = *historico;
    // Made an array from the start, because a default JSON value would print as null when there
    // are no trades.
    ordered_json lista = ordered_json::array();
    for (const OperacaoSimulada& op : h.lista) {
        lista.push_back({
            {"dataSinal", dataUtc(op.tempoSinal)},
            {"dataEntrada", dataUtc(op.tempoEntrada)},
            {"precoEntrada", op.precoEntrada},
            {"dataSaida", dataUtc(op.tempoSaida)},
            {"precoSaida", op.precoSaida},
            {"motivo", chaveMotivoSaida(op.motivo)},
            {"resultadoPct", pct(op.resultado)},
        });
    }
    // Only the keys ending in Pct are scaled by 100; barrasMedias and the counts go out as they
    // are.
    return {
        {"sinais", h.sinais},
        {"naoExecutados", h.naoExecutados},
        {"operacoes", h.operacoes},
        {"alvos", h.alvos},
        {"stops", h.stops},
        {"prazos", h.prazos},
        {"emAberto", h.emAberto},
        {"acertoPct", pct(h.acerto)},
        {"resultadoMedioPct", pct(h.resultadoMedio)},
        {"resultadoCompostoPct", pct(h.resultadoComposto)},
        {"quedaMaximaPct", pct(h.quedaMaxima)},
        {"barrasMedias", h.barrasMedias ? ordered_json(*h.barrasMedias) : ordered_json()},
        {"comprarEManterPct", pct(h.comprarEManter)},
        {"lista", lista},
    };
}

}  // namespace

ordered_json analiseComoJson(const ResultadoAnalise& a) {
    const DadosFundamentalistas& f = a.fundamentos;
    const ResumoDividendos& d = a.resumoDividendos;
    const SinalTecnico& s = a.sinal;
    ordered_json j;
    j["simbolo"] = utf8(a.simbolo);
    j["isB3"] = a.isB3;
    j["moeda"] = utf8(a.moeda);
    j["nomeEmpresa"] = utf8(f.nomeEmpresa);
    j["setor"] = utf8(f.setor);
    j["valorMercado"] = utf8(f.valorMercado);
    j["pl"] = utf8(f.pl);
    j["pvp"] = utf8(f.pvp);
    j["dividendYield"] = utf8(f.dividendYield);
    j["peg"] = utf8(f.peg);
    j["roe"] = utf8(f.roe);
    j["fcfCrescente"] = utf8(f.fcfCrescente);
    j["conclusaoFundamentalista"] = utf8(f.conclusaoFundamentalista);
    j["corConclusao"] = cor(corVeredicto(f.veredicto));
    j["fundamentoFavoravel"] = f.fundamentoFavoravel;
    j["resumoDividendos"] = {
        {"pagaDividendos", d.pagaDividendos},
        {"periodicidade", utf8(d.periodicidade)},
        {"ultimoDividendo", utf8(d.ultimoDividendo)},
        {"dataUltimoDividendo", utf8(d.dataUltimoDividendo)},
        {"somaUltimos12m", d.somaUltimos12m},
    };
    j["tendencia"] = utf8(s.tendencia);
    // Colour and icon both follow the enum, so they agree with each other whatever the text in
    // tendencia says.
    j["corTendencia"] = cor(corTendencia(s.sentidoTendencia));
    j["iconeTendencia"] = icone(s.sentidoTendencia);
    j["sinalCalculado"] = s.sinalCalculado;
    j["precoAtual"] = s.precoAtual;
    j["precoReferencia"] = s.precoReferencia;
    j["aptaCompra"] = s.aptaCompra;
    j["emObservacao"] = s.emObservacao;
    // Both arms are wrapped in ordered_json because a conditional needs one common type for the
    // value and the null.
    j["estocasticoLento"] = s.estocasticoLento ? ordered_json(*s.estocasticoLento) : ordered_json();
    j["erro"] = s.erro ? ordered_json(utf8(*s.erro)) : ordered_json();
    j["historicoSinal"] = historicoComoJson(a.historicoSinal);
    return j;
}

}  // namespace lumetra
