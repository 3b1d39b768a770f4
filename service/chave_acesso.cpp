#include "chave_acesso.h"

namespace lumetra::servico {

bool chaveConfere(QByteArrayView enviada, QByteArrayView configurada) {
    if (configurada.isEmpty()) return false;  // no key configured: nobody gets in
    // Every byte of the configured key is compared, against a byte of the sent one (wrapped
    // around, or zero when nothing was sent); a length difference alone also fails.
    unsigned diferenca = enviada.size() != configurada.size() ? 1u : 0u;
    const qsizetype n = enviada.size();
    for (qsizetype i = 0; i < configurada.size(); ++i) {
        const unsigned char a = n > 0 ? static_cast<unsigned char>(enviada[i % n]) : 0;
        diferenca |= a ^ static_cast<unsigned char>(configurada[i]);
    }
    return diferenca == 0;
}

}  // namespace lumetra::servico
