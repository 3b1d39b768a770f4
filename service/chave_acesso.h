#pragma once

#include <QByteArrayView>

namespace lumetra::servico {

// Whether the key a client sent equals the configured one. The time taken depends only on the
// configured key's length, never on where the texts differ or on the sent key's length, so the
// answer times tell nothing about the key.
bool chaveConfere(QByteArrayView enviada, QByteArrayView configurada);

}  // namespace lumetra::servico
