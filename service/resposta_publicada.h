#pragma once

// The answer as the HTTP side serves it, built once each time its content changes (a finished
// scan, or a step of a first scan), never per request: its bytes, their gzip form, an ETag for
// each, and what caches need to know about its age.

#include <QByteArray>
#include <QByteArrayView>
#include <QDateTime>
#include <memory>
#include <optional>

namespace lumetra::servico {

struct RespostaPublicada {
    QByteArray corpo;
    QByteArray corpoGzip;
    QByteArray etag;      // strong, quoted; from the bytes of the answer
    QByteArray etagGzip;  // the gzip form is another representation, so another tag
    // End of the latest scan in the answer (seconds since the epoch) and its HTTP date text;
    // none while the answer only tells how far a first scan has gone.
    std::optional<qint64> concluidaEm;
    QByteArray ultimaModificacao;
    // When the answer will next change at the earliest (a scheduled scan), in seconds since the
    // epoch of the system clock; none when nothing is scheduled.
    std::optional<qint64> proximaMudanca;

    static std::shared_ptr<const RespostaPublicada> criar(QByteArray corpo,
                                                          std::optional<QDateTime> concluidaEm,
                                                          std::optional<qint64> proximaMudanca);
};

// "Sun, 06 Nov 1994 08:49:37 GMT".
QByteArray dataHttp(qint64 segundosUtc);
// That form only (what caches send back); nullopt for anything else, which is then ignored.
std::optional<qint64> lerDataHttp(QByteArrayView texto);

}  // namespace lumetra::servico
