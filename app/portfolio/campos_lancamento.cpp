/*
 * Turns the texts typed in a dialog into a Lancamento, or into the message for the first field
 * that fails. ler handles buys and sells, lerEvento corporate events; both read the date through
 * lerData and return at the first bad field, so the order of the checks decides which message is
 * shown. Nothing is stored or compared with other records here.
 */
#include "portfolio/campos_lancamento.h"

namespace lumetra::campos_lancamento {

// The calendar is checked too: 5/3/2024 is 5 March, while 31/2/2024 gives nullopt.
std::optional<QDate> lerData(const QString& texto) {
    const QDate d = QDate::fromString(texto.trimmed(), QStringLiteral("d/M/yyyy"));
    if (!d.isValid()) return std::nullopt;
    return d;
}

QString textoData(const QDate& data) {
    return data.toString(QStringLiteral("dd/MM/yyyy"));
}

Leitura ler(const Campos& campos, TipoLancamento tipo, const QString& ticker) {
    const auto data = lerData(campos.data);
    if (!data) return {std::nullopt, kDataInvalida};
    const auto quantidade = Decimal::ler(campos.quantidade);
    if (!quantidade || !quantidade->positivo()) return {std::nullopt, kQuantidadeInvalida};
    const auto preco = Decimal::ler(campos.preco);
    if (!preco || !preco->positivo()) return {std::nullopt, kPrecoInvalido};
    // Starts as a zero that is present, so blank costs pass. A text that does not parse empties
    // the optional and is caught by the same test as a negative value.
    std::optional<Decimal> custos = Decimal();
    if (!campos.custos.trimmed().isEmpty()) custos = Decimal::ler(campos.custos);
    if (!custos || custos->negativo()) return {std::nullopt, kCustosInvalidos};
    Lancamento l;
    l.ticker = ticker;
    l.tipo = tipo;
    l.data = data;
    l.quantidade = quantidade;
    l.preco = preco;
    l.custos = custos;
    return {l, {}};
}

Leitura lerEvento(TipoLancamento tipo, const QString& data, const QString& a, const QString& b,
                  const QString& ticker) {
    const auto dia = lerData(data);
    if (!dia) return {std::nullopt, kDataInvalida};
    Lancamento l;
    l.ticker = ticker;
    l.tipo = tipo;
    l.data = dia;
    if (tipo == TipoLancamento::Bonificacao) {
        const auto recebidas = Decimal::ler(a);
        if (!recebidas || !recebidas->positivo()) return {std::nullopt, kQuantidadeInvalida};
        l.quantidade = recebidas;
        // A blank cost leaves `preco` unset, which keeps "not given yet" apart from a cost of
        // zero.
        if (!b.trimmed().isEmpty()) {
            const auto custo = Decimal::ler(b);
            if (!custo || custo->negativo()) return {std::nullopt, kCustosInvalidos};
            l.preco = custo;
        }
        return {l, {}};
    }
    // Any type other than Bonificacao is read as a ratio: 2 and 1 mean two new shares for one old.
    // A text such as 1,5 fails the conversion.
    bool okNovas = false, okAntigas = false;
    l.fatorNovas = a.trimmed().toLongLong(&okNovas);
    l.fatorAntigas = b.trimmed().toLongLong(&okAntigas);
    if (!okNovas || !okAntigas || l.fatorNovas <= 0 || l.fatorAntigas <= 0)
        return {std::nullopt, kProporcaoInvalida};
    return {l, {}};
}

}  // namespace lumetra::campos_lancamento
