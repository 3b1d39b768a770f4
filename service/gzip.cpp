#include "gzip.h"

#include <array>

namespace lumetra::servico {

namespace {

constexpr std::array<quint32, 256> kTabelaCrc = [] {
    std::array<quint32, 256> t{};
    for (quint32 i = 0; i < 256; ++i) {
        quint32 c = i;
        for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        t[i] = c;
    }
    return t;
}();

void acrescentarLe32(QByteArray& destino, quint32 valor) {
    for (int i = 0; i < 4; ++i) destino.append(char((valor >> (8 * i)) & 0xff));
}

}  // namespace

quint32 crc32(QByteArrayView dados) {
    quint32 c = 0xFFFFFFFFu;
    for (char b : dados) c = kTabelaCrc[(c ^ static_cast<unsigned char>(b)) & 0xff] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

QByteArray comprimirGzip(QByteArrayView dados) {
    // qCompress gives a 4-byte length, then a zlib stream: a 2-byte header (never a preset
    // dictionary), the raw deflate data and a 4-byte Adler-32. gzip wraps the same deflate data
    // in its own header and a CRC-32 and length trailer.
    // For no bytes qCompress gives only its length; deflate's empty final block is 03 00.
    const QByteArray zlib =
        qCompress(reinterpret_cast<const uchar*>(dados.data()), qsizetype(dados.size()), 9);
    constexpr qsizetype kAntes = 4 + 2, kDepois = 4;
    const QByteArrayView deflate =
        zlib.size() >= kAntes + kDepois
            ? QByteArrayView(zlib).sliced(kAntes, zlib.size() - kAntes - kDepois)
            : QByteArrayView("\x03\x00", 2);
    QByteArray gz;
    gz.reserve(deflate.size() + 18);
    // Magic, deflate, no flags, no time stamp, best compression, unknown system.
    gz.append("\x1f\x8b\x08\x00\x00\x00\x00\x00\x02\xff", 10);
    gz.append(deflate);
    acrescentarLe32(gz, crc32(dados));
    acrescentarLe32(gz, quint32(dados.size() & 0xFFFFFFFFu));
    return gz;
}

}  // namespace lumetra::servico
