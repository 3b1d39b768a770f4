#pragma once

// The quote service as the detail screen's tests and pictures need it, on the local server:
// a session, an eligible B3 share on the two-year fixture, and US shares on built daily charts.

#include <QDateTime>
#include <QList>
#include <nlohmann/json.hpp>

#include "support/servidor_http_teste.h"
#include "unit/apoio_analise.h"

namespace lumetra::teste {

using J = nlohmann::ordered_json;

inline const QString kGrafico = QStringLiteral("/v8/finance/chart/");
inline const QString kDiario = QStringLiteral("?range=2y&interval=1d");
inline const QString kDividendos = QStringLiteral("?range=2y&interval=1d&events=div");
inline const QString kHorario = QStringLiteral("?range=15d&interval=60m");
// The hourly candle chart's own request.
inline const QString kVelas = QStringLiteral("?range=10d&interval=60m");

inline Resposta fixtura(const char* nome) {
    return Resposta::json(ServidorHttpTeste::lerFixture(QStringLiteral("analise/") + nome));
}

inline Resposta json(const J& corpo) {
    return Resposta::json(QByteArray::fromStdString(corpo.dump()));
}

inline Resposta grafico(const std::vector<Barra>& barras) {
    return Resposta::json(corpoGrafico(barras));
}

// Cookie page and crumb of the session.
inline void servirSessao(ServidorHttpTeste& s) {
    s.responder("/", Resposta::texto("", "text/html", 404)
                         .comCabecalho("Set-Cookie", "A3=d=AQAB; Path=/; Secure"));
    s.responder("/v1/test/getcrumb", Resposta::texto("cR7mb"));
}

// A dividend chart with payments `dias` days before now, of `valores` per share.
inline Resposta dividendos(const QList<int>& dias, const QList<double>& valores) {
    J eventos = J::object();
    const qint64 agora = QDateTime::currentSecsSinceEpoch();
    for (int i = 0; i < dias.size(); ++i) {
        const qint64 data = agora - qint64(dias[i]) * 86400;
        eventos[std::to_string(data)] = {{"amount", valores[i]}, {"date", data}};
    }
    return json({{"chart",
                  {{"result", J::array({{{"meta", {{"symbol", "X"}}},
                                         {"events", {{"dividends", eventos}}}}})},
                   {"error", nullptr}}}});
}

// dd/MM/yyyy of the local day `dias` days before now.
inline QString dataHaDias(int dias) {
    return QDateTime::fromSecsSinceEpoch(QDateTime::currentSecsSinceEpoch() - qint64(dias) * 86400)
        .toLocalTime()
        .date()
        .toString(QStringLiteral("dd/MM/yyyy"));
}

// PETR4.SA on the two-year fixture: eligible with a P/VP of 0.95 (favourable); four payments in
// the last year adding up to 1.23456 per share.
inline void servirPetr4(ServidorHttpTeste& s) {
    servirSessao(s);
    const QString g = kGrafico + "PETR4.SA";
    s.responder("/v1/finance/search?q=PETR4.SA", fixtura("busca.json"));
    s.responder("/v7/finance/quote?symbols=PETR4.SA&crumb=cR7mb", fixtura("cotacao.json"));
    s.responder(g + kDiario, fixtura("grafico_diario_2a.json"));
    s.responder(g + kHorario, fixtura("grafico_horario_15d.json"));
    s.responder(g + kVelas, fixtura("grafico_horario_15d.json"));
    s.responder(g + kDividendos, dividendos({300, 200, 100, 10}, {0.5, 0.4, 0.2, 0.13456}));
}

inline double subindo(int i) {
    return 100 + 0.01 * i * i;
}
inline double caindo(int i) {
    return 400 - 0.002 * i * i;
}

// A US share whose summary passes the three filters (ROE 20 %, PEG 1.5, rising free cash flow),
// with the daily chart given (also served as the hourly candles); the dividend chart is missing.
inline void servirEua(ServidorHttpTeste& s, const QString& simbolo,
                      const std::vector<Barra>& diario) {
    servirSessao(s);
    s.responder("/v1/finance/search?q=" + simbolo,
                json({{"quotes", J::array({{{"symbol", simbolo.toStdString()},
                                            {"shortname", "Nvidia Corp"},
                                            {"industry", "Semiconductors"}}})}}));
    auto bruto = [](double v) { return J{{"raw", v}}; };
    J demonstracoes = J::array();
    for (double fcf : {30.0, 20.0, 10.0}) {
        demonstracoes.push_back({{"totalCashFromOperatingActivities", bruto(fcf + 5)},
                                 {"capitalExpenditures", bruto(-5)}});
    }
    const J resumo = {{"defaultKeyStatistics", {{"pegRatio", bruto(1.5)}}},
                      {"financialData", {{"returnOnEquity", bruto(0.2)}}},
                      {"cashflowStatementHistory", {{"cashflowStatements", demonstracoes}}}};
    s.responder("/v10/finance/quoteSummary/" + simbolo +
                    "?modules=defaultKeyStatistics,financialData,cashflowStatementHistory"
                    "&crumb=cR7mb",
                json({{"quoteSummary", {{"result", J::array({resumo})}, {"error", nullptr}}}}));
    s.responder(kGrafico + simbolo + kDiario, grafico(diario));
    s.responder(kGrafico + simbolo + kVelas, grafico(diario));
}

}  // namespace lumetra::teste
