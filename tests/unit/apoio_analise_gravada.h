#pragma once

// The local server answering one whole analysis of PETR4.SA from the recorded charts of
// tests/fixtures/analise, for tests that run the analysis as a program or beside a scan.

#include "support/servidor_http_teste.h"

namespace lumetra::teste {

// The session cookie and crumb that `servirAnalisePetr4` hands out.
inline constexpr char kCookieAnalise[] = "A3=d=AQABBKxz&S=AQAAAhE7";
inline constexpr char kCrumbAnalise[] = "haT3oykhHqZ";

// Every answer of one whole analysis of PETR4.SA from the recorded two-year charts of
// tests/fixtures/analise, each held `atrasoMs` before it is sent.
inline void servirAnalisePetr4(ServidorHttpTeste& servidor, int atrasoMs = 0) {
    const auto atrasada = [atrasoMs](Resposta r) {
        r.atrasoMs = atrasoMs;
        return r;
    };
    const auto fixture = [&](const char* nome) {
        return atrasada(
            Resposta::json(ServidorHttpTeste::lerFixture(QStringLiteral("analise/") + nome)));
    };
    servidor.responder("/", atrasada(Resposta::texto("", "text/html", 404)
                                         .comCabecalho("Set-Cookie",
                                                       QByteArray(kCookieAnalise) +
                                                           "; Expires=Fri, 17 Dec 2027 "
                                                           "12:00:00 GMT; Path=/; Secure")));
    servidor.responder("/v1/test/getcrumb", atrasada(Resposta::texto(kCrumbAnalise)));
    servidor.responder("/v1/finance/search?q=PETR4.SA", fixture("busca.json"));
    servidor.responder(QStringLiteral("/v7/finance/quote?symbols=PETR4.SA&crumb=") + kCrumbAnalise,
                       fixture("cotacao.json"));
    const QString grafico = QStringLiteral("/v8/finance/chart/PETR4.SA");
    servidor.responder(grafico + "?range=2y&interval=1d", fixture("grafico_diario_2a.json"));
    servidor.responder(grafico + "?range=2y&interval=1d&events=div",
                       fixture("grafico_diario_2a.json"));
    servidor.responder(grafico + "?range=15d&interval=60m", fixture("grafico_horario_15d.json"));
}

}  // namespace lumetra::teste
