#pragma once

// The one owner of the quote service's wire formats: base addresses (from the configuration),
// paths and queries, request headers, time-outs and the session set-up. Consumers pick a request
// form, send it with `enviarRequisicao`, and read the answer with the readers of
// respostas_cotacoes.h; what a status or a missing value means is theirs to decide. Nothing is
// cached and nothing is retried.

#include <qcoro/qcorotask.h>

#include <QString>

#include "platform/cliente_http.h"

namespace lumetra {

// User-Agent values: the desktop browser one only for the cookie page and the crumb.
inline constexpr char kAgenteNavegador[] =
    "Mozilla/5.0 (Windows NT 10.0; Win64; x64) AppleWebKit/537.36";
inline constexpr char kAgenteCurto[] = "Mozilla/5.0";

// Whole-request time-out of the session and analysis requests (the forms below without their
// own): a stalled answer ends as a failure of that step, as a lost connection does.
inline constexpr int kTempoLimiteAnaliseMs = 20000;

// Cookie and crumb of one analysis; both may be empty. Made afresh for each analysis. The crumb
// keeps the bytes of its answer, so that the service gets back exactly what it gave.
struct SessaoCotacoes {
    QString cookie;
    QByteArray crumb;
};

// --- Request forms. Symbols go in encoded with `codificarSimboloUrl` (the hourly candles: as a
// URI component), the search text and the crumb as URI components; the crumb may be empty.

RequisicaoHttp requisicaoPaginaCookie();                             // cookie host  /
RequisicaoHttp requisicaoCrumb(const QString& cookie);               // primary /v1/test/getcrumb
RequisicaoHttp requisicaoGraficoDiario(const QString& simbolo);      // primary, 2y 1d
RequisicaoHttp requisicaoGraficoHorario(const QString& simbolo);     // primary, 15d 60m
RequisicaoHttp requisicaoGraficoDividendos(const QString& simbolo);  // primary, 2y 1d div, 10 s
RequisicaoHttp requisicaoGraficoRecente(const QString& simbolo);     // primary, 5d 1d, 10 s
RequisicaoHttp requisicaoGraficoVelas(const QString& simbolo);     // primary, 10d 60m encoded, 12 s
RequisicaoHttp requisicaoBuscaIdentidade(const QString& simbolo);  // secondary /v1/finance/search
RequisicaoHttp requisicaoBuscaEmpresas(const QString& texto);      // secondary, encoded, 10 s
RequisicaoHttp requisicaoCotacao(const QString& simbolo, const SessaoCotacoes& sessao);
RequisicaoHttp requisicaoResumoCotacao(const QString& simbolo, const SessaoCotacoes& sessao);

// Sends over `plataforma().http`; without a client the answer is a connection failure.
QCoro::Task<RespostaHttp> enviarRequisicao(RequisicaoHttp requisicao);

// --- Session.

// The cookie chosen from a `set-cookie` value (several cookies joined by commas): the first
// comma piece holding "A3=" or "B=", up to its first ";", trimmed; failing that, the whole value
// up to its first ";", untrimmed.
QString escolherCookieSessao(const QString& setCookie);

// Crumb from the crumb answer: its trimmed body bytes for status 200, otherwise empty.
QByteArray lerCrumb(const RespostaHttp& resposta);

// Cookie page, then (when a cookie came) the crumb. Never fails: what cannot be had is empty.
QCoro::Task<SessaoCotacoes> criarSessaoCotacoes();

}  // namespace lumetra
