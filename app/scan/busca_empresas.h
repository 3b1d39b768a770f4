#pragma once

#include <qcoro/qcorotask.h>

#include <QList>
#include <QString>

#include "platform/cliente_http.h"

namespace lumetra {

// One match of the company search, as the picker shows it.
struct ResultadoEmpresa {
    QString symbol;
    QString name;      // longname, else shortname, else the symbol
    QString exchange;  // exchDisp, else exchange, else ""

    bool operator==(const ResultadoEmpresa&) const = default;
};

// The end of one company search request.
struct RespostaBuscaEmpresas {
    enum class Situacao { Ok, Status, Falha };
    Situacao situacao = Situacao::Falha;
    int status = 0;
    QList<ResultadoEmpresa> resultados;  // when Ok: shares and ETFs, ".SA" symbols first
};

// Reads the search answer: the elements of `quotes` with a non-empty `symbol` whose `quoteType`
// is EQUITY or ETF (any case), every ".SA" symbol before the others, the service's order kept
// within each group. Throws on a body that is not JSON or a field of an unexpected kind.
QList<ResultadoEmpresa> lerResultadosBusca(const QString& corpo);

// The symbol the exact-code shortcut opens for the typed text in capitals `termoMaiusculo`: the
// first result whose symbol in capitals equals it, when it has no blank and at most 5 characters.
QString atalhoCodigoExato(const QString& termoMaiusculo, const QList<ResultadoEmpresa>& resultados);

// The end of a company search from its HTTP answer: Falha for no answer or an unreadable body,
// Status for any status but 200. Never throws.
RespostaBuscaEmpresas lerRespostaBuscaEmpresas(const RespostaHttp& http);

// Sends the company search for `termo` (as typed) and reads its answer. Never throws.
QCoro::Task<RespostaBuscaEmpresas> buscarEmpresas(QString termo);

}  // namespace lumetra
