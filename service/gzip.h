#pragma once

#include <QByteArray>
#include <QByteArrayView>

namespace lumetra::servico {

// `dados` in the gzip format (RFC 1952), as HTTP's "Content-Encoding: gzip" expects. Built on
// Qt's own deflate (qCompress), so the service needs no compression library of its own.
QByteArray comprimirGzip(QByteArrayView dados);

// CRC-32 of the gzip trailer (the IEEE polynomial, as zlib and gzip compute it).
quint32 crc32(QByteArrayView dados);

}  // namespace lumetra::servico
