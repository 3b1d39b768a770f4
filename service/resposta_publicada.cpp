/*
 * Prepares an answer before it is served, and converts between epoch seconds and HTTP date text.
 * criar compresses and hashes the body once and returns a pointer to const, so its holders share
 * one object instead of repeating that work. dataHttp writes the fixed 29-character form that
 * lerDataHttp reads back.
 */
#include "resposta_publicada.h"

#include <QCryptographicHash>
#include <array>

#include "gzip.h"

namespace lumetra::servico {

namespace {

constexpr std::array<const char*, 7> kDias = {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};
constexpr std::array<const char*, 12> kMeses = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// Accepts ASCII digits alone, so signs and spaces are refused. Overflow is not checked: the
// callers pass two or four characters.
bool digitos(QByteArrayView texto, int& valor) {
    valor = 0;
    for (char c : texto) {
        if (c < '0' || c > '9') return false;
        valor = valor * 10 + (c - '0');
    }
    return !texto.isEmpty();
}

}  // namespace

std::shared_ptr<const RespostaPublicada> RespostaPublicada::criar(
    QByteArray corpo, std::optional<QDateTime> concluidaEm, std::optional<qint64> proximaMudanca) {
    auto r = std::make_shared<RespostaPublicada>();
    r->corpo = std::move(corpo);
    r->corpoGzip = comprimirGzip(r->corpo);
    // The first 16 of the 32 hash bytes, as 32 hex digits; the same body gives the same tag, even
    // after a restart.
    const QByteArray resumo =
        QCryptographicHash::hash(r->corpo, QCryptographicHash::Sha256).left(16).toHex();
    r->etag = '"' + resumo + '"';
    r->etagGzip = '"' + resumo + "-gz\"";
    // Without a valid end, both fields stay empty.
    if (concluidaEm && concluidaEm->isValid()) {
        r->concluidaEm = concluidaEm->toSecsSinceEpoch();
        r->ultimaModificacao = dataHttp(*r->concluidaEm);
    }
    r->proximaMudanca = proximaMudanca;
    return r;
}

QByteArray dataHttp(qint64 segundosUtc) {
    const QDateTime t = QDateTime::fromSecsSinceEpoch(segundosUtc, Qt::UTC);
    const QDate d = t.date();
    const QTime h = t.time();
    // Qt counts weekdays and months from 1, the tables from 0: epoch second 0 is a Thursday, day
    // 4, so index 3.
    return QByteArray(kDias[size_t(d.dayOfWeek() - 1)]) + ", " +
           QByteArray::number(d.day()).rightJustified(2, '0') + ' ' +
           kMeses[size_t(d.month() - 1)] + ' ' + QByteArray::number(d.year()) + ' ' +
           QByteArray::number(h.hour()).rightJustified(2, '0') + ':' +
           QByteArray::number(h.minute()).rightJustified(2, '0') + ':' +
           QByteArray::number(h.second()).rightJustified(2, '0') + " GMT";
}

// The length is tested first, which keeps every later index and slice in range.
std::optional<qint64> lerDataHttp(QByteArrayView texto) {
    // 0123456789012345678901234567 8
    // Sun, 06 Nov 1994 08:49:37 GMT
    if (texto.size() != 29 || texto.sliced(3, 2) != ", " || texto[7] != ' ' || texto[11] != ' ' ||
        texto[16] != ' ' || texto[19] != ':' || texto[22] != ':' || texto.sliced(25) != " GMT")
        return std::nullopt;
    int dia = 0, ano = 0, hora = 0, minuto = 0, segundo = 0, mes = 0;
    for (size_t i = 0; i < kMeses.size(); ++i)
        if (texto.sliced(8, 3) == kMeses[i]) mes = int(i) + 1;
    if (mes == 0 || !digitos(texto.sliced(5, 2), dia) || !digitos(texto.sliced(12, 4), ano) ||
        !digitos(texto.sliced(17, 2), hora) || !digitos(texto.sliced(20, 2), minuto) ||
        !digitos(texto.sliced(23, 2), segundo))
        return std::nullopt;
    const QDate data(ano, mes, dia);
    const QTime tempo(hora, minuto, segundo);
    // Digits alone would allow 31 Feb or hour 25; these checks turn them away.
    if (!data.isValid() || !tempo.isValid()) return std::nullopt;
    return QDateTime(data, tempo, Qt::UTC).toSecsSinceEpoch();
}

}  // namespace lumetra::servico
