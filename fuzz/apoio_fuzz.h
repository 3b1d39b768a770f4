#pragma once

// Inputs of the fuzz targets made from raw bytes.

#include <QByteArray>
#include <QString>
#include <cstddef>
#include <cstdint>

#include "platform/cliente_http.h"

namespace lumetra::fuzz {

inline QByteArray bytes(const std::uint8_t* dados, std::size_t tamanho) {
    return QByteArray(reinterpret_cast<const char*>(dados), static_cast<qsizetype>(tamanho));
}

// The bytes as the body of a 200 JSON answer, decoded as the HTTP client decodes it.
inline RespostaHttp respostaJson(const std::uint8_t* dados, std::size_t tamanho) {
    RespostaHttp r;
    r.status = 200;
    r.cabecalhos = {{"content-type", "application/json"}};
    r.corpoBruto = bytes(dados, tamanho);
    r.corpo = decodificarCorpo(r.corpoBruto, "application/json");
    return r;
}

// The bytes as UTF-8 text (invalid sequences become replacement characters, as in the client).
inline QString texto(const std::uint8_t* dados, std::size_t tamanho) {
    return QString::fromUtf8(reinterpret_cast<const char*>(dados), static_cast<qsizetype>(tamanho));
}

}  // namespace lumetra::fuzz
