/*
 * Gives typed access to a parsed JSON document, throwing as soon as a value has another kind than
 * expected. The object and list readers build on the plain member lookup, and the optional readers
 * add a conversion to it. Pointers and references returned here point into the document passed in,
 * so it must outlive them.
 */
#include "sources/leitura_json.h"

#include <cmath>
#include <limits>

#include "platform/formatacao.h"
#include "platform/json_protegido.h"

namespace lumetra::leitura {

Json analisar(const QString& texto) {
    const QByteArray utf8 = texto.toUtf8();
    // The view does not own its bytes; `utf8` has to stay alive until the parse is done.
    std::optional<Json> valor = lerJsonOrdenado(std::string_view(utf8.constData(), utf8.size()));
    if (!valor) throw FalhaLeitura("corpo não é JSON");
    return std::move(*valor);
}

const Json* campo(const Json& objeto, std::string_view chave) {
    if (!objeto.is_object()) throw FalhaLeitura("objeto esperado");
    const auto it = objeto.find(chave);
    // An explicit null counts as a missing member, so callers have one absent case to handle.
    if (it == objeto.end() || it->is_null()) return nullptr;
    return &*it;
}

const Json* campoObjeto(const Json& objeto, std::string_view chave) {
    const Json* valor = campo(objeto, chave);
    if (valor && !valor->is_object()) throw FalhaLeitura("objeto esperado");
    return valor;
}

const Json* campoLista(const Json& objeto, std::string_view chave) {
    const Json* valor = campo(objeto, chave);
    if (valor && !valor->is_array()) throw FalhaLeitura("lista esperada");
    return valor;
}

const Json& primeiro(const Json& lista) {
    if (!lista.is_array()) throw FalhaLeitura("lista esperada");
    if (lista.empty()) throw FalhaLeitura("lista vazia");
    return lista.front();
}

double numero(const Json& valor) {
    if (!valor.is_number()) throw FalhaLeitura("número esperado");
    return valor.get<double>();
}

qint64 inteiro(const Json& valor) {
    // The library's integer test is also true for unsigned values, so these are excluded here and
    // get their own range check below.
    if (valor.is_number_integer() && !valor.is_number_unsigned()) return valor.get<qint64>();
    if (valor.is_number_unsigned()) {
        const auto v = valor.get<quint64>();
        if (v > quint64(std::numeric_limits<qint64>::max())) throw FalhaLeitura("fora do limite");
        return qint64(v);
    }
    // Reals are cut toward zero: 9.7 gives 9 and -9.7 gives -9. The range test is written as a
    // negated "less than" so that NaN, for which every such comparison is false, is refused as
    // well.
    const double v = numero(valor);
    // 2^63 is exactly representable; anything at or beyond it does not fit.
    if (!(std::fabs(v) < 9223372036854775808.0)) throw FalhaLeitura("fora do limite");
    return qint64(std::trunc(v));
}

std::optional<QString> textoOpcional(const Json& objeto, std::string_view chave) {
    const Json* valor = campo(objeto, chave);
    if (!valor) return std::nullopt;
    if (!valor->is_string()) throw FalhaLeitura("texto esperado");
    return textoLimitadoUtf8(valor->get_ref<const std::string&>());
}

std::optional<double> numeroOpcional(const Json& objeto, std::string_view chave) {
    const Json* valor = campo(objeto, chave);
    if (!valor) return std::nullopt;
    return numero(*valor);
}

}  // namespace lumetra::leitura
